#include "features/plugins/presentation/market/market_plugin_card.h"

#include "features/plugins/presentation/installed_plugin_card.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

struct BadgeLook {
    QString glyph;
    QString text;
    QColor StatusVisualTheme::*textColor = nullptr;   // none: the neutral chip colours
    QColor StatusVisualTheme::*fill = nullptr;
    QColor StatusVisualTheme::*border = nullptr;
};

// The install status, tested in this order: an update first (also for an entry the node agent
// reports as not installed), then installed.
BadgeLook badgeLook(const MarketPlugin& plugin)
{
    if (plugin.updateAvailable) {
        return {QStringLiteral("system_update"),
            tolvane::tr(QStringLiteral("plugin_manager.update_available"), QStringLiteral("有可用更新")),
            &StatusVisualTheme::warningText, &StatusVisualTheme::warningSurface, &StatusVisualTheme::warningBorder};
    }
    if (plugin.installed) {
        return {QStringLiteral("check_circle"), tolvane::tr(QStringLiteral("plugin_manager.installed"), QStringLiteral("已安装")),
            &StatusVisualTheme::successText, &StatusVisualTheme::successSurface, &StatusVisualTheme::successBorder};
    }
    return {QStringLiteral("download"), tolvane::tr(QStringLiteral("plugin_manager.not_installed"), QStringLiteral("未安装"))};
}

ColorFn badgeText(const BadgeLook& look)
{
    if (!look.textColor) {
        return semanticColorOf(&SemanticColors::textSecondary);
    }
    return [field = look.textColor](const ThemeData& theme) { return statusVisualOf(theme).*field; };
}

QWidget* smallChip(const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.components.chip.background, {semanticColorsOf(theme).border, 1}, 8};
    });
    chip->setObjectName(QStringLiteral("plugin_market_tag"));
    chip->setAccessibleName(text);
    auto* row = rowLayout(chip, {8, 2, 8, 2});
    row->addWidget(themedLabel(text, sizeLook(11, 500, onSurfaceVariant())));
    return chip;
}

QWidget* iconText(const QString& glyph, ColorFn glyphColor, const QString& text, const QString& key)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    box->setAccessibleName(text);
    auto* row = rowLayout(box, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 16, std::move(glyphColor)));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return box;
}

// The category symbol on a square tinted with the category colour at 10 %.
QWidget* categorySquare(PluginCategory category)
{
    const ColorFn color = pluginCategoryColor(category);
    auto* square = new TintedBox([color](const ThemeData& theme) { return TintedBox::Look{withAlpha(color(theme), 0.1), {}, 10}; });
    square->setFixedSize(40, 40);
    auto* centre = rowLayout(square, {0, 0, 0, 0});
    centre->addWidget(glyphLabel(pluginCategoryGlyph(category), 22, color), 0, Qt::AlignCenter);
    return square;
}

} // namespace

