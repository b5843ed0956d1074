#include "core/theme/theme_style_sheet.h"

#include "core/theme/color_lerp.h"

#include <QApplication>
#include <QStringList>

#include <tuple>

namespace tolvane {

namespace {

QString px(double value)
{
    return QString::number(value, 'g', 6) + QStringLiteral("px");
}

QString border(const BorderSide& side)
{
    if (side.width <= 0 || side.color.alpha() == 0) {
        return QStringLiteral("border: none;");
    }
    return QStringLiteral("border: %1 solid %2;").arg(px(side.width), cssColor(side.color));
}

// Padding is reduced by the border so that a focus ring never moves the label.
QString buttonRule(const QString& selector, const ButtonStyle& style, const ThemeData& theme,
                   const QColor& defaultBackground, const QColor& defaultForeground)
{
    const QColor background = style.background.value_or(defaultBackground);
    const QColor foreground = style.foreground.value_or(defaultForeground);
    const BorderSide rest = style.border.value_or(BorderSide{});
    const double reserved = style.focusRing ? 2 : rest.width;
    QString rule = QStringLiteral(
                       "%1 { background: %2; color: %3; border-radius: %4; padding: %5 %6; "
                       "font-size: %7; font-weight: %8; min-width: %9; min-height: %10; %11 }\n")
                       .arg(selector, cssColor(background), cssColor(foreground), px(style.radius),
                            px(std::max(0.0, style.paddingVertical - reserved)),
                            px(std::max(0.0, style.paddingHorizontal - reserved)),
                            px(style.textSize), QString::number(style.textWeight))
                       .arg(px(std::max(0.0, style.minWidth - 2 * style.paddingHorizontal)),
                            px(std::max(0.0, style.minHeight - 2 * style.paddingVertical)),
                            style.focusRing && rest.width <= 0
                                ? QStringLiteral("border: 2px solid transparent;")
                                : border(rest));
    rule += QStringLiteral("%1:hover { background: %2; }\n")
                .arg(selector, cssColor(background.alpha() == 0
                                            ? theme.hoverColor
                                            : lerpColor(background, foreground, 0.08)));
    rule += QStringLiteral("%1:disabled { background: %2; color: %3; }\n")
                .arg(selector, cssColor(withAlpha(theme.colorScheme.onSurface, background.alpha() ? 0.12 : 0)),
                     cssColor(withAlpha(theme.colorScheme.onSurface, 0.38)));
    if (const auto* interaction = desktopInteractionOf(theme); interaction && style.focusRing) {
        rule += QStringLiteral("%1:focus { %2 }\n")
                    .arg(selector, border(interaction->focusBorderFor(
                                       unsigned(InteractionState::focused))));
    }
    return rule;
}

}  // namespace

QString progressBarStyleSheet(const QColor& track, const QColor& fill, int radius)
{
    const QString corner = QString::number(radius);
    return QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }\n"
                          "QProgressBar::chunk { background: %2; border-radius: %3px; }")
        .arg(cssColor(track), cssColor(fill), corner);
}

QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QFont fontFor(const ThemeData& theme, const TextStyle& style)
{
    QFont font;
    font.setFamilies(theme.fontFamilies);
    font.setPixelSize(int(style.size));
    font.setWeight(QFont::Weight(style.weight));
    if (style.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    }
    return font;
}

QFont appFont(const ThemeData& theme)
{
    return fontFor(theme, theme.textTheme.bodyMedium);
}

void useAppFontFamiliesByDefault()
{
    QFont font = QApplication::font();
    font.setFamilies(appFontFamilies());
    QApplication::setFont(font);
}

QColor opaqueSurfaceOf(const ColorScheme& scheme)
{
    return scheme.surface.alpha() == 255 ? scheme.surface : scheme.surfaceContainer;
}

