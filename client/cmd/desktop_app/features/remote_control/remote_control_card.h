#pragma once

// The rounded, lightly filled frame of the remote-control page's cards.

#include "core/widgets/cards/low_surface_card_frame.h"

namespace tolvane {

class RemoteControlCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 14;

    explicit RemoteControlCard(QWidget* parent = nullptr);
};

} // namespace tolvane
