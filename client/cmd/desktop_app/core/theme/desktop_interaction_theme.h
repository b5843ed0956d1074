#pragma once

// Focus-ring settings of the desktop themes; only the AI-core family registers them, and a theme
// without them draws no focus ring.

#include <QColor>

#include <array>

namespace tolvane {

// The interaction states of a control that a border depends on.
enum class InteractionState { hovered = 1, focused = 2, pressed = 4, selected = 8, disabled = 16 };
using InteractionStates = unsigned;

struct BorderSide {
    QColor color = Qt::transparent;
    double width = 0;

    bool operator==(const BorderSide& other) const
    {
        return color.rgba() == other.color.rgba() && width == other.width;
    }
};

struct DesktopInteractionTheme {
    QColor focusColor, selectedFill, selectedOutline, mutedIcon;
    double hoverOpacity = 0, pressedOpacity = 0, focusWidth = 0, focusGap = 0;

    // The focus ring when the states include focused, else the unfocused side.
    BorderSide focusBorderFor(InteractionStates states,
                              const QColor& unfocusedColor = Qt::transparent,
                              double unfocusedWidth = 0) const;

    // The receiver itself when other is absent.
    DesktopInteractionTheme lerp(const DesktopInteractionTheme* other, double t) const;
    bool operator==(const DesktopInteractionTheme& other) const;
};

}  // namespace tolvane
