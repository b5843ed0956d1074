#pragma once

// The rounded, lightly filled frame of one entry of the hook lists, in the theme's colours.

#include "core/widgets/cards/low_surface_card_frame.h"

class QHBoxLayout;

namespace tolvane {

class LifecycleHookCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    // A row: a leading glyph, a title over a subtitle, and an optional trailing widget.
    LifecycleHookCard(const QString& glyph, const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
        QWidget* parent = nullptr);
};

} // namespace tolvane
