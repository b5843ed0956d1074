/*
 * Shows the relay and NAT status as a row that expands into details and advice. The first show
 * event or the refresh button starts a check, which stores either a status or a failure and then
 * renders. Rendering derives the whole row from the loading flag, the failure, the status and the
 * expanded flag, so a change to one of them has to be followed by a render. The detail labels are
 * made by a builder handed to the details part, and filled again on each render that finds the row
 * expanded.
 */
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
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/settings_rows/settings_state_part.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Shared by the label cells because each info row has its own layout; a fixed width is what lines
// the values up.
constexpr int kRelayLabelColumn = 90;
constexpr int kTipGap = 8;
constexpr double kDot = 8;

// Gives back a function of the theme instead of a finished colour, so the same choice can be
// resolved again after a theme change. A relay that is not needed counts as success, like a
// connected one; a disabled relay falls through to neutral.
ColorFn relayColor(RelayStatusInfo relay)
{
    if (relay == RelayStatusInfo::connected || relay == RelayStatusInfo::notNeeded)
        return [](const ThemeData& t) { return statusVisualOf(t).success; };
    if (relay == RelayStatusInfo::searching)
        return [](const ThemeData& t) { return statusVisualOf(t).warning; };
    return [](const ThemeData& t) { return statusVisualOf(t).neutral; };
}

// A label and its value; the value's label is handed back.
QWidget* infoRow(const QString& label, QLabel** value)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 2, 0, 2});
    QLabel* name = themedLabel(label, sizeLook(12, QFont::Normal, onSurfaceVariant()));
    name->setFixedWidth(kRelayLabelColumn);
    line->addWidget(name, 0, Qt::AlignTop);
    QLabel* shown = themedLabel(QString(), sizeLook(12, QFont::Normal, onSurface()));
    // Address values hold several lines and advice-free texts can be long, so the value wraps
    // within the space left of the row.
    shown->setWordWrap(true);
    line->addWidget(shown, 1);
    *value = shown;
    return row;
}

// The tips in the order they are given.
const QStringList& tipOrder()
{
    // These strings must match the glyphs that relayGuidanceTips sets, since showTips uses them to
    // place a new line among those already built.
    static const QStringList order{QStringLiteral("router"), QStringLiteral("swap_horiz"),
        QStringLiteral("hourglass_empty"), QStringLiteral("block"), QStringLiteral("vpn_lock")};
    return order;
}

} // namespace

// Builds the leading, trailing and details parts before the closing render, which touches them
// all.
RelayStatusTile::RelayStatusTile(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("relay_status_tile"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    // Leading: a ring while the check runs, else the tower in the relay's colour.
    auto* leading = new QWidget;
    auto* lead = rowLayout(leading, {0, 0, 0, 0}, 0);
    ring_ = new CircularProgress(18, 2, schemeColorOf(&ColorScheme::primary));
    glyph_ = new QLabel;
    glyph_->setFixedSize(22, 22);
    lead->addWidget(ring_);
    lead->addWidget(glyph_);
    // The glyph is a pixmap with its colour already painted in, so a theme change has to paint it
    // again.
    watchTheme(glyph_, this, [this] { paintGlyph(); });
    // Trailing, once a check has ended: the relay's dot and the details' arrow with a status, the
    // refresh button either way.
    ends_ = new QWidget;
    auto* ends = rowLayout(ends_, {0, 0, 0, 0});
    // A radius of half the side, 4 for a side of 8, makes the box a circle.
    dot_ = new TintedBox(ColorFn(), kDot / 2);
    dot_->setFixedSize(int(kDot), int(kDot));
    ends->addWidget(dot_);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        t("common.refresh", "刷新"), QStringLiteral("relay_status_refresh"));
    // The button sits in the trailing part, which render hides during a check, so a click cannot
    // start a second check over a running one.
    connect(refresh, &QToolButton::clicked, this, [this] { launchGuarded(fetchStatus()); });
    ends->addWidget(refresh);
    const QString title = t("settings.relay.title", "中继 / NAT 状态");
    expander_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_more"), title,
        QStringLiteral("relay_status_expand"));
    ends->addWidget(expander_);
    row_ = new SettingsTile(leading, title, {}, ends_, {}, QStringLiteral("relay_status_row"));
    // The arrow goes through the row's own tap, so both follow the single action that render
    // installs or clears.
    connect(expander_, &QToolButton::clicked, row_, [this] { row_->tap(); });
    column->addWidget(row_);
    // A check under way takes the refresh button away: the focus waits on the tile meanwhile.
    focusHold_ = new BusyFocusHold(this, {refresh, row_});
    details_ = new SettingsStatePart([this] { return buildDetails(); });
    column->addWidget(details_);
    render();
}

