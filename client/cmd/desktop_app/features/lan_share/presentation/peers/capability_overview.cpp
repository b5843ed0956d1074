/*
 * Draws a wrapping band of tiles, each standing for one peer view, and reports the view whose tile
 * is tapped. CapabilityOverview::setInputs() turns the LAN switch, the online peers and the
 * selected view into one Content per tile, and CapabilityMetric paints that content itself,
 * without child widgets. The tiles, the view table and the service table are tied together by
 * position, so their orders must change together. Selection isn't stored in the band: a tap only
 * emits viewChosen, and the highlight moves when the owner calls setInputs() again.
 */
#include "features/lan_share/presentation/peers/capability_overview.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>

namespace tolvane {

namespace {

// Also the row height that heightForWidth() counts with, so the two stay in step.
constexpr int kTileMinHeight = 72;
constexpr double kTileRadius = 12;
constexpr double kIconSize = 22;

// The order is a contract: tiles_[i] stands for kViews[i], with the channel at 0 and the services
// at 1 to 4. LanPeerView::topology has no entry, hence no tile.
const LanPeerView kViews[] = {LanPeerView::all, LanPeerView::fileSharing, LanPeerView::compute, LanPeerView::kbSearch,
    LanPeerView::analysisAssetSync};

} // namespace

// Peers are counted per service, so one that offers both file sharing and compute adds 1 to each
// of the two counts.
int countPeersWithCapability(const QList<LanPeerInfo>& peers, LanServiceCapabilityType type)
{
    return int(std::count_if(peers.begin(), peers.end(), [type](const LanPeerInfo& p) { return p.hasServiceCapability(type); }));
}

CapabilityMetric::CapabilityMetric(QWidget* parent) : TappableCard([this] { emit tapped(); }, parent)
{
    setMinimumHeight(kTileMinHeight);
}

void CapabilityMetric::setContent(Content content)
{
    // The argument has been moved from after this, so the accessible name is composed from
    // content_. A screen reader then gets the same three texts that are painted.
    content_ = std::move(content);
    setAccessibleName(t("lan.capability.metric_semantics", "{label}，{value}，{detail}",
        {{QStringLiteral("label"), content_.title}, {QStringLiteral("value"), content_.value},
            {QStringLiteral("detail"), content_.detail}}));
    update();
}

void CapabilityMetric::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const QColor accent = content_.accent ? content_.accent(theme) : theme.colorScheme.primary;
    const SemanticColors& text = semanticColorsOf(theme);
    QColor tint;
    QBrush fill;
    BorderSide border;
    // Selection is tested before availability, so a chosen tile keeps its strong border even with
    // nothing to offer. With the LAN off and the channel selected, the border and the 16% fill use
    // the neutral accent while icon and title use the secondary text colour.
    if (content_.selected) {
        tint = content_.available ? accent : text.textSecondary;
        fill = scaledAlpha(accent, 0.16);
        border = {accent, 1.4};
    } else if (content_.available) {
        tint = accent;
        fill = scaledAlpha(accent, 0.10);
        border = {scaledAlpha(accent, 0.28), 1};
    } else {
        tint = text.textSecondary;
        fill = scaledAlpha(theme.colorScheme.surfaceContainerHighest, 0.55);
        border = {scaledAlpha(theme.colorScheme.outlineVariant, 80 / 255.0), 1};
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), kTileRadius, fill, border);
    const int dpr = int(devicePixelRatioF());
    painter.drawPixmap(QPointF(12, (height() - kIconSize) / 2), glyphPixmap(content_.glyph, kIconSize, tint, dpr));
    // Left inset 12, icon 22 and gap 10 put the text at 44. With 10 kept free on the right, a tile
    // 190 wide has 190 - 44 - 10 = 136 for each line before it is elided.
    const double textLeft = 12 + kIconSize + 10;
    const double textWidth = width() - textLeft - 10;
    const TextTheme& styles = theme.textTheme;
    // Takes the top of a line and returns the top of the next, 2 pixels below this one. drawText()
    // wants the baseline, hence the added ascent.
    auto line = [&](const QString& value, QFont font, const QColor& color, double y) {
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetricsF metrics(font);
        painter.drawText(QPointF(textLeft, y + metrics.ascent()), metrics.elidedText(value, Qt::ElideRight, textWidth));
        return y + metrics.height() + 2;
    };
    QFont title = fontFor(theme, styles.labelMedium);
    title.setBold(true);
    const QFont value = fontFor(theme, styles.bodySmall);
    const QFont detail = fontFor(theme, styles.labelSmall);
    // Centres the three lines as one block; the 4 is the two gaps of 2 between them. Line heights
    // of 16, 15 and 13 in a tile of 72 give (72 - 44 - 4) / 2 = 12, so the lines start at 12, 30
    // and 47 and end at 60, with 12 left below.
    double y = (height() - QFontMetricsF(title).height() - QFontMetricsF(value).height() - QFontMetricsF(detail).height() - 4) / 2;
    y = line(content_.title, title, tint, y);
    y = line(content_.value, value, text.textPrimary, y);
    line(content_.detail, detail, text.textTertiary, y);
}

