#pragma once

// A rounded frame that takes the accent while files are dragged over its page: the accent
// container fill and a 2-px accent border; otherwise a 1-px divider border on the low surface
// (or no fill).

#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"

#include <QWidget>

namespace tolvane {

class HighlightFrame : public QWidget {
    Q_OBJECT
public:
    HighlightFrame(double radius, bool lowSurface, ChoiceTile::Accent accent = ChoiceTile::tertiary(),
                   QWidget* parent = nullptr);
    void setHighlighted(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    bool lowSurface_;
    ChoiceTile::Accent accent_;
    bool highlighted_ = false;
};

}  // namespace tolvane
