#pragma once

// A frameless scroll area that takes the rest of a layout, holding a column:
//
//   list_ = addScrollingColumn(outer, 8, {16, 12, 16, 16});
//   list_->addWidget(row);
//
// or, where the page sets its content itself, the bare scroll area the pages share:
//
//   auto* scroll = framelessScrollArea();
//   scroll->setWidget(content);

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

// Returns the column inside the scroll area.
QVBoxLayout* addScrollingColumn(QBoxLayout* layout, int spacing, const QMargins& margins = {});

} // namespace tolvane