QPalette paletteFor(const ThemeData& theme)
{
    const auto& s = theme.colorScheme;
    const auto& c = theme.components;
    QPalette palette;
    palette.setColor(QPalette::Window, opaqueSurfaceOf(s));
    palette.setColor(QPalette::WindowText, s.onSurface);
    palette.setColor(QPalette::Base, s.surfaceContainerLowest);
    palette.setColor(QPalette::AlternateBase, s.surfaceContainerLow);
    palette.setColor(QPalette::Text, s.onSurface);
    palette.setColor(QPalette::PlaceholderText, c.input.hintColor);
    palette.setColor(QPalette::Button, s.surfaceContainerHigh);
    palette.setColor(QPalette::ButtonText, s.onSurface);
    palette.setColor(QPalette::BrightText, s.onError);
    palette.setColor(QPalette::Highlight, s.primary);
    palette.setColor(QPalette::HighlightedText, s.onPrimary);
    palette.setColor(QPalette::Link, s.primary);
    palette.setColor(QPalette::ToolTipBase, s.inverseSurface);
    palette.setColor(QPalette::ToolTipText, s.onInverseSurface);
    palette.setColor(QPalette::Mid, s.outline);
    palette.setColor(QPalette::Dark, s.outlineVariant);
    palette.setColor(QPalette::Shadow, s.shadow);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, withAlpha(s.onSurface, 0.38));
    }
    return palette;
}

