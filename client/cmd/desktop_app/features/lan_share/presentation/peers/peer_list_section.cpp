#include "features/lan_share/presentation/peers/peer_list_section.h"

#include "core/router/leave_guard.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"
#include "features/lan_share/presentation/peers/peer_directory_tile.h"

#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/search_lens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;

QWidget* summaryChip(QWidget* lead, const QString& text, ColorFn color)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 6);
    row->addWidget(lead);
    QLabel* label = themedLabel(text, styleLook(&TextTheme::labelMedium, color));
    label->setWordWrap(false);
    row->addWidget(label);
    chip->setMaximumWidth(240);
    return chip;
}

QWidget* dot(ColorFn color)
{
    auto* box = new TintedBox([color](const ThemeData& t) { return TintedBox::Look{color(t), {}, 4}; });
    box->setFixedSize(8, 8);
    return box;
}

} // namespace

PeerListSection::PeerListSection(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("lan_peer_list_section"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const LanPeerTexts texts = LanPeerTexts::lookUp();

    filterBar_ = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.surface, {}, 0}; });
    filterBar_->setObjectName(QStringLiteral("lan_peer_filter_bar"));
    filterGlyph_ = glyphLabel(QStringLiteral("hub"), 18, onSurfaceVariant());
    filterTitle_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, QFont::DemiBold));
    filterCount_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("lan_peer_filter_count"));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("lan_peer_local_search"));
    filter_->setPlaceholderText(texts.searchNode);
    filter_->setAccessibleName(texts.searchNode);
    markLeavingLosesNothing(filter_);
    applyInputLook(filter_);
    addSearchLens(filter_, 16);
    filterClear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"), texts.clearLabel,
        QStringLiteral("lan_peer_local_search_clear"));
    filterClear_->hide();
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filterClear_->setVisible(!text.isEmpty());
        if (!settingFilter_)
            emit filterChanged(text);
    });
    connect(filterClear_, &QToolButton::clicked, this, [this] { filter_->clear(); });
    layoutFilterBar();
    column_->addWidget(filterBar_);

    body_ = new QWidget;
    bodyLayout_ = columnLayout(body_, {0, 0, 0, 0});
    column_->addWidget(body_, 1);
}

void PeerListSection::layoutFilterBar()
{
    dropLayout(filterBar_, LayoutWidgets::keep);
    const double available = width() - 24;
    const double fieldWidth = localFilterFieldWidth(available);
    const bool oneRow = width() >= kCompactWidth && available >= fieldWidth + 360;
    auto* title = rowLayout(8);
    title->addWidget(filterGlyph_);
    title->addWidget(filterTitle_, 1);
    title->addWidget(filterCount_);
    auto* field = rowLayout(0);
    field->addWidget(filter_, 1);
    field->addWidget(filterClear_);
    QBoxLayout* outer = oneRow ? static_cast<QBoxLayout*>(new QHBoxLayout(filterBar_)) : new QVBoxLayout(filterBar_);
    outer->setContentsMargins(12, 6, 12, 6);
    outer->setSpacing(oneRow ? 12 : 6);
    outer->addLayout(title, 1);
    outer->addLayout(field);
    filter_->setFixedHeight(34);
    if (oneRow)
        filter_->setFixedWidth(int(fieldWidth));
    else
        filter_->setMaximumWidth(QWIDGETSIZE_MAX), filter_->setMinimumWidth(0);
}

void PeerListSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFilterBar();
}

void PeerListSection::clearFilterField()
{
    settingFilter_ = true;
    filter_->clear();
    settingFilter_ = false;
}

void PeerListSection::clearBody()
{
    clearLayout(bodyLayout_);
    summary_ = nullptr;
}

