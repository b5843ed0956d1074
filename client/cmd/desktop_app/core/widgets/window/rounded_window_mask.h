#pragma once

// Rounds a top-level window (a popup) by its window mask rather than by a translucent
// background: on an X11 desktop without a compositor the transparent corners of a translucent
// window come out black, while a mask cuts them away on any desktop.
//
//   void MyPopup::resizeEvent(QResizeEvent* e) { QFrame::resizeEvent(e); applyRoundedMask(this, 12); }
//
// The mask's edge is not antialiased; paint the border inside it.

#include <QRegion>
#include <QSize>

class QWidget;

namespace tolvane {

// The rounded rectangle of `size` with corner `radius`, as a region of whole pixels.
QRegion roundedRegion(const QSize& size, double radius);
// Sets the widget's mask to its rounded rectangle; call it whenever the widget is resized.
void applyRoundedMask(QWidget* widget, double radius);

}  // namespace tolvane