CapabilityOverview::CapabilityOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_capability_overview"));
    auto* flow = new FlowLayout(kCapabilityGap, kCapabilityGap, this);
    // These margins are repeated as numbers elsewhere: 16 + 16 is the 32 taken off the width in
    // heightForWidth() and applyWidths(), and 12 + 12 is the 24 in the height.
    flow->setContentsMargins(16, 12, 16, 12);
    for (LanPeerView view : kViews) {
        auto* tile = new CapabilityMetric;
        tile->setObjectName(QStringLiteral("lan_capability_") + lanPeerViewName(view));
        connect(tile, &CapabilityMetric::tapped, this, [this, view] { emit viewChosen(view); });
        tiles_.append(tile);
        flow->addWidget(tile);
    }
    // Gives each tile its texts before any data arrives: LAN off, no peers, channel selected.
    setInputs(false, {}, LanPeerView::all);
}

// Returns nullptr for a view without a tile, such as topology, so callers have to check.
CapabilityMetric* CapabilityOverview::tile(LanPeerView view) const
{
    for (int i = 0; i < int(std::size(kViews)); ++i) {
        if (kViews[i] == view)
            return tiles_.at(i);
    }
    return nullptr;
}

// Counts the peers as given and doesn't test whether they are online; the caller passes only
// those. The LAN switch affects the channel tile alone, while a service tile is available when at
// least one peer offers it.
void CapabilityOverview::setInputs(bool enabled, const QList<LanPeerInfo>& onlinePeers, LanPeerView selected)
{
    const auto active = [](const ThemeData& t) { return statusVisualOf(t).success; };
    const auto inactive = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    const QString online = QString::number(onlinePeers.size());
    tiles_[0]->setContent({enabled ? QStringLiteral("hub") : QStringLiteral("hub"),
        t("lan.capability.channel", "LAN 通道"),
        enabled ? t("lan.capability.enabled", "已开启") : t("lan.capability.disabled", "未开启"),
        enabled ? t("lan.capability.online_nodes", "{count} 个在线节点", {{QStringLiteral("count"), online}})
                : t("lan.capability.enable_to_discover", "开启后可发现和连接节点"),
        enabled, selected == LanPeerView::all, enabled ? std::function<QColor(const ThemeData&)>(active) : inactive});
    struct Service {
        LanServiceCapabilityType type;
        const char* glyph;
        const char* detailKey;
        const char* detail;
        std::function<QColor(const ThemeData&)> accent;
    };
    // Listed in the order of kViews from index 1 on; another order would highlight the wrong tile
    // and send the wrong view on a tap.
    const Service services[] = {
        {LanServiceCapabilityType::fileSharing, "folder_shared", "lan.capability.file_sharing_detail", "远端目录浏览与文件传输", active},
        {LanServiceCapabilityType::compute, "memory", "lan.capability.compute_detail", "仅调度已运行的 LAN 模型",
            [](const ThemeData& t) { return t.colorScheme.secondary; }},
        {LanServiceCapabilityType::kbSearch, "manage_search", "lan.capability.kb_search_detail", "节点授权后开放检索能力",
            [](const ThemeData& t) { return statusVisualOf(t).info; }},
        {LanServiceCapabilityType::analysisAssetSync, "sync", "lan.capability.analysis_asset_sync_detail",
            "词典、实体、关系与依存规则资产", tertiaryOrSecondary},
    };
    for (int i = 0; i < 4; ++i) {
        const Service& service = services[i];
        const int count = countPeersWithCapability(onlinePeers, service.type);
        // The shift by one skips the channel tile: i = 2 is knowledge search, shown in tiles_[3]
        // and selected by kViews[3].
        tiles_[i + 1]->setContent({QString::fromLatin1(service.glyph), lanCapabilityLabel(service.type),
            t("lan.capability.node_count", "{count} 个节点", {{QStringLiteral("count"), QString::number(count)}}),
            t(service.detailKey, service.detail), count > 0, selected == kViews[i + 1], service.accent});
    }
}

int CapabilityOverview::heightForWidth(int width) const
{
    // The row count is rounded up: 5 tiles in 3 columns give (5 + 3 - 1) / 3 = 2 rows, so the
    // height is 24 + 2 * 72 plus one gap. The division needs at least one column.
    const int columns = capabilityColumns(width - 32);
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    return 24 + rows * kTileMinHeight + (rows - 1) * kCapabilityGap;
}

void CapabilityOverview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

void CapabilityOverview::applyWidths()
{
    const int inner = width() - 32;
    // The cast drops the fraction, so tiles are never rounded up to more than their share of the
    // row.
    const int tileWidth = int(capabilityMetricWidth(inner));
    for (CapabilityMetric* tile : tiles_) {
        // Tiles that already have this width are skipped, so a resize that changes only the height
        // doesn't set off another layout pass.
        if (tile->width() != tileWidth || tile->minimumWidth() != tileWidth)
            tile->setFixedWidth(tileWidth);
    }
}

void CapabilityOverview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel line along the bottom edge divides the band from what lies below.
    painter.fillRect(QRect(0, height() - 1, width(), 1), themeOf(this).colorScheme.outlineVariant);
}

} // namespace tolvane
