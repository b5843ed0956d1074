#include "core/widgets/feedback/snack_bar_clearance.h"

#include <QList>
#include <QWidget>

#include <algorithm>

namespace tolvane {

namespace {

constexpr const char* kKeepsSnackBarsAbove = "tolvane_keeps_snack_bars_above";
// Between the raised bar and the widget it clears.
constexpr double kGap = 8;

}  // namespace

void keepSnackBarsAbove(QWidget* widget)
{
    widget->setProperty(kKeepsSnackBarsAbove, true);
}

double snackBarBottomClearing(const QWidget* host, double bottom, double barHeight)
{
    if (host == nullptr) {
        return bottom;
    }
    // The host may be a layer over the window's content: the marked widgets are anywhere in the
    // window, measured in the host's place.
    const QWidget* window = host->window();
    const double hostTop = host->mapTo(window, QPoint(0, 0)).y();
    const double height = host->height();
    struct Span {
        double top, below;
    };
    QList<Span> marked;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->property(kKeepsSnackBarsAbove).toBool() && widget->isVisible()) {
            const double top = widget->mapTo(window, QPoint(0, 0)).y() - hostTop;
            if (top >= 0) {  // one reaching above the host is no edge to stand on
                marked.append({top, top + widget->height()});
            }
        }
    }
    // Rising above one may bring the bar onto another just above it (a result card over the
    // start button): again until it overlaps none.
    double cleared = bottom;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Span& span : marked) {
            // The bar spans [height - cleared - barHeight, height - cleared] in the host.
            if (height - cleared > span.top && height - cleared - barHeight < span.below) {
                cleared = height - span.top + kGap;
                moved = true;
            }
        }
    }
    // Where clearing them would lift the bar out of the host, it keeps its place.
    return height - cleared - barHeight >= 0 ? cleared : bottom;
}

}  // namespace tolvane
