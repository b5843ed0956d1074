#pragma once

// The rounded, lightly filled frame of the connector page's cards.

#include "core/widgets/cards/low_surface_card_frame.h"

namespace tolvane {

class ConnectorCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 14;

    explicit ConnectorCard(QWidget* parent = nullptr);
};

} // namespace tolvane
