/*
 * Lays out one catalogue card once and afterwards changes it in place from a single stored entry.
 * Texts, colours and visibility are bound to pluginChanged, so setPlugin stores the new entry and
 * emits that signal to make the bound parts read it again. The tag chips are not bound: showTags
 * brings them to the entry directly, and skips the work while the shown tags are the same. Action
 * buttons are made on demand inside one slot, and applyWidth moves that slot between two cells of
 * the header grid as the card crosses the compact width.
 */
#include "features/plugins/presentation/market/market_plugin_card.h"

#include "features/plugins/presentation/installed_plugin_card.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/binding/bound_part.h"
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

// The colours are pointers to members of StatusVisualTheme, not colours, so one look can be
// resolved against whichever theme is given later. The three are set together or left null
// together; the drawing code relies on this and tests only one of them before it reads the others.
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
    // The colour pointers stay null here, which badgeText and the box look in statusBadge take as
    // the neutral chip.
    return {QStringLiteral("download"), tolvane::tr(QStringLiteral("plugin_manager.not_installed"), QStringLiteral("未安装"))};
}

// Turns the look's text colour into a function of the theme. The member pointer is captured by
// value, so the result does not depend on the look outliving this call.
ColorFn badgeText(const BadgeLook& look)
{
    if (!look.textColor) {
        return semanticColorOf(&SemanticColors::textSecondary);
    }
    return [field = look.textColor](const ThemeData& theme) { return statusVisualOf(theme).*field; };
}

// The text is set once and follows no signal. That is enough because the tag itself is the chip's
// key: another tag means another chip.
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

// Both the accessible name and the visible label read the same text function, so it is copied for
// the first binding and moved only into the last. Moving it earlier would leave the label with
// nothing to call.
QWidget* iconText(const QString& glyph, ColorFn glyphColor, const Follow& follow, std::function<QString()> text, const QString& key)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    bindValue(box, follow, text, &QWidget::setAccessibleName);
    auto* row = rowLayout(box, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 16, std::move(glyphColor)));
    auto* label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(label, follow, std::move(text));
    row->addWidget(label);
    return box;
}

// The category symbol on a square tinted with the category colour at 10 %.
QWidget* categorySquare(const Follow& follow, std::function<PluginCategory()> category)
{
    // Starts with an empty look and glyph; the binding below fills in both from the category. The
    // colour function is captured rather than a resolved colour, so the tint is worked out for the
    // theme passed in.
    auto* square = new TintedBox(TintedBox::LookFn([](const ThemeData&) { return TintedBox::Look{}; }));
    square->setFixedSize(40, 40);
    auto* centre = rowLayout(square, {0, 0, 0, 0});
    auto* glyph = glyphLabel(QString(), 22, onSurfaceVariant());
    centre->addWidget(glyph, 0, Qt::AlignCenter);
    bindValue(square, follow, std::move(category), [glyph](TintedBox* box, PluginCategory shown) {
        const ColorFn color = pluginCategoryColor(shown);
        box->setLook([color](const ThemeData& theme) { return TintedBox::Look{withAlpha(color(theme), 0.1), {}, 10}; });
        setLabelGlyph(glyph, pluginCategoryGlyph(shown), color);
    });
    return square;
}

} // namespace

