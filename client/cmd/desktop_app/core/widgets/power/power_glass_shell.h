#pragma once

// The frosted-glass container of the credit indicator: fill, border and glow from the power
// theme's layer for its state. Changes of state move the decoration over 220 ms (instantly under
// reduced motion); in the disabled state taps are ignored.

#include "core/theme/power_visual_theme.h"
#include "core/widgets/theme/media_settings.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tolvane {

class DesktopFocusOutline;

class PowerGlassShell : public QWidget {
    Q_OBJECT

public:
    static constexpr double radius = 12;
    static constexpr int transitionMs = 220;

    PowerGlassShell(PowerVisualState state, QWidget* child, std::function<void()> onTap,
                    QWidget* parent = nullptr);

    PowerVisualState state() const { return state_; }
    void setState(PowerVisualState state);
    void setMediaSettings(MediaSettings settings);
    // The layer drawn now (between two states while the decoration moves).
    PowerVisualLayer shownLayer() const;
    QVariantAnimation& transition() { return transition_; }
    QWidget* surface() const { return surface_; }
    // Runs the tap handler unless disabled.
    void tap();

private:
    PowerVisualState state_;
    PowerVisualState fromState_;
    MediaSettings media_;
    std::function<void()> onTap_;
    QWidget* surface_;
    QVariantAnimation transition_;
};

}  // namespace tolvane