void RelayStatusTile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag is set before the launch, so hiding and showing the tile again starts no further
    // check, even if the first one failed; after that the refresh button does it.
    if (!fetched_) {
        fetched_ = true;
        launchGuarded(fetchStatus());
    }
}

QCoro::Task<void> RelayStatusTile::fetchStatus()
{
    // The earlier status is kept while loading, but render ignores it until the check ends.
    loading_ = true;
    failure_.reset();
    render();
    // The tile can be destroyed while the call is awaited. Both ways out of the await test this
    // pointer before touching a member.
    QPointer<RelayStatusTile> self(this);
    const NetworkStatusGrpcService* service = scope_.read(networkStatusServiceProvider);
    try {
        NetworkStatusInfo status = co_await service->getStatus();
        if (!self)
            co_return;
        // Replaced only on success. After a failure the old status remains stored, yet the failure
        // keeps it off the row.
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
    // A status counts only when no check runs and the last one did not fail; the dot, arrow, tap
    // action and details all hang on this.
    const bool shown = !loading_ && !failure_ && status_;
    // Taken before the trailing part is hidden, because hiding a focused button would move the
    // focus elsewhere. The release comes last, once the buttons are visible again.
    if (loading_)
        focusHold_->hold();
    ring_->setVisible(loading_);
    glyph_->setVisible(!loading_);
    paintGlyph();
    ends_->setVisible(!loading_);
    dot_->setVisible(shown);
    expander_->setVisible(shown);
    if (loading_) {
        row_->setSubtitle(t("settings.relay.checking", "检测中..."));
    } else if (!shown) {
        row_->setSubtitle(t("settings.relay.unavailable", "无法获取状态"));
    } else {
        row_->setSubtitle(tolvane::tr(QStringLiteral("settings.relay.nat_reachability"), QStringLiteral("{nat} · {reachability}"),
            {{QStringLiteral("nat"), natTypeText(*status_)}, {QStringLiteral("reachability"), reachabilityLabel(status_->reachability)}}));
        dot_->setFill(relayColor(status_->relayStatus));
    }
    expander_->setText(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    // The expanded flag outlives a refresh: open details close during the check and reopen with
    // the new status. Without a status the empty function leaves nothing to toggle.
    row_->setTapAction(shown ? std::function<void()>([this] {
        expanded_ = !expanded_;
        render();
    })
                             : std::function<void()>());
    if (shown && expanded_)
        showDetails();
    details_->setShown(shown && expanded_);
    if (!loading_)
        focusHold_->release();
}

void RelayStatusTile::paintGlyph()
{
    // Worked out here as well, because the theme watch calls this outside render.
    const bool shown = !loading_ && !failure_ && status_;
    const ColorFn colour = shown ? relayColor(status_->relayStatus)
                                 : ColorFn([](const ThemeData& t) { return statusVisualOf(t).neutral; });
    glyph_->setPixmap(glyphPixmap(QStringLiteral("cell_tower"), 22, colour(themeOf(glyph_)), glyph_->devicePixelRatioF()));
}

QWidget* RelayStatusTile::buildDetails()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("relay_status_details"));
    auto* column = columnLayout(box, {56, 0, 16, 12}, 2);
    column->addWidget(infoRow(t("settings.relay.nat_type", "NAT 类型"), &natType_));
    column->addWidget(infoRow(t("settings.relay.relay_status", "中继状态"), &relay_));
    column->addWidget(infoRow(t("settings.relay.reachability", "可达性"), &reachability_));
    column->addWidget(infoRow(t("settings.relay.upnp", "UPnP"), &upnp_));
    // This row and the observed one are kept as members because showDetails hides them when their
    // address list is empty.
    listenRow_ = infoRow(t("settings.relay.listen_addr", "监听地址"), &listen_);
    column->addWidget(listenRow_);
    observedRow_ = infoRow(t("settings.relay.external_addr", "外部地址"), &observed_);
    column->addWidget(observedRow_);
    column->addWidget(infoRow(t("settings.relay.p2p_peers", "已连接共享设备"), &p2pPeers_));
    column->addWidget(infoRow(QStringLiteral("LAN Peers"), &lanPeers_));
    adviceDivider_ = settingsDivider();
    column->addWidget(adviceDivider_);

    // The advice: a heading over the tips that apply.
    advice_ = new QWidget;
    advice_->setObjectName(QStringLiteral("relay_guidance_card"));
    auto* outer = columnLayout(advice_, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return TintedBox::Look{s.warningSurface, {s.warningBorder, 1}, 8};
    });
    outer->addWidget(card);
    // The heading takes index 0 of this column, so tip lines are inserted from index 1.
    tipColumn_ = columnLayout(card, {12, 10, 12, 10}, kTipGap);
    const ColorFn warningText = [](const ThemeData& t) { return statusVisualOf(t).warningText; };
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("lightbulb"), 18, warningText));
    head->addWidget(themedLabel(t("settings.relay.guidance_title", "改善连接的建议"), sizeLook(13, QFont::Bold, warningText)), 1);
    tipColumn_->addLayout(head);
    column->addWidget(advice_);
    return box;
}

