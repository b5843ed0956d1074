/*
 * Turns a width into a claimed height by storing the subclass's heightForWidth() answer as the
 * minimum on each resize.
 */
#include "features/video/presentation/widgets/height_for_width_box.h"

#include <QResizeEvent>

namespace tolvane {

HeightForWidthBox::HeightForWidthBox(int hintWidth, QWidget* parent) : QWidget(parent), hintWidth_(hintWidth)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize HeightForWidthBox::sizeHint() const
{
    return {hintWidth_, heightForWidth(hintWidth_)};
}

void HeightForWidthBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    claimHeight();
}

void HeightForWidthBox::claimHeight()
{
    const int wanted = heightForWidth(width());
    // With width * 9 / 16, 320 wide claims 180; setting it only on a change spares needless layout
    // work.
    if (minimumHeight() != wanted) {
        setMinimumHeight(wanted);
    }
    updateGeometry();
}

}  // namespace tolvane