QString formatMarketDownloadCount(std::int64_t count)
{
    if (count >= 1'000'000) {
        return formatFixedBinary(static_cast<double>(count) / 1'000'000.0, 1) + QLatin1Char('M');
    }
    if (count >= 1'000) {
        return formatFixedBinary(static_cast<double>(count) / 1'000.0, 1) + QLatin1Char('K');
    }
    return QString::number(count);
}

MarketPluginCard::MarketPluginCard(MarketPlugin plugin, MarketPluginCardActions actions, QWidget* parent)
    : TappableCard(actions.onTap, parent), plugin_(std::move(plugin)), header_(new QGridLayout)
{
    setObjectName(QStringLiteral("plugin_catalog_card_") + plugin_.info.pluginId);
    setToolTip(plugin_.info.name);
    setAccessibleName(plugin_.info.name);
    auto* column = columnLayout(this, {16, 14, 16, 14}, 6);

    header_->setContentsMargins(0, 0, 0, 0);
    header_->setHorizontalSpacing(12);
    header_->setVerticalSpacing(6);
    header_->addWidget(categorySquare(plugin_.info.category), 0, 0, 2, 1, Qt::AlignTop);
    titles_ = new QWidget;
    auto* titles = columnLayout(titles_, {0, 0, 0, 0}, 4);
    name_ = themedElidedLabel(plugin_.info.name, 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
        QStringLiteral("plugin_market_name"));
    titles->addWidget(name_);
    titles->addWidget(statusBadge(), 0, Qt::AlignLeft);
    auto* versionRow = new QWidget;
    auto* version = new FlowLayout(8, 2, versionRow);
    version->setContentsMargins(0, 0, 0, 0);
    version->addWidget(themedLabel(QStringLiteral("v") + plugin_.info.version, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("plugin_market_version")));
    version->addWidget(themedLabel(plugin_.formattedPackageSize(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("plugin_market_size")));
    titles->addWidget(versionRow);
    header_->addWidget(titles_, 0, 1);
    header_->setColumnStretch(1, 1);
    makeAction(actions);
    column->addLayout(header_);

    if (!plugin_.info.description.isEmpty()) {
        column->addWidget(themedElidedLabel(plugin_.info.description, 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("plugin_market_description")));
    }
    column->addWidget(statsRow());
    applyWidth(width());
}

QWidget* MarketPluginCard::statusBadge()
{
    const BadgeLook look = badgeLook(plugin_);
    auto* badge = new TintedBox([look](const ThemeData& theme) {
        if (!look.fill) {
            return TintedBox::Look{theme.components.chip.background, {semanticColorsOf(theme).border, 1}, 8};
        }
        const StatusVisualTheme& status = statusVisualOf(theme);
        return TintedBox::Look{status.*look.fill, {status.*look.border, 1}, 8};
    });
    badge->setObjectName(QStringLiteral("plugin_market_status"));
    // Read as its text alone; the icon only repeats it.
    badge->setAccessibleName(look.text);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = rowLayout(badge, {6, 2, 8, 2}, 4);
    const ColorFn color = badgeText(look);
    row->addWidget(glyphLabel(look.glyph, 14, color));
    QLabel* text = themedLabel(look.text, sizeLook(12, 500, color), QStringLiteral("plugin_market_status_text"));
    text->setWordWrap(false);
    row->addWidget(text);
    return badge;
}

QWidget* MarketPluginCard::statsRow()
{
    auto* stats = new QWidget;
    stats->setObjectName(QStringLiteral("plugin_market_stats"));
    auto* flow = new FlowLayout(12, 6, stats);
    flow->setContentsMargins(0, 2, 0, 0);
    flow->addWidget(iconText(QStringLiteral("star"), [](const ThemeData& theme) { return statusVisualOf(theme).warning; },
        ratingText(), QStringLiteral("plugin_market_rating")));
    flow->addWidget(iconText(QStringLiteral("download"), onSurfaceVariant(), downloadText(), QStringLiteral("plugin_market_downloads")));
    for (const QString& tag : tagTexts()) {
        flow->addWidget(smallChip(tag));
    }
    return stats;
}

void MarketPluginCard::makeAction(const MarketPluginCardActions& actions)
{
    const QString& id = plugin_.info.pluginId;
    if (!plugin_.installed) {
        action_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.install"), QStringLiteral("安装")),
            QStringLiteral("plugin_market_install_") + id);
        connect(action_, &QPushButton::clicked, this, [run = actions.onInstall] { if (run) run(); });
    } else if (plugin_.updateAvailable) {
        action_ = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("plugin_manager.update"), QStringLiteral("更新")),
            QStringLiteral("plugin_market_update_") + id);
        watchTheme(action_, [button = action_] {
            const StatusVisualTheme& status = statusVisual(button);
            button->setStyleSheet(QStringLiteral("QPushButton:enabled { background: %1; color: %2; }")
                                      .arg(status.warningSurfaceStrong.name(QColor::HexArgb), status.warningText.name(QColor::HexArgb)));
        });
        connect(action_, &QPushButton::clicked, this, [run = actions.onUpdate] { if (run) run(); });
    } else {
        action_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")),
            QStringLiteral("plugin_market_uninstall_") + id);
        setButtonGlyph(action_, QStringLiteral("delete"));
        connect(action_, &QPushButton::clicked, this, [run = actions.onUninstall] { if (run) run(); });
    }
    // The header places the button together with its focus ring.
    actionSlot_ = new DesktopFocusOutline(action_, nullptr, 20);
}

void MarketPluginCard::applyWidth(int width)
{
    const bool compact = Breakpoints::isCompact(width);
    if (placed_ && compact == compact_) {
        return;
    }
    placed_ = true;
    compact_ = compact;
    name_->setMaxLines(compact ? 4 : 2);
    header_->removeWidget(actionSlot_);
    if (compact) {
        header_->addWidget(actionSlot_, 1, 1, 1, 2, Qt::AlignRight);
    } else {
        header_->addWidget(actionSlot_, 0, 2, Qt::AlignTop);
    }
}

void MarketPluginCard::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    applyWidth(event->size().width());
}

QString MarketPluginCard::statusText() const
{
    return badgeLook(plugin_).text;
}

QString MarketPluginCard::ratingText() const
{
    return formatFixedBinary(plugin_.rating, 1) + QStringLiteral(" (") + QString::number(plugin_.ratingCount) + QLatin1Char(')');
}

QString MarketPluginCard::downloadText() const
{
    return formatMarketDownloadCount(plugin_.downloadCount);
}

QStringList MarketPluginCard::tagTexts() const
{
    return plugin_.info.tags.mid(0, 2);
}

int MarketPluginCard::nameMaxLines() const
{
    return name_->maxLines();
}

void MarketPluginCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    const QColor fill = hovered() ? theme.colorScheme.surfaceContainer : theme.colorScheme.surfaceContainerLow;
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, fill,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

} // namespace tolvane