// The unit is chosen from the count before rounding, the larger threshold first: 2'340'000 is
// divided to 2.34 and reads "2.3M", while 2'340 fails the first test and reads "2.3K". Anything
// below 1'000, negative values included, is printed as it is.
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
    : TappableCard(actions.onTap, parent), plugin_(std::move(plugin)), header_(new QGridLayout),
      tags_({.keyOf = [](const QString& tag) { return tag; }, .make = [](const QString& tag) { return smallChip(tag); }})
{
    // Read from plugin_, since the parameter has already been moved from. The name is set once and
    // setPlugin does not renew it, so the card should stay with the plug-in it was made for.
    setObjectName(QStringLiteral("plugin_catalog_card_") + plugin_.info.pluginId);
    // The bindings made here share this one signal, so a single emit after plugin_ is replaced
    // reaches them.
    const Follow shown(this, &MarketPluginCard::pluginChanged);
    bindValue(this, shown, [this] { return plugin_.info.name; }, [](MarketPluginCard* card, const QString& name) {
        card->setToolTip(name);
        card->setAccessibleName(name);
    });
    auto* column = columnLayout(this, {16, 14, 16, 14}, 6);

    header_->setContentsMargins(0, 0, 0, 0);
    header_->setHorizontalSpacing(12);
    header_->setVerticalSpacing(6);
    // The square spans both header rows, so the action's row in the compact layout sits beside it
    // and not beneath it.
    header_->addWidget(categorySquare(shown, [this] { return plugin_.info.category; }), 0, 0, 2, 1, Qt::AlignTop);
    titles_ = new QWidget;
    auto* titles = columnLayout(titles_, {0, 0, 0, 0}, 4);
    name_ = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700), QStringLiteral("plugin_market_name"));
    bindText(name_, shown, [this] { return plugin_.info.name; });
    titles->addWidget(name_);
    titles->addWidget(statusBadge(shown), 0, Qt::AlignLeft);
    auto* versionRow = new QWidget;
    auto* version = new FlowLayout(8, 2, versionRow);
    auto* versionText = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("plugin_market_version"));
    bindText(versionText, shown, [this] { return QStringLiteral("v") + plugin_.info.version; });
    version->addWidget(versionText);
    auto* size = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("plugin_market_size"));
    bindText(size, shown, [this] { return plugin_.formattedPackageSize(); });
    version->addWidget(size);
    titles->addWidget(versionRow);
    header_->addWidget(titles_, 0, 1);
    // The title column takes the width that the square and the action leave over.
    header_->setColumnStretch(1, 1);
    makeActions(shown, actions);
    column->addLayout(header_);

    auto* description = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("plugin_market_description"));
    bindText(description, shown, [this] { return plugin_.info.description; });
    bindShown(description, shown, [this] { return !plugin_.info.description.isEmpty(); });
    column->addWidget(description);
    column->addWidget(statsRow(shown));
    // These two calls come last because they use what was built above: showTags adds chips to the
    // flow made by statsRow, and applyWidth needs the name label and the action slot. The slot has
    // no cell in the header until this first applyWidth.
    showTags();
    applyWidth(width());
}

// An equal entry changes nothing and emits nothing. Otherwise plugin_ must be replaced before the
// signal, because the bindings read the member and not an argument.
void MarketPluginCard::setPlugin(MarketPlugin plugin)
{
    if (plugin == plugin_) {
        return;
    }
    plugin_ = std::move(plugin);
    showTags();
    emit pluginChanged();
}

// The flag is stored as well as applied, because a button may not exist yet: offerAction gives it
// to each button made later. Without that, an action first offered while the card is disabled
// would take presses.
void MarketPluginCard::setActionEnabled(bool enabled)
{
    actionEnabled_ = enabled;
    for (QPushButton* button : {install_, update_, uninstall_}) {
        if (button) {
            button->setEnabled(enabled);
        }
    }
}

// Returns null while the button for the current state has not been made by offerAction.
QPushButton* MarketPluginCard::actionButton() const
{
    switch (actionOffered()) {
    case Action::install:
        return install_;
    case Action::update:
        return update_;
    case Action::uninstall:
        break;
    }
    return uninstall_;
}