QString styleSheetFor(const ThemeData& theme)
{
    const auto& s = theme.colorScheme;
    const auto& c = theme.components;
    QString css;
    // Text colour for every widget: with a style sheet in force Qt resolves palettes from the
    // sheet, so the base text colour must be part of it.
    css += QStringLiteral("QWidget { color: %1; }\n").arg(cssColor(s.onSurface));
    css += buttonRule(QStringLiteral("QPushButton[variant=\"filled\"]"), c.filledButton, theme,
                      s.primary, s.onPrimary);
    css += buttonRule(QStringLiteral("QPushButton[variant=\"elevated\"]"), c.elevatedButton, theme,
                      s.surfaceContainerLow, s.primary);
    css += buttonRule(QStringLiteral("QPushButton[variant=\"outlined\"]"), c.outlinedButton, theme,
                      Qt::transparent, s.primary);
    css += buttonRule(QStringLiteral("QPushButton[variant=\"text\"]"), c.textButton, theme,
                      Qt::transparent, s.primary);
    // The tonal button: the filled button's shape in the secondary container colours.
    ButtonStyle tonal = c.filledButton;
    tonal.background = s.secondaryContainer;
    tonal.foreground = s.onSecondaryContainer;
    css += buttonRule(QStringLiteral("QPushButton[variant=\"tonal\"]"), tonal, theme, s.secondaryContainer,
                      s.onSecondaryContainer);
    // The filled button in the status theme's error colour (destructive confirmations).
    ButtonStyle danger = c.filledButton;
    danger.background = statusVisualOf(theme).error;
    danger.foreground = s.onError;
    css += buttonRule(QStringLiteral("QPushButton[variant=\"danger\"]"), danger, theme, s.primary,
                      s.onPrimary);
    if (c.iconButton) {
        css += QStringLiteral("QToolButton { color: %1; min-width: %2; min-height: %2; border: 2px "
                              "solid transparent; border-radius: %3; }\n"
                              "QToolButton:hover { background: %4; }\n")
                   .arg(cssColor(c.iconButton->icon), px(c.iconButton->minSize - 4),
                        px(c.iconButton->minSize / 2), cssColor(c.iconButton->hoverOverlay));
        if (const auto* interaction = desktopInteractionOf(theme)) {
            css += QStringLiteral("QToolButton:focus { %1 }\n")
                       .arg(border(interaction->focusBorderFor(unsigned(InteractionState::focused))));
        }
    } else {
        css += QStringLiteral("QToolButton { border: none; border-radius: 8px; padding: 4px; }\n"
                              "QToolButton:hover { background: %1; }\n")
                   .arg(cssColor(theme.hoverColor));
    }
    // The filter chip: outlined at rest, in the secondary container colours while checked.
    css += QStringLiteral("QPushButton[variant=\"filterChip\"] { background: transparent; color: %1; border: 1px solid %2; "
                          "border-radius: 8px; padding: 5px 12px; font-weight: 500; }\n"
                          "QPushButton[variant=\"filterChip\"]:hover { background: %3; }\n"
                          "QPushButton[variant=\"filterChip\"]:checked { background: %4; color: %5; border-color: %4; }\n"
                          "QPushButton[variant=\"filterChip\"]:disabled { color: %6; border-color: %7; }\n")
               .arg(cssColor(s.onSurfaceVariant), cssColor(s.outline), cssColor(theme.hoverColor),
                    cssColor(s.secondaryContainer), cssColor(s.onSecondaryContainer),
                    cssColor(withAlpha(s.onSurface, 0.38)), cssColor(withAlpha(s.onSurface, 0.12)));
    // Filled and tonal icon buttons: 40-pixel circles in the primary or secondary container colours.
    for (const auto& [name, background, foreground] :
         {std::tuple{QStringLiteral("filled"), s.primary, s.onPrimary},
          std::tuple{QStringLiteral("tonal"), s.secondaryContainer, s.onSecondaryContainer}}) {
        css += QStringLiteral("QToolButton[variant=\"%1\"] { background: %2; color: %3; min-width: 36px; "
                              "min-height: 36px; border-radius: 20px; }\n"
                              "QToolButton[variant=\"%1\"]:hover { background: %4; }\n"
                              "QToolButton[variant=\"%1\"]:disabled { background: %5; color: %6; }\n")
                   .arg(name, cssColor(background), cssColor(foreground),
                        cssColor(lerpColor(background, foreground, 0.08)),
                        cssColor(withAlpha(s.onSurface, 0.12)), cssColor(withAlpha(s.onSurface, 0.38)));
    }
    // The application style draws check and radio indicators in the highlight colours, which a
    // style sheet sets per widget (the window's palette does not reach widgets under a sheet).
    css += QStringLiteral("QCheckBox, QRadioButton { selection-background-color: %1; selection-color: %2; }\n")
               .arg(cssColor(s.primary), cssColor(s.onPrimary));
    css += QStringLiteral("QFrame[role=\"card\"] { background: %1; border-radius: %2; %3 }\n")
               .arg(cssColor(c.card.fill), px(c.card.radius), border(c.card.border));
    css += QStringLiteral(
               "QLineEdit { background: %1; color: %2; border-radius: %3; padding: %4 %5; %6 }\n"
               "QLineEdit:focus { %7 padding: %8 %9; }\n")
               .arg(cssColor(c.input.fill), cssColor(s.onSurface), px(c.input.radius),
                    px(c.input.paddingVertical - 1), px(c.input.paddingHorizontal - 1),
                    border(c.input.border), border(c.input.focusedBorder))
               .arg(px(c.input.paddingVertical - c.input.focusedBorder.width),
                    px(c.input.paddingHorizontal - c.input.focusedBorder.width));
    // Drop-downs look like the input field, and the open list like a menu.
    {
        const double rest = std::max(0.0, c.input.border.width);
        const double focused = std::max(0.0, c.input.focusedBorder.width);
        css += QStringLiteral(
                   "QComboBox { background: %1; color: %2; border-radius: %3; padding: %4 28px %4 %5; "
                   "min-height: 22px; %6 }\n"
                   "QComboBox:focus, QComboBox:on { %7 padding: %8 27px %8 %9; }\n"
                   "QComboBox:disabled { color: %10; }\n")
                   .arg(cssColor(c.input.fill), cssColor(s.onSurface), px(c.input.radius),
                        px(std::max(0.0, 6 - rest)), px(std::max(0.0, 12 - rest)),
                        border(c.input.border), border(c.input.focusedBorder),
                        px(std::max(0.0, 6 - focused)), px(std::max(0.0, 12 - focused)))
                   .arg(cssColor(withAlpha(s.onSurface, 0.38)));
        css += QStringLiteral(
                   // The arrow is a small triangle drawn from borders, so that it takes the theme's colour;
                   // its side borders are in the field's colour, as transparent sides are not mitred.
                   "QComboBox::drop-down { subcontrol-origin: border; subcontrol-position: center right; "
                   "width: 28px; border: none; background: transparent; }\n"
                   "QComboBox::down-arrow { width: 0px; height: 0px; border-left: 5px solid %7; "
                   "border-right: 5px solid %7; border-top: 5px solid %1; border-bottom: none; }\n"
                   "QComboBox::down-arrow:disabled { border-top-color: %6; }\n"
                   // The list drops below the field (not the platform's menu laid over it, in a
                   // grey frame that the window's palette does not reach), so it is as tall as its
                   // items. The items carry the spacing: a padded view hides its padding from the
                   // height the list is given, which cut the last item off. An item rule with
                   // only a box is left to the base style for every item but the selected one
                   // (the only one whose rule draws), so the current item alone was indented:
                   // the rule names its border and background to be drawn for every item.
                   "QComboBox { combobox-popup: 0; }\n"
                   "QComboBox QAbstractItemView { background: %2; color: %3; border: 1px solid %4; "
                   "padding: 0px; outline: none; selection-background-color: %5; selection-color: %3; }\n"
                   "QComboBox QAbstractItemView::item { min-height: 28px; padding: 2px 8px; border: none; "
                   "background: transparent; }\n"
                   "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover "
                   "{ background: %5; color: %3; }\n")
                   .arg(cssColor(s.onSurfaceVariant), cssColor(s.surfaceContainer), cssColor(s.onSurface),
                        cssColor(s.outlineVariant), cssColor(theme.hoverColor),
                        cssColor(withAlpha(s.onSurface, 0.38)), cssColor(c.input.fill));
    }
    // Progress bars: a rounded primary bar on its container colour, without the platform's frame.
    css += progressBarStyleSheet(s.primaryContainer, s.primary, 2) + QLatin1Char('\n');
    css += QStringLiteral("QFrame[role=\"dialog\"] { background: %1; border-radius: %2; %3 }\n"
                          "QLabel[role=\"dialogTitle\"] { color: %4; font-size: %5; font-weight: %6; }\n")
               .arg(cssColor(c.dialog.background), px(c.dialog.radius),
                    border(c.dialog.border.value_or(BorderSide{})), cssColor(c.dialog.titleColor),
                    px(c.dialog.titleSize), QString::number(c.dialog.titleWeight));
    css += QStringLiteral("QLabel[role=\"chip\"] { background: %1; color: %2; border-radius: %3; "
                          "padding: %4; %5 }\n")
               .arg(cssColor(c.chip.background), cssColor(c.chip.label), px(c.chip.radius),
                    px(c.chip.padding), border(c.chip.border.value_or(BorderSide{})));
    // A plain QFrame line is a divider too, instead of the platform's dark rule.
    css += QStringLiteral("QFrame[role=\"divider\"], QFrame[frameShape=\"HLine\"] { background: %1; max-height: %2;"
                          " min-height: %2; border: none; }\n"
                          "QFrame[frameShape=\"VLine\"] { background: %1; max-width: %2; min-width: %2; border: none; }\n")
               .arg(cssColor(c.divider.color), px(c.divider.thickness));
    css += QStringLiteral(
               "QScrollBar:vertical { width: %1; background: transparent; border: none; }\n"
               "QScrollBar:horizontal { height: %1; background: transparent; border: none; }\n"
               "QScrollBar::handle { background: %2; border-radius: %3; min-height: 24px; min-width: 24px; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
               .arg(px(c.scrollbar.thickness), cssColor(c.scrollbar.thumb), px(c.scrollbar.radius));
    css += QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }\n");
    // The window's menu bar and its menus, which the platform would otherwise paint in its grey.
    css += QStringLiteral(
               "QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }\n"
               "QMenuBar::item { background: transparent; padding: 4px 10px; border-radius: 6px; }\n"
               "QMenuBar::item:selected, QMenuBar::item:pressed { background: %4; }\n"
               "QMenu { background: %5; color: %2; border: 1px solid %3; border-radius: 8px; padding: 4px; }\n"
               "QMenu::item { padding: 6px 24px 6px 12px; border-radius: 6px; }\n"
               "QMenu::item:selected { background: %4; }\n"
               "QMenu::separator { height: 1px; background: %3; margin: 4px 8px; }\n")
               .arg(cssColor(s.surface), cssColor(s.onSurface), cssColor(s.outlineVariant),
                    cssColor(theme.hoverColor), cssColor(s.surfaceContainer));
    return css;
}

}  // namespace tolvane
