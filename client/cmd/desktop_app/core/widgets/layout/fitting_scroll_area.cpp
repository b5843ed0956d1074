#include "core/widgets/layout/fitting_scroll_area.h"

#include "core/widgets/layout/scroll_tab_stop.h"

#include <QEvent>
#include <QScrollBar>

namespace tolvane {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    // A Tab stop only while its content overflows and holds no control (the rule every layout
    // scroll area follows).
    followContentForTabStop(this);
    content->installEventFilter(this);
    // A child shown inside the content lays the content out at once, without a request of the
    // content's own: its changed hint then reaches the viewport as a layout request.
    viewport()->installEventFilter(this);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content changed its layout: the height this area asks for changes with it.
    if ((watched == widget() || watched == viewport()) && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        syncScrollBar();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FittingScrollArea::resizeEvent(QResizeEvent* event)
{
    syncScrollBar();
    QScrollArea::resizeEvent(event);
}

// Given all the height its content takes at the full width, the area shows no bar. Left to
// itself, a bar shown while the area was lower would stay: the content it narrows wraps taller
// than the height the area was given, and a line stays cut at the bottom edge.
void FittingScrollArea::syncScrollBar()
{
    const bool fits = widget() != nullptr && height() >= contentHeightForWidth(width());
    const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
}

int FittingScrollArea::contentHeightForWidth(int width) const
{
    const QWidget* content = widget();
    if (content == nullptr) {
        return 0;
    }
    const int forWidth = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
    return forWidth >= 0 ? forWidth : content->sizeHint().height();
}

int FittingScrollArea::heightForWidth(int width) const
{
    return qMin(maximumHeight(), contentHeightForWidth(width));
}

// An area that asked for the width it has now could never get narrower again: the minimum width
// is what the content needs.
QSize FittingScrollArea::minimumSizeHint() const
{
    const QWidget* content = widget();
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    const int width = (content != nullptr ? content->minimumSizeHint().width() : 0) + bar + 2 * frameWidth();
    return {width, sizeHint().height()};
}

QSize FittingScrollArea::sizeHint() const
{
    const int width = viewport()->width() > 0 ? viewport()->width() : 400;
    return {width, heightForWidth(width)};
}

}  // namespace tolvane
