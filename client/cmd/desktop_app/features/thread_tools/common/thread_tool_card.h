#pragma once

// The rounded, lightly filled frame that holds one entry of a thread tool's list (a checkpoint,
// a memory), drawn in the theme's colours.

#include "core/widgets/cards/low_surface_card_frame.h"

namespace tolvane {

class ThreadToolCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    explicit ThreadToolCard(QWidget* parent = nullptr);
};

} // namespace tolvane
