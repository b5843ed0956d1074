#include "core/widgets/tool_page/tool_work_scroll.h"

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"

#include <QScrollBar>
#include <QTimer>

namespace tolvane {

ToolWorkScroll::ToolWorkScroll(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The column's controls are the Tab stops, the area only where the keyboard must scroll it.
    followContentForTabStop(this);
    auto* body = new QWidget;
    host_ = columnLayout(body, {0, 0, 0, 0}, 0);
    setWidget(body);
    // A new column reaches its height over a few turns of the event loop (shown, laid out, its
    // wrapped texts settled); each step changes the scroll range.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { revealPending(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { reveal_.clear(); });
}

void ToolWorkScroll::setColumn(QWidget* column, QWidget* reveal)
{
    clearLayout(host_);
    host_->addWidget(column);
    host_->addStretch(1);
    // A widget that joins a window joins its focus chain at the end: a column made anew would be
    // reached after everything built with the page (its settings, its start button).
    placeTabStopsWhereHeld(column);
    reveal_ = reveal;
    if (reveal) {
        QTimer::singleShot(0, this, [this] { revealPending(); });
    }
}

void ToolWorkScroll::reveal(QWidget* section)
{
    reveal_ = section;
    if (section) {
        QTimer::singleShot(0, this, [this] { revealPending(); });
    }
}

void ToolWorkScroll::revealPending()
{
    if (reveal_ && reveal_->isVisibleTo(this)) {
        ensureWidgetVisible(reveal_, 0, 0);
    }
}

}  // namespace tolvane
