#pragma once

// A frameless scroll area that takes the rest of a layout, holding a column:
//
//   list_ = addScrollingColumn(outer, 8, {16, 12, 16, 16});
//   list_->addWidget(row);
//
// or, where the page sets its content itself, the bare scroll area the pages share:
//
//   auto* scroll = framelessScrollArea();
//   scroll->setWidget(content);      // or, at once: framelessScrollAreaOf(content)

#include "core/widgets/layout/scroll_tab_stop.h"

#include <QFrame>
#include <QMargins>
#include <QScrollArea>

class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace tolvane {

// A scroll area without a frame whose content follows its size. It is a Tab stop only while the
// keyboard needs it to scroll (scroll_tab_stop.h), never between two controls of its content.
inline QScrollArea* framelessScrollArea(QWidget* parent = nullptr)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    followContentForTabStop(scroll);
    return scroll;
}

// The same area, holding `content`.
inline QScrollArea* framelessScrollAreaOf(QWidget* content)
{
    QScrollArea* scroll = framelessScrollArea();
    scroll->setWidget(content);
    return scroll;
}

// Returns the column inside the scroll area.
QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins = {});

// A part whose height follows its width is narrower beside its scroll area's bar, and so may be
// shorter there. At the edge of overflowing (the area's content taller than the view at the whole
// width, not at the width the bar leaves) the lesser height would take the bar away, the part
// would widen and ask for the greater one again, and so on without end. There, while the bar
// stands, the part asks for the height it has at the whole width, so the bar stays; elsewhere 0:
//
//   setMinimumHeight(std::max(heightForWidth(width()), heightWhileItsBarStands(*this)));
int heightWhileItsBarStands(const QWidget& part);

} // namespace tolvane
