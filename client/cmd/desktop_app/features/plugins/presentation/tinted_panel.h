#pragma once

// A rounded box filled with a theme colour at an opacity, optionally bordered: the last-error box
// of an installed card and the quarantine strip of the model card.

#include "core/widgets/text/themed_text.h"

#include <QFrame>

namespace tolvane {

class TintedPanel : public QFrame {
public:
    TintedPanel(ColorFn fill, double opacity, double radius, ColorFn border = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorFn fill_;
    double opacity_;
    double radius_;
    ColorFn border_;
};

} // namespace tolvane
