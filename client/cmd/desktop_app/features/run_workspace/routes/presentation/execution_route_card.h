#pragma once

#include "core/widgets/text/glyph_icon.h"

// The rounded, lightly filled frame of the section's status cards and receipt tiles, in the
// theme's colours.

#include "core/widgets/cards/low_surface_card_frame.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>

class QLabel;

namespace tolvane {

class ExecutionRouteCard : public LowSurfaceCardFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    explicit ExecutionRouteCard(QWidget* parent = nullptr);
};

// A symbol of the icon font by glyph name, in a colour of the theme.

}  // namespace tolvane