void PeerListSection::showNotice(const QString& glyph, const QString& title, const QString& message,
    const QString& buttonLabel, bool error)
{
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_peer_notice"));
    auto* box = new QWidget;
    auto* column = columnLayout(box, {16, 16, 16, 16}, 8);
    column->addStretch();
    const ColorFn tint = [error](const ThemeData& t) { return error ? t.colorScheme.error : semanticColorsOf(t).textTertiary; };
    column->addWidget(glyphLabel(glyph, error ? 48 : 64, tint), 0, Qt::AlignHCenter);
    QLabel* heading = themedLabel(title, sizeLook(16, QFont::Medium, error ? tint : onSurface()), QStringLiteral("lan_peer_notice_title"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* text = themedLabel(message, sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("lan_peer_notice_message"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    if (!buttonLabel.isEmpty()) {
        QPushButton* button = appButton(ButtonVariant::filled, buttonLabel, QStringLiteral("lan_peer_notice_action"));
        setButtonGlyph(button, QStringLiteral("refresh"));
        connect(button, &QPushButton::clicked, this, &PeerListSection::refreshRequested);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    scroll->setWidget(box);
    bodyLayout_->addWidget(scroll);
}

void PeerListSection::render(const Inputs& inputs)
{
    clearBody();
    const LanPeerTexts texts = LanPeerTexts::lookUp();
    const LanGlobalConfig* config = inputs.config ? inputs.config->valueOrNull() : nullptr;
    filterBar_->setVisible(false);
    if (config && !config->enabled) {
        showNotice(QStringLiteral("portable_wifi_off"), t("lan.channel_not_enabled", "LAN 通道未开启"),
            t("lan.channel_enable_hint", "请先开启顶部的 LAN 通道开关"), QString(), false);
        return;
    }
    const AsyncValue<QList<LanPeerInfo>>& peers = *inputs.peers;
    if (!peers.hasValue() && peers.isLoading()) {
        bodyLayout_->addWidget(new ShimmerLoading(new ShimmerCardTile(120)));
        return;
    }
    if (peers.hasError()) {
        showNotice(QStringLiteral("error_outline"), t("lan.load_peers_failed", "加载节点列表失败"),
            publicErrorMessage(peers.error()), t("lan.retry", "重试"), true);
        return;
    }
    if (peers.value().isEmpty() || !inputs.merged) {
        showNotice(QStringLiteral("devices"), t("lan.channel_empty", "未发现 LAN 节点"),
            t("lan.channel_empty_hint", "请确保目标设备已开启 LAN 通道并连接同一网络"),
            t("lan.refresh", "刷新"), false);
        return;
    }
    const PeerPagedResult& merged = *inputs.merged;
    const int shown = int(merged.items.size());
    const int total = merged.totalCount.value_or(int(peers.value().size()));
    filterBar_->setVisible(true);
    filterTitle_->setText(lanPeerViewLabel(inputs.view));
    filterCount_->setText(QStringLiteral("%1/%2").arg(shown).arg(total));

    if (merged.isInitialLoading) {
        bodyLayout_->addWidget(new ShimmerLoading(new ShimmerCardTile(120)), 1);
    } else if (merged.initialError && merged.items.isEmpty()) {
        showNotice(QStringLiteral("error_outline"), texts.loadNodesFailed, publicErrorMessage(merged.initialError),
            texts.retryLabel, true);
        disconnect(findChild<QPushButton*>(QStringLiteral("lan_peer_notice_action")), nullptr, this, nullptr);
        connect(findChild<QPushButton*>(QStringLiteral("lan_peer_notice_action")), &QPushButton::clicked, this,
            &PeerListSection::retryPagesRequested);
    } else if (merged.items.isEmpty()) {
        bodyLayout_->addWidget(EmptyState::search(texts.notFound), 1);
    } else {
        auto* scroll = framelessScrollArea();
        scroll->setObjectName(QStringLiteral("lan_peer_directory"));
        // The rows scroll: they claim no height of their own, so the page's header keeps the room
        // its panels need and the rows take what is left.
        scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        auto* content = new QWidget;
        auto* list = columnLayout(content, {12, 12, 12, 8}, 0);
        auto* panel = new TintedBox([](const ThemeData& t) {
            return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
        });
        auto* rows = columnLayout(panel, {0, 4, 0, 4}, 0);
        const bool compact = width() < kCompactWidth;
        const LanPeerPrimaryAction primary = inputs.view == LanPeerView::fileSharing ? LanPeerPrimaryAction::browse
                                                                                      : LanPeerPrimaryAction::info;
        for (const LanPeerListItem& item : merged.items) {
            auto* tile = new PeerDirectoryTile(item, texts, lanServiceCapabilitiesText(item.peer),
                inputs.view != LanPeerView::all, primary, compact);
            const LanPeerInfo peer = item.peer;
            connect(tile, &PeerDirectoryTile::browseRequested, this, [this, peer] { emit browseRequested(peer); });
            connect(tile, &PeerDirectoryTile::infoRequested, this, [this, peer] { emit infoRequested(peer); });
            connect(tile, &PeerDirectoryTile::menuChosen, this, [this, peer](const QString& key) { emit actionRequested(peer, key); });
            rows->addWidget(tile);
        }
        list->addWidget(panel);
        if (!merged.nextPageToken.isEmpty()) {
            list->addSpacing(8);
            QPushButton* more = appButton(ButtonVariant::outlined,
                merged.isLoadingMore ? texts.loading
                                     : t("lan.load_more", "加载更多（{shown}/{total}）",
                                           {{QStringLiteral("shown"), QString::number(shown)},
                                               {QStringLiteral("total"), QString::number(merged.totalCount.value_or(shown))}}),
                QStringLiteral("lan_peer_load_more"));
            more->setEnabled(!merged.isLoadingMore);
            setButtonGlyph(more, merged.isLoadingMore ? QStringLiteral("hourglass_empty") : QStringLiteral("expand_more"));
            connect(more, &QPushButton::clicked, this, &PeerListSection::loadMoreRequested);
            list->addWidget(more);
        }
        if (merged.loadMoreError) {
            list->addSpacing(8);
            auto* bar = new TintedBox([](const ThemeData& t) {
                return TintedBox::Look{scaledAlpha(t.colorScheme.errorContainer, 70 / 255.0), {scaledAlpha(t.colorScheme.error, 90 / 255.0), 1}, 8};
            });
            bar->setObjectName(QStringLiteral("lan_peer_load_more_error"));
            auto* row = rowLayout(bar, {10, 6, 6, 6});
            row->addWidget(glyphLabel(QStringLiteral("error_outline"), 16, [](const ThemeData& t) { return t.colorScheme.onErrorContainer; }));
            row->addWidget(themedLabel(t("lan.load_more_failed", "加载更多失败：{message}",
                                           {{QStringLiteral("message"), publicErrorMessage(merged.loadMoreError)}}),
                               styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.onErrorContainer; })),
                1);
            QPushButton* retry = appButton(ButtonVariant::text, texts.retryLabel, QStringLiteral("lan_peer_load_more_retry"));
            retry->setMaximumWidth(120);
            connect(retry, &QPushButton::clicked, this, &PeerListSection::retryLastPageRequested);
            row->addWidget(retry);
            list->addWidget(bar);
        }
        list->addStretch();
        scroll->setWidget(content);
        bodyLayout_->addWidget(scroll, 1);
    }

    // Bottom summary of the shown peers.
    summary_ = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {}, 0};
    });
    summary_->setObjectName(QStringLiteral("lan_peer_summary"));
    auto* flow = new FlowLayout(12, 4, summary_);
    flow->setContentsMargins(16, 8, 16, 8);
    int online = 0;
    int kbs = 0;
    for (const LanPeerListItem& item : merged.items) {
        online += item.peer.online ? 1 : 0;
        kbs += int(item.peer.knowledgeBases.size());
    }
    const ColorFn neutral = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    const QString count = total == shown
        ? t("lan.peer_count_total", "共 {count} 个节点", {{QStringLiteral("count"), QString::number(shown)}})
        : t("lan.peer_count_displaying", "显示 {shown}/{total} 个节点",
              {{QStringLiteral("shown"), QString::number(shown)}, {QStringLiteral("total"), QString::number(total)}});
    flow->addWidget(summaryChip(glyphLabel(QStringLiteral("device_hub"), 16, neutral), count, onSurfaceVariant()));
    flow->addWidget(summaryChip(dot([](const ThemeData& t) { return statusVisualOf(t).success; }),
        t("lan.nodes_online", "{count} 在线", {{QStringLiteral("count"), QString::number(online)}}), onSurfaceVariant()));
    if (shown - online > 0)
        flow->addWidget(summaryChip(dot(neutral),
            t("lan.nodes_offline", "{count} 离线", {{QStringLiteral("count"), QString::number(shown - online)}}),
            onSurfaceVariant()));
    if (kbs > 0) {
        const ColorFn info = [](const ThemeData& t) { return statusVisualOf(t).info; };
        flow->addWidget(summaryChip(glyphLabel(QStringLiteral("menu_book"), 16, info),
            t("lan.shared_kbs", "{count} 个共享知识库", {{QStringLiteral("count"), QString::number(kbs)}}), info));
    }
    bodyLayout_->addWidget(summary_);
}

} // namespace tolvane