void RelayStatusTile::showDetails()
{
    // Comes before any text is set, since the labels below are assigned in buildDetails. The
    // caller must also have a status, which is dereferenced next.
    details_->setShown(true);
    const NetworkStatusInfo& status = *status_;
    natType_->setText(natTypeText(status));
    relay_->setText(relayStatusText(status));
    reachability_->setText(reachabilityLabel(status.reachability));
    upnp_->setText(upnpLabel(status));
    // At most kMaxAddresses entries, one to a line; a shorter list is shown whole.
    listen_->setText(status.listenAddresses.mid(0, kMaxAddresses).join(QLatin1Char('\n')));
    listenRow_->setVisible(!status.listenAddresses.isEmpty());
    observed_->setText(status.observedAddresses.mid(0, kMaxAddresses).join(QLatin1Char('\n')));
    observedRow_->setVisible(!status.observedAddresses.isEmpty());
    p2pPeers_->setText(QString::number(status.p2pPeerCount));
    lanPeers_->setText(QString::number(status.lanPeerCount));
    adviceDivider_->setVisible(relayAdviceApplies(status));
    showTips();
}

// The lines of the tips that apply, in their order, under their heading; no tip, no card.
void RelayStatusTile::showTips()
{
    const QList<RelayGuidanceTip> applying = relayAdviceApplies(*status_) ? relayGuidanceTips(*status_)
                                                                          : QList<RelayGuidanceTip>();
    advice_->setVisible(!applying.isEmpty());
    for (const RelayGuidanceTip& tip : applying) {
        // The first use of a glyph adds an empty entry, which the block below fills; later passes
        // reuse its widgets.
        TipLine& line = tips_[tip.glyph];
        if (line.line == nullptr) {
            line.line = new QWidget;
            auto* row = rowLayout(line.line, {0, 0, 0, 0}, 8);
            row->addWidget(glyphLabel(tip.glyph, 18, semanticColorOf(&SemanticColors::textSecondary)), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            line.title = themedLabel(QString(), sizeLook(12, QFont::Bold, onSurface()));
            texts->addWidget(line.title);
            line.description = themedLabel(QString(), sizeLook(12, QFont::Normal, onSurfaceVariant()));
            line.description->setWordWrap(true);
            texts->addWidget(line.description);
            row->addLayout(texts, 1);
            // After the heading and the lines of the tips given before it.
            int at = 1;
            // Hidden lines count too, as they keep their place in the layout. If only the router
            // line exists when the block tip arrives, the index goes from 1 to 2, just after the
            // router. A glyph missing from the order yields -1, clamped to 0, and lands right
            // under the heading.
            for (const QString& before : tipOrder().mid(0, qMax(0, tipOrder().indexOf(tip.glyph)))) {
                // Looked up with find because indexing would add entries without a widget, and the
                // visibility loop below dereferences the widget of every entry.
                const auto built = tips_.find(before);
                at += built != tips_.end() && built->second.line != nullptr ? 1 : 0;
            }
            tipColumn_->insertWidget(at, line.line);
        }
        // Set on each pass, not just on creation, because a text can change with the status: the
        // port mapping tip names the current NAT type.
        line.title->setText(tip.title);
        line.description->setText(tip.description);
    }
    // Lines from earlier statuses that no longer apply are hidden, not deleted, ready for reuse.
    for (auto& [glyph, line] : tips_) {
        const bool applies = std::any_of(applying.begin(), applying.end(), [&](const RelayGuidanceTip& tip) {
            return tip.glyph == glyph;
        });
        line.line->setVisible(applies);
    }
}

} // namespace tolvane
