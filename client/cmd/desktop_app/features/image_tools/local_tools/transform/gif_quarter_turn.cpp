/*
 * Turns and mirrors an indexed GIF by moving palette indices, with no change to colours. A map
 * built once from the screen size, the turn and the mirrors answers where any screen pixel lands,
 * and it also gives the size of the new screen. Each frame then has its rectangle and its indices
 * moved through that same map, so frames smaller than the screen keep their place relative to it.
 * The work is done on a copy, and one unusable frame abandons the whole result.
 */
#include "features/image_tools/local_tools/transform/gif_quarter_turn.h"

#include <QPoint>

#include <algorithm>

namespace tolvane {

namespace {

// Where a screen pixel goes: the turn on a width × height screen, then the mirrors on the turned one.
class ScreenMap {
public:
    // Folds any multiple of 90, negative ones included, into 0..3: -90 gives 270 / 90 = 3. Other
    // angles drop to the quarter below, so 100 acts as 90.
    ScreenMap(QSize screen, int rotation, bool flipHorizontal, bool flipVertical)
        : screen_(screen), quarter_(((rotation % 360) + 360) % 360 / 90), flipHorizontal_(flipHorizontal),
          flipVertical_(flipVertical)
    {
    }

    QSize turnedScreen() const { return quarter_ % 2 == 1 ? screen_.transposed() : screen_; }

    QPoint operator()(int x, int y) const
    {
        const int width = screen_.width();
        const int height = screen_.height();
        QPoint turned;
        switch (quarter_) {
        case 1:
            // On a 4 × 3 screen the top-left pixel (0, 0) goes to (2, 0), the top-right corner of
            // the 3 × 4 result.
            turned = {height - 1 - y, x};
            break;
        case 2:
            turned = {width - 1 - x, height - 1 - y};
            break;
        case 3:
            turned = {y, width - 1 - x};
            break;
        default:
            turned = {x, y};
            break;
        }
        // The mirrors work on the turned screen, so after an odd quarter they must measure against
        // the swapped sides.
        const QSize out = turnedScreen();
        if (flipHorizontal_) {
            turned.setX(out.width() - 1 - turned.x());
        }
        if (flipVertical_) {
            turned.setY(out.height() - 1 - turned.y());
        }
        return turned;
    }

private:
    QSize screen_;
    int quarter_;
    bool flipHorizontal_;
    bool flipVertical_;
};

}  // namespace

std::optional<IndexedGif> quarterTurned(const IndexedGif& gif, int rotation, bool flipHorizontal, bool flipVertical)
{
    const QRect screen(QPoint(0, 0), gif.screen);
    const ScreenMap map(gif.screen, rotation, flipHorizontal, flipVertical);
    IndexedGif turned = gif;
    turned.screen = map.turnedScreen();
    for (GifIndexedFrame& frame : turned.frames) {
        const QRect area = frame.area;
        // Checked before any index is read: the copy below trusts the area to lie on the screen
        // and the buffer to hold width × height indices. Surplus indices are ignored.
        if (area.isEmpty() || !screen.contains(area)
            || frame.indices.size() < qsizetype(area.width()) * area.height()) {
            return std::nullopt;
        }
        // QRect's right and bottom are the last pixels inside, so two opposite corners bound the
        // frame. A turn or mirror may swap their order, hence the min and max.
        const QPoint a = map(area.left(), area.top());
        const QPoint b = map(area.right(), area.bottom());
        const QRect moved(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        QByteArray indices(qsizetype(moved.width()) * moved.height(), '\0');
        const char* from = frame.indices.constData();
        char* to = indices.data();
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                // The map speaks in screen coordinates; subtracting the new top-left corner makes
                // them relative to the frame's own buffer.
                const QPoint at = map(area.left() + x, area.top() + y) - moved.topLeft();
                to[qsizetype(at.y()) * moved.width() + at.x()] = from[qsizetype(y) * area.width() + x];
            }
        }
        frame.area = moved;
        frame.indices = indices;
    }
    return turned;
}

}  // namespace tolvane
