/*
 * Shows the picture turned and mirrored: setTransform stores the values and calls reshow(), and
 * shownFrom() applies them to the image it is handed.
 */
#include "features/image_tools/presentation/pages/local_tools/rotate/rotate_preview.h"

#include <QTransform>

namespace tolvane {

RotatePreview::RotatePreview(QWidget* parent)
    : OneImagePreview({.key = QStringLiteral("image_rotate_preview"), .minimumHeight = 240}, parent)
{
}

QImage RotatePreview::rendered(const QImage& image, int rotation, bool flipHorizontal, bool flipVertical)
{
    // The turn must come before the mirrors. Swapping them changes the result at 90° and 270°,
    // where a left-right mirror made first ends up as a top-bottom one.
    QImage out = rotation ? image.transformed(QTransform().rotate(rotation)) : image;
    if (flipHorizontal || flipVertical) {
        out = out.mirrored(flipHorizontal, flipVertical);
    }
    return out;
}

void RotatePreview::setTransform(int rotation, bool flipHorizontal, bool flipVertical)
{
    rotation_ = rotation;
    flipHorizontal_ = flipHorizontal;
    flipVertical_ = flipVertical;
    reshow();
}

QImage RotatePreview::shownFrom(const QImage& image) const
{
    return rendered(image, rotation_, flipHorizontal_, flipVertical_);
}

}  // namespace tolvane
