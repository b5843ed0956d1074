#pragma once

// The records of a GIF walked without decoding a pixel: the logical screen and every frame's
// rectangle. Readers ask it first, so that a file which would need more memory than it may is
// refused before anything is allocated for it.
//
//   const std::optional<GifLayout> layout = scanGifLayout(bytes);   // absent: no GIF header
//   if (layout && layout->frames.size() * canvasBytes > budget) ...  // refuse

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

namespace tolvane {

struct GifLayout {
    QSize screen;         // as the header declares it (may be 0 × 0)
    QList<QRect> frames;  // each image descriptor's rectangle, in file order
    bool complete = false;  // the walk reached the trailer; false after a malformed or cut record

    // The size of the picture a decoder composes the frames on: the screen, or where the header
    // leaves it empty, the largest frame.
    QSize canvas() const;
};

std::optional<GifLayout> scanGifLayout(const QByteArray& bytes);

}  // namespace tolvane
