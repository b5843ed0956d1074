#include "features/network_settings/presentation/relay_status_tile.h"

#include "features/lan_share/domain/network_status_texts.h"

#include "features/lan_share/state/lan_share_providers.h"
#include "features/network_settings/presentation/relay_guidance.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kLabelColumn = 90;
constexpr int kTipGap = 8;
constexpr double kDot = 8;

ColorFn relayColor(RelayStatusInfo relay)
{
    if (relay == RelayStatusInfo::connected || relay == RelayStatusInfo::notNeeded)
        return [](const ThemeData& t) { return statusVisualOf(t).success; };
    if (relay == RelayStatusInfo::searching)
        return [](const ThemeData& t) { return statusVisualOf(t).warning; };
    return [](const ThemeData& t) { return statusVisualOf(t).neutral; };
}

QWidget* infoRow(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 2, 0, 2});
    QLabel* name = themedLabel(label, sizeLook(12, QFont::Normal, onSurfaceVariant()));
    name->setFixedWidth(kLabelColumn);
    line->addWidget(name, 0, Qt::AlignTop);
    QLabel* shown = themedLabel(value, sizeLook(12, QFont::Normal, onSurface()));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    line->addWidget(shown, 1);
    return row;
}

QWidget* guidanceCard(const QList<RelayGuidanceTip>& tips)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("relay_guidance_card"));
    auto* outer = columnLayout(card, {0, 0, 0, 0});
    if (tips.isEmpty())
        return card;
    auto* box = new TintedBox([](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return TintedBox::Look{s.warningSurface, {s.warningBorder, 1}, 8};
    });
    outer->addWidget(box);
    auto* column = columnLayout(box, {12, 10, 12, 10}, kTipGap);
    const ColorFn warningText = [](const ThemeData& t) { return statusVisualOf(t).warningText; };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("lightbulb"), 18, warningText));
    head->addWidget(themedLabel(t("settings.relay.guidance_title", "改善连接的建议"),
                        sizeLook(13, QFont::Bold, warningText)),
        1);
    column->addLayout(head);
    for (const RelayGuidanceTip& tip : tips) {
        auto* line = rowLayout(8);
        line->addWidget(glyphLabel(tip.glyph, 18, semanticColorOf(&SemanticColors::textSecondary)), 0,
            Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->addWidget(themedLabel(tip.title, sizeLook(12, QFont::Bold, onSurface())));
        QLabel* description = themedLabel(tip.description, sizeLook(12, QFont::Normal, onSurfaceVariant()));
        description->setWordWrap(true);
        texts->addWidget(description);
        line->addLayout(texts, 1);
        column->addLayout(line);
    }
    return card;
}

} // namespace

RelayStatusTile::RelayStatusTile(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("relay_status_tile"));
    column_ = columnLayout(this, {0, 0, 0, 0}, 4);
    render();
}

void RelayStatusTile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!fetched_) {
        fetched_ = true;
        launchGuarded(fetchStatus());
    }
}

QCoro::Task<void> RelayStatusTile::fetchStatus()
{
    loading_ = true;
    failure_.reset();
    render();
    QPointer<RelayStatusTile> self(this);
    const NetworkStatusGrpcService* service = scope_.read(networkStatusServiceProvider);
    try {
        NetworkStatusInfo status = co_await service->getStatus();
        if (!self)
            co_return;
        status_ = std::move(status);
    } catch (...) {
        if (!self)
            co_return;
        failure_ = publicErrorMessage(std::current_exception());
    }
    loading_ = false;
    render();
}

void RelayStatusTile::render()
{
    clearLayout(column_);
    const QString title = t("settings.relay.title", "中继 / NAT 状态");
    const ColorFn muted = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    if (loading_) {
        column_->addWidget(new SettingsTile(new CircularProgress(18, 2, schemeColorOf(&ColorScheme::primary)), title,
            t("settings.relay.checking", "检测中..."), nullptr));
        return;
    }
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        t("common.refresh", "刷新"), QStringLiteral("relay_status_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { launchGuarded(fetchStatus()); });
    if (failure_ || !status_) {
        column_->addWidget(new SettingsTile(settingsGlyph(QStringLiteral("cell_tower"), muted), title,
            t("settings.relay.unavailable", "无法获取状态"), refresh));
        return;
    }
    const NetworkStatusInfo& status = *status_;
    const ColorFn colour = relayColor(status.relayStatus);
    auto* trailing = new QWidget;
    auto* ends = rowLayout(trailing, {0, 0, 0, 0});
    auto* dot = new TintedBox(colour, kDot / 2);
    dot->setFixedSize(int(kDot), int(kDot));
    ends->addWidget(dot);
    ends->addWidget(refresh);
    auto* expander = appIconButton(IconButtonVariant::standard, expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
        title, QStringLiteral("relay_status_expand"));
    ends->addWidget(expander);
    auto* row = new SettingsTile(settingsGlyph(QStringLiteral("cell_tower"), colour), title,
        tolvane::tr(QStringLiteral("settings.relay.nat_reachability"), QStringLiteral("{nat} · {reachability}"),
            {{QStringLiteral("nat"), natTypeText(status)}, {QStringLiteral("reachability"), reachabilityLabel(status.reachability)}}),
        trailing,
        [this] { expanded_ = !expanded_; render(); }, QStringLiteral("relay_status_row"));
    connect(expander, &QToolButton::clicked, row, [row] { row->tap(); });
    column_->addWidget(row);
    if (expanded_)
        column_->addWidget(details());
}

QWidget* RelayStatusTile::details() const
{
    const NetworkStatusInfo& status = *status_;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("relay_status_details"));
    auto* column = columnLayout(box, {56, 0, 16, 12}, 2);
    column->addWidget(infoRow(t("settings.relay.nat_type", "NAT 类型"), natTypeText(status)));
    column->addWidget(infoRow(t("settings.relay.relay_status", "中继状态"), relayStatusText(status)));
    column->addWidget(infoRow(t("settings.relay.reachability", "可达性"), reachabilityLabel(status.reachability)));
    column->addWidget(infoRow(t("settings.relay.upnp", "UPnP"), upnpLabel(status)));
    if (!status.listenAddresses.isEmpty())
        column->addWidget(infoRow(t("settings.relay.listen_addr", "监听地址"),
            status.listenAddresses.mid(0, kMaxAddresses).join(QLatin1Char('\n'))));
    if (!status.observedAddresses.isEmpty())
        column->addWidget(infoRow(t("settings.relay.external_addr", "外部地址"),
            status.observedAddresses.mid(0, kMaxAddresses).join(QLatin1Char('\n'))));
    column->addWidget(infoRow(t("settings.relay.p2p_peers", "已连接共享设备"), QString::number(status.p2pPeerCount)));
    column->addWidget(infoRow(QStringLiteral("LAN Peers"), QString::number(status.lanPeerCount)));
    if (relayAdviceApplies(status)) {
        column->addWidget(settingsDivider());
        column->addWidget(guidanceCard(relayGuidanceTips(status)));
    }
    return box;
}

} // namespace tolvane
