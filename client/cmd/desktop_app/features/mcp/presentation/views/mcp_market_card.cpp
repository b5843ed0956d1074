/*
 * Lays out one market entry in its constructor: icon and names with a status pill, description,
 * chips and, where the entry has a manifest, one action button. The button's text, glyph, object
 * name and signal are all chosen from the installed server id and the flow passed in. Neither is
 * kept, so the card does not follow later changes and a new step needs a new card. Clicking only
 * emits a signal; no install or upgrade work is done here.
 */
#include "features/mcp/presentation/views/mcp_market_card.h"

#include "features/mcp/presentation/views/market_icon.h"
#include "features/mcp/presentation/views/mcp_market_labels.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// One colour function serves both parts: the text uses it in full and the fill uses a copy at 14%
// opacity. Both are worked out from the theme, so they change together.
QWidget* statusPill(const QString& text, ColorFn color, const QString& key)
{
    auto* pill = new TintedBox([color](const ThemeData& theme) {
        QColor fill = color(theme);
        fill.setAlphaF(0.14);
        return TintedBox::Look{fill, {}, 12};
    });
    pill->setObjectName(key);
    auto* line = rowLayout(pill, {10, 3, 10, 3});
    line->addWidget(themedLabel(text, styleLook(&TextTheme::labelMedium, color, 1.0, QFont::DemiBold)));
    return pill;
}

QWidget* infoChip(const QString& glyph, const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{Qt::transparent, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    auto* line = rowLayout(chip, {8, 3, 10, 3}, 4);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    line->addWidget(themedLabel(text, styleLook(&TextTheme::labelSmall, onSurface())));
    return chip;
}

} // namespace

MCPMarketCard::MCPMarketCard(const MCPMarketEntry& entry, std::optional<QString> installedServerId,
    const MCPMarketCardFlow& flow, QWidget* parent)
    : MCPCard(parent)
{
    setObjectName(MCPDebugKeys::mcpMarketItem(entry.marketId));
    // Replaces the spacing of 6 that MCPCard sets.
    column()->setSpacing(10);

    auto* top = rowLayout(12);
    top->addWidget(new MarketIcon(entry.iconUrl), 0, Qt::AlignTop);
    auto* names = columnLayout(2);
    names->addWidget(themedLabel(entry.displayName, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold)));
    names->addWidget(themedLabel(entry.sourceName, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    top->addLayout(names, 1);
    // Decides only the pill. A missing manifest and one that is not actionable both show as
    // incomplete.
    const bool actionable = entry.installManifest && entry.installManifest->isActionable();
    if (actionable) {
        top->addWidget(statusPill(t("settings.mcp.market.installable", "可安装"),
                           [](const ThemeData& theme) { return statusVisualOf(theme).success; },
                           QStringLiteral("mcp_market_status_installable")),
            0, Qt::AlignTop);
    } else {
        top->addWidget(statusPill(t("settings.mcp.market.incomplete", "待完善"),
                           [](const ThemeData& theme) { return statusVisualOf(theme).warning; },
                           QStringLiteral("mcp_market_status_incomplete")),
            0, Qt::AlignTop);
    }
    column()->addLayout(top);

    if (!entry.description.isEmpty())
        column()->addWidget(themedElidedLabel(entry.description, 3, styleLook(&TextTheme::bodyMedium, onSurface())));

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("mcp_market_chips"));
    auto* flowLayout = new FlowLayout(6, 6, chips);
    // This chip is added for every entry, even one without transports, because
    // marketTransportsLabel has a text for an empty list. The chip row is therefore never empty.
    flowLayout->addWidget(infoChip(QStringLiteral("cable"), marketTransportsLabel(entry)));
    if (entry.official)
        flowLayout->addWidget(infoChip(QStringLiteral("verified"), t("settings.mcp.market.official", "官方")));
    if (entry.hosted)
        flowLayout->addWidget(infoChip(QStringLiteral("cloud"), t("settings.mcp.market.hosted", "Hosted")));
    // Shows the first three tags in the entry's order: of five tags, the last two are dropped
    // without a sign that there are more.
    for (int i = 0; i < entry.tags.size() && i < kShownTags; ++i)
        flowLayout->addWidget(infoChip(QStringLiteral("sell"), entry.tags[i]));
    column()->addWidget(chips);

    // The card ends here without a manifest and action_ stays null, so users of actionButton()
    // must check for null.
    if (!entry.hasInstallManifest())
        return;
    const bool installed = installedServerId.has_value();
    const bool busy = flow.preparing || flow.installing;
    QString label;
    QString glyph;
    QString key;
    // The first match wins. Installing comes before everything else, and a running upgrade offers
    // its cancel step only while no plan is being prepared. With both activeUpgrade and preparing
    // set, an installed entry shows the upgrade plan text on a disabled button.
    if (flow.installing) {
        label = t("settings.mcp.market.installing", "正在安装");
    } else if (flow.activeUpgrade && !flow.preparing) {
        label = t("settings.mcp.market.cancel_upgrade", "取消升级");
        glyph = QStringLiteral("cancel");
        key = MCPDebugKeys::mcpMarketUpgradeCancel(entry.marketId);
    } else if (installed) {
        label = t("settings.mcp.market.view_upgrade_plan", "查看升级计划");
        glyph = QStringLiteral("upgrade");
    } else {
        label = t("settings.mcp.market.view_install_plan", "查看安装计划");
        glyph = QStringLiteral("download");
    }
    // Only the cancel step has set a key by now. The others are named by whether the entry is
    // installed, so the button keeps the same name when it goes from the plan step to installing.
    if (key.isEmpty())
        key = installed ? MCPDebugKeys::mcpMarketUpgrade(entry.marketId) : MCPDebugKeys::mcpMarketInstall(entry.marketId);
    action_ = appButton(ButtonVariant::tonal, label, key);
    // The installing step sets no glyph, so it falls back to the download one.
    auto* icon = new ButtonBusyIcon(action_, glyph.isEmpty() ? QStringLiteral("download") : glyph);
    icon->setBusy(busy);
    action_->setEnabled(!busy);
    // A busy button is disabled and gets no connection at all. When not busy, preparing is false,
    // so the test on activeUpgrade alone picks the same step as the label above, and the text
    // always matches the signal sent. The signals carry no entry, so the receiver must know which
    // card it connected to.
    if (!busy) {
        if (flow.activeUpgrade)
            connect(action_, &QPushButton::clicked, this, &MCPMarketCard::cancelUpgradeRequested);
        else if (installed)
            connect(action_, &QPushButton::clicked, this, &MCPMarketCard::upgradeRequested);
        else
            connect(action_, &QPushButton::clicked, this, &MCPMarketCard::installRequested);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(action_);
    column()->addLayout(actions);
}

} // namespace tolvane
