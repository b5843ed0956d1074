/*
 * A scroll area without a frame or horizontal bar whose size hint follows its content's height, up
 * to maximumHeight(). A layout change in the content reaches it through an event filter and makes
 * it announce a new geometry.
 */
#include "core/widgets/fitting_scroll_area.h"

#include <QEvent>

namespace tolvane {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    content->installEventFilter(this);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content changed its layout: the height this area asks for changes with it.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    // QScrollArea filters its widget's events too, to keep its scroll bars in step, so it must
    // still see them.
    return QScrollArea::eventFilter(watched, event);
}

int FittingScrollArea::heightForWidth(int width) const
{
    const QWidget* content = widget();
    if (content == nullptr) {
        return 0;
    }
    // A negative height means the content has none for this width, and its size hint decides
    // instead.
    const int forWidth = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
    const int wanted = forWidth >= 0 ? forWidth : content->sizeHint().height();
    return qMin(maximumHeight(), wanted);
}

QSize FittingScrollArea::sizeHint() const
{
    const int width = viewport()->width() > 0 ? viewport()->width() : 400;
    return {width, heightForWidth(width)};
}

}  // namespace tolvane
