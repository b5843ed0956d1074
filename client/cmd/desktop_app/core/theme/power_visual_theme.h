#pragma once

// Colours of the credit (power) indicator: one glass layer per indicator state.

#include "core/theme/field_lerp.h"

#include <QColor>

#include <array>

namespace tolvane {

// Declaration order selects the layer.
enum class PowerVisualState { normal, increasing, decreasing, medium, low, loading, error, disabled };
constexpr std::size_t powerVisualStateCount = 8;

struct PowerVisualLayer : ColorExtension<PowerVisualLayer, 5> {
    QColor background;  // translucent glass fill
    QColor border;
    QColor foreground;  // text on the glass
    QColor accent;      // icon colour; 14 % of it tints the icon's chip
    QColor glow;        // outer glow

    static const std::array<QColor PowerVisualLayer::*, 5>& fields();
};

struct PowerVisualTheme {
    std::array<PowerVisualLayer, powerVisualStateCount> layers;

    const PowerVisualLayer& layerFor(PowerVisualState state) const
    {
        return layers[static_cast<std::size_t>(state)];
    }

    static const PowerVisualTheme& darkFallback();
    static const PowerVisualTheme& lightFallback();

    // The receiver itself when other is absent.
    PowerVisualTheme lerp(const PowerVisualTheme* other, double t) const;
    bool operator==(const PowerVisualTheme& other) const { return layers == other.layers; }
};

}  // namespace tolvane
