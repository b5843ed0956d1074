/*
 * Describes control looks as plain aggregates with defaults, gathered in ComponentThemes, which a
 * theme builder fills and the readers only consult. An empty optional means the theme sets no
 * value there, so a reader must test it before use. Builders may fill these structs by position,
 * so the order of the fields matters: swapping two of the same type still compiles but exchanges
 * their values.
 */
#pragma once

// The look of the standard controls in one theme: sizes, radii, paddings and colours as data.
// The style sheet generator and the shared widgets read these; no widget holds its own copy.

#include "core/theme/desktop_interaction_theme.h"

#include <QColor>

#include <optional>

namespace tolvane {

// `{24, 700}` sets size and weight and leaves the letter spacing at 0.
struct TextStyle {
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
};

// Ten styles of one type, so a positional list with two entries swapped goes unnoticed by the
// compiler.
struct TextTheme {
    TextStyle headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium,
        bodySmall, labelLarge, labelMedium, labelSmall;
};

struct CardStyle {
    QColor fill, shadow, surfaceTint;
    double elevation = 0;
    double radius = 12;
    BorderSide border;
};

struct InputStyle {
    QColor fill;
    double paddingHorizontal = 16, paddingVertical = 16;
    QColor labelColor, hintColor;
    double radius = 8;
    BorderSide border, focusedBorder;
    std::optional<BorderSide> errorBorder;
};

// Starts with no background, foreground or border; a builder sets those it wants, and can copy one
// kind of button and reset a field to derive another.
struct ButtonStyle {
    std::optional<QColor> background, foreground;
    double paddingHorizontal = 16, paddingVertical = 8, radius = 8;
    double textSize = 14;
    int textWeight = 500;
    double minWidth = 0, minHeight = 0;
    double elevation = 0;
    std::optional<BorderSide> border;  // the unfocused border
    bool focusRing = false;            // a focused button shows the interaction theme's ring
};

// The focus overlay comes before the hover overlay, which matters when filling by position.
struct IconButtonStyle {
    QColor icon, focusOverlay, hoverOverlay, pressedOverlay;
    double minSize = 0;
    bool focusRing = false;
};

struct ChipStyle {
    QColor background;
    std::optional<QColor> disabled, selected;
    double padding = 8, radius = 8;
    std::optional<BorderSide> border;
    QColor label;
    std::optional<QColor> secondaryLabel;
};

struct DialogStyle {
    QColor background;
    double radius = 20;
    std::optional<BorderSide> border;
    QColor titleColor;
    double titleSize = 20;
    int titleWeight = 700;
};

struct NavigationRailStyle {
    QColor background, labelUnselected, labelSelected, iconUnselected, iconSelected, indicator;
    double labelSize = 12;
    int unselectedWeight = 500, selectedWeight = 600;
    double groupAlignment = -0.9;
    double indicatorRadius = 12;
    std::optional<BorderSide> indicatorBorder;
};

struct DividerStyle {
    QColor color;
    double thickness = 1;
};

struct ScrollbarStyle {
    double thickness = 8, radius = 4;
    QColor thumb;
    bool thumbAlwaysVisible = true;
};

struct AppBarStyle {
    QColor background = Qt::transparent;
    std::optional<QColor> foreground, iconColor;
    QColor titleColor;
    double titleSize = 20;
    int titleWeight = 600;
};

struct ComponentThemes {
    CardStyle card;
    InputStyle input;
    ButtonStyle filledButton, elevatedButton, outlinedButton, textButton;
    // The one control whose whole style may be absent; the others hold at least their defaults.
    std::optional<IconButtonStyle> iconButton;
    ChipStyle chip;
    DialogStyle dialog;
    NavigationRailStyle navigationRail;
    QColor drawerBackground;
    DividerStyle divider;
    ScrollbarStyle scrollbar;
    AppBarStyle appBar;
};

}  // namespace tolvane