// The badge follows the two flags as a pair because they are all that badgeLook reads. The look is
// then taken afresh from plugin_, so glyph, box and text colour come from one result.
QWidget* MarketPluginCard::statusBadge(const Follow& shown)
{
    auto* badge = new TintedBox(TintedBox::LookFn([](const ThemeData&) { return TintedBox::Look{}; }));
    badge->setObjectName(QStringLiteral("plugin_market_status"));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = rowLayout(badge, {6, 2, 8, 2}, 4);
    auto* glyph = glyphLabel(QString(), 14, onSurfaceVariant());
    row->addWidget(glyph);
    QLabel* text = themedLabel(QString(), sizeLook(12, 500, onSurfaceVariant()), QStringLiteral("plugin_market_status_text"));
    text->setWordWrap(false);
    row->addWidget(text);
    // Read as its text alone; the icon only repeats it.
    bindText(text, shown, [this] { return statusText(); });
    bindValue(badge, shown, [this] { return statusText(); }, &QWidget::setAccessibleName);
    bindValue(badge, shown, [this] { return std::pair(plugin_.updateAvailable, plugin_.installed); },
        [glyph, text, this](TintedBox* box, const std::pair<bool, bool>&) {
            const BadgeLook look = badgeLook(plugin_);
            box->setLook([look](const ThemeData& theme) {
                // A null fill means the border pointer is null too, so both are read only past
                // this test.
                if (!look.fill) {
                    return TintedBox::Look{theme.components.chip.background, {semanticColorsOf(theme).border, 1}, 8};
                }
                const StatusVisualTheme& status = statusVisualOf(theme);
                return TintedBox::Look{status.*look.fill, {status.*look.border, 1}, 8};
            });
            const ColorFn color = badgeText(look);
            setLabelGlyph(glyph, look.glyph, color);
            setThemedLook(text, sizeLook(12, 500, color));
        });
    return badge;
}

// Creates the flow that showTags later extends; the rating and the download count go in first and
// stay ahead of the chips.
QWidget* MarketPluginCard::statsRow(const Follow& shown)
{
    auto* stats = new QWidget;
    stats->setObjectName(QStringLiteral("plugin_market_stats"));
    stats_ = new FlowLayout(12, 6, stats);
    stats_->setContentsMargins(0, 2, 0, 0);
    stats_->addWidget(iconText(QStringLiteral("star"), [](const ThemeData& theme) { return statusVisualOf(theme).warning; }, shown,
        [this] { return ratingText(); }, QStringLiteral("plugin_market_rating")));
    stats_->addWidget(iconText(QStringLiteral("download"), onSurfaceVariant(), shown, [this] { return downloadText(); },
        QStringLiteral("plugin_market_downloads")));
    return stats;
}

// Compares only the tags that are shown: going from a, b, c to a, b, d leaves the chips untouched,
// since the third tag is not displayed.
void MarketPluginCard::showTags()
{
    const QStringList shown = tagTexts();
    if (shown == tagsShown_) {
        return;
    }
    tagsShown_ = shown;
    // A flow cannot move one item: the kept chips are laid out again, after the two counts.
    const QList<QWidget*>& chips = tags_.sync(shown);
    // All chips are taken out before any is put back. For a change from a, b to b, a both chips
    // are kept, and only adding them again in the new order swaps them.
    for (QWidget* chip : chips) {
        stats_->removeWidget(chip);
    }
    for (QWidget* chip : chips) {
        stats_->addWidget(chip);
    }
}

void MarketPluginCard::makeActions(const Follow& shown, const MarketPluginCardActions& actions)
{
    // Kept for the card's lifetime, because buttons made later look up their handler here at the
    // moment of the click.
    actions_ = actions;
    actionSlot_ = new QWidget;
    rowLayout(actionSlot_, {0, 0, 0, 0}, 0);
    // Each action is made the first time the entry's state offers it, and kept.
    bindValue(actionSlot_, shown, [this] { return actionOffered(); }, [this](QWidget*, Action offered) { offerAction(offered); });
}

// Tests installed first, unlike badgeLook. An entry that is not installed but has updateAvailable
// set therefore carries the update badge and offers install.
MarketPluginCard::Action MarketPluginCard::actionOffered() const
{
    if (!plugin_.installed) {
        return Action::install;
    }
    return plugin_.updateAvailable ? Action::update : Action::uninstall;
}

void MarketPluginCard::offerAction(Action offered)
{
    // A reference to the member pointer, so the assignment below fills install_, update_ or
    // uninstall_ itself, and null means this action was never offered before.
    QPushButton*& button = offered == Action::install ? install_ : offered == Action::update ? update_ : uninstall_;
    if (!button) {
        button = makeAction(offered);
        button->setEnabled(actionEnabled_);
        // The slot places the button together with its focus ring.
        auto* outline = new DesktopFocusOutline(button, nullptr, 20);
        // Buttons made earlier are not removed; each outline shows itself only while its own
        // action is offered. When an install completes, the uninstall button is added and the
        // install one hides by its own binding.
        bindShown(outline, Follow(this, &MarketPluginCard::pluginChanged), [this, offered] { return actionOffered() == offered; });
        actionSlot_->layout()->addWidget(outline);
    }
}

