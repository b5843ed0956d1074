/*
 * Builds the small themed parts the translation widgets share and gives input fields and tab bars
 * their style sheets. The boxes and labels receive their colours as functions of the theme, while
 * the two style sheet functions put the text together inside a theme watch. Widgets made without a
 * parent are handed to the caller, who has to place them in a layout or give them a parent.
 */
#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kErrorBarRadius = 8;
constexpr int kErrorBarPadding = 10;
constexpr double kErrorIconSize = 18;
constexpr double kChipRadius = 6;
constexpr double kCardRadius = 12;
constexpr int kCardListSpacing = 8;
// Keeps the cards clear of the list's scroll bar.
constexpr int kCardListRightMargin = 4;
} // namespace

QWidget* translationErrorBar(const QString& message, const QString& key)
{
    auto* bar = new TintedBox([](const ThemeData& t) { return t.colorScheme.errorContainer; }, kErrorBarRadius);
    bar->setObjectName(key);
    auto* row = rowLayout(bar, {kErrorBarPadding, kErrorBarPadding, kErrorBarPadding, kErrorBarPadding});
    // Aligned to the top so that the icon stays by the first line when the message takes several.
    row->addWidget(new IconLabel(AppIcon::error, kErrorIconSize, [](const ThemeData& t) { return t.colorScheme.error; }),
        0, Qt::AlignTop);
    row->addWidget(themedLabel(message, styleLook(&TextTheme::bodySmall,
                                            [](const ThemeData& t) { return t.colorScheme.onErrorContainer; })),
        1);
    return bar;
}

// The second colour function is the border's; translationErrorBar() and translationSmallChip()
// pass none.
TintedBox* translationOutlinedCard(QWidget* parent)
{
    return new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerLow; }, kCardRadius, parent,
        [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
}

QVBoxLayout* addTranslationCardList(QBoxLayout* layout)
{
    auto* list = new QWidget;
    // The column is set on `list` before the scroll area takes that widget over, as QScrollArea
    // expects. The returned column belongs to `list`, so the caller must not use it after the
    // scroll area is gone.
    auto* column = columnLayout(list, {0, 0, kCardListRightMargin, 0}, kCardListSpacing);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    return column;
}

void applyTranslationInputLook(QWidget* field)
{
    watchTheme(field, [field] {
        const ThemeData& theme = themeOf(field);
        const auto& input = theme.components.input;
        // A theme need not define its own input look: an invalid fill or a border width of 0 falls
        // back to the general colour scheme.
        const QColor fill = input.fill.isValid() ? input.fill : theme.colorScheme.surfaceContainerHighest;
        const QColor border = input.border.width > 0 ? input.border.color : theme.colorScheme.outlineVariant;
        // The theme's border width merely decides which colour is used; the line drawn is 1 pixel,
        // even for a theme width of 2. Fill and border are written with their alpha, so
        // half-transparent black becomes "#80000000". The selector names QPlainTextEdit, so other
        // kinds of field are not styled by it. The order of the arg() calls matters: the first
        // fills %1 to %3, the next %4, the last %5.
        field->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: 4px; }"
                                            "QPlainTextEdit:focus { border: 1px solid %5; }")
                                 .arg(fill.name(QColor::HexArgb), theme.colorScheme.onSurface.name(), border.name(QColor::HexArgb))
                                 .arg(input.radius)
                                 .arg(theme.colorScheme.primary.name()));
    });
}

void applyTranslationTabLook(QWidget* tabBar)
{
    watchTheme(tabBar, [tabBar] {
        const auto& scheme = themeOf(tabBar).colorScheme;
        // Here %2, the primary colour, serves the hovered tab's text, the selected tab's text and
        // its underline. `border: none` removes the platform's tab frame, and the selected rule
        // then adds back just the bottom edge.
        tabBar->setStyleSheet(QStringLiteral("QTabBar { background: transparent; }"
                                             "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 18px; margin: 0; }"
                                             "QTabBar::tab:hover { color: %2; }"
                                             "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
                                  .arg(scheme.onSurfaceVariant.name(), scheme.primary.name()));
    });
}

QWidget* translationSmallChip(const QString& text, double fontSize)
{
    auto* chip = new TintedBox([](const ThemeData& t) { return t.colorScheme.secondaryContainer; }, kChipRadius);
    auto* row = rowLayout(chip, {6, 1, 6, 1});
    row->addWidget(themedLabel(text, sizeLook(fontSize, QFont::Medium,
                                         [](const ThemeData& t) { return t.colorScheme.onSecondaryContainer; })));
    // Maximum makes the size hint the upper limit of the width, so a layout with room to spare
    // does not stretch the chip beyond its text.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

} // namespace tolvane