// The click handlers test the stored function first, since calling an empty std::function throws.
// A card made without one of the actions still shows the button, and a press does nothing.
QPushButton* MarketPluginCard::makeAction(Action action)
{
    const QString& id = plugin_.info.pluginId;
    const Follow shown(this, &MarketPluginCard::pluginChanged);
    QPushButton* button = nullptr;
    switch (action) {
    case Action::install:
        button = appButton(ButtonVariant::filled, QString(), QStringLiteral("plugin_market_install_") + id);
        bindText(button, shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.install"), QStringLiteral("安装")); });
        connect(button, &QPushButton::clicked, this, [this] { if (actions_.onInstall) actions_.onInstall(); });
        break;
    case Action::update:
        button = appButton(ButtonVariant::tonal, QString(), QStringLiteral("plugin_market_update_") + id);
        bindText(button, shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.update"), QStringLiteral("更新")); });
        // The colours are written into a style sheet as plain text, so they have to be set again
        // when the theme changes. HexArgb keeps their alpha, and the :enabled selector leaves the
        // disabled look to the button's own style.
        watchTheme(button, [button] {
            const StatusVisualTheme& status = statusVisual(button);
            button->setStyleSheet(QStringLiteral("QPushButton:enabled { background: %1; color: %2; }")
                                      .arg(status.warningSurfaceStrong.name(QColor::HexArgb), status.warningText.name(QColor::HexArgb)));
        });
        connect(button, &QPushButton::clicked, this, [this] { if (actions_.onUpdate) actions_.onUpdate(); });
        break;
    case Action::uninstall:
        button = appButton(ButtonVariant::outlined, QString(), QStringLiteral("plugin_market_uninstall_") + id);
        bindText(button, shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")); });
        setButtonGlyph(button, QStringLiteral("delete"));
        connect(button, &QPushButton::clicked, this, [this] { if (actions_.onUninstall) actions_.onUninstall(); });
        break;
    }
    return button;
}

void MarketPluginCard::applyWidth(int width)
{
    const bool compact = Breakpoints::isCompact(width);
    // placed_ marks that the slot has a cell. compact_ starts as false, so without the flag a
    // first call at width 800 would find nothing changed and return with the action never placed.
    if (placed_ && compact == compact_) {
        return;
    }
    placed_ = true;
    compact_ = compact;
    name_->setMaxLines(compact ? 4 : 2);
    // The slot is taken out of its old cell before it gets a new one, so the grid does not hold it
    // twice. On the first call there is nothing to take out.
    header_->removeWidget(actionSlot_);
    if (compact) {
        // Row 1 from column 1 across two columns, against the right edge: under the titles, using
        // their whole width. The wide layout uses row 0, column 2 instead.
        header_->addWidget(actionSlot_, 1, 1, 1, 2, Qt::AlignRight);
    } else {
        header_->addWidget(actionSlot_, 0, 2, Qt::AlignTop);
    }
}

// Runs for every resize, but applyWidth returns early until the breakpoint is crossed.
void MarketPluginCard::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    applyWidth(event->size().width());
}

// Uses the same badgeLook as the colours, so the words and the tint cannot disagree.
QString MarketPluginCard::statusText() const
{
    return badgeLook(plugin_).text;
}

// A rating of 4.5 from 12 votes reads "4.5 (12)".
QString MarketPluginCard::ratingText() const
{
    return formatFixedBinary(plugin_.rating, 1) + QStringLiteral(" (") + QString::number(plugin_.ratingCount) + QLatin1Char(')');
}

QString MarketPluginCard::downloadText() const
{
    return formatMarketDownloadCount(plugin_.downloadCount);
}

// Gives one tag or none when the entry has fewer than two.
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
    // The half-pixel inset puts the centre of the one-pixel border on pixel centres, so the line
    // stays sharp and inside the widget: a width of 300 is outlined from 0.5 to 299.5.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, fill,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

} // namespace tolvane
