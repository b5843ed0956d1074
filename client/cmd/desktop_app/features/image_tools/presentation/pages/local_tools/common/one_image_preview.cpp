/*
 * Paints an editor's picture in fixed layers: ground, then picture or ring, then whatever a
 * subclass draws over it. setImage() keeps a bounded copy, reshow() derives the drawn picture from
 * it through shownFrom(), and the box is worked out anew on each paint, so a resize needs no extra
 * step.
 */
#include "features/image_tools/presentation/pages/local_tools/common/one_image_preview.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

namespace {

const QColor kGround(0, 0, 0, 222);
constexpr double kRingSide = 32;

}  // namespace

OneImagePreview::OneImagePreview(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look))
{
    setObjectName(look_.key);
    setMinimumHeight(look_.minimumHeight);
}

void OneImagePreview::setImage(const QImage& image)
{
    image_ = editorPreviewOf(image);
    reshow();
}

void OneImagePreview::reshow()
{
    if (!image_.isNull()) {
        shown_ = shownFrom(image_);
    }
    update();
}

QRectF OneImagePreview::pictureBox() const
{
    const QSizeF picture = pictureSize();
    const QRectF space = QRectF(rect()).marginsRemoved(look_.inset);
    if (picture.isEmpty() || !space.isValid()) {
        return {};
    }
    // A 400x200 picture in a 300x300 space with share 0.9 is fitted to 270x270, giving 270x135 at
    // offset (15, 82.5). Small pictures are scaled up the same way.
    const QSizeF box = picture.scaled(space.size() * look_.share, Qt::KeepAspectRatio);
    return {space.x() + (space.width() - box.width()) / 2, space.y() + (space.height() - box.height()) / 2, box.width(),
            box.height()};
}

void OneImagePreview::paintGround(QPainter& painter)
{
    painter.fillRect(rect(), kGround);
}

void OneImagePreview::paintMissing(QPainter& painter, const QRectF&)
{
    painter.setPen(QPen(themeOf(this).colorScheme.primary, 3));
    const QRectF ring(width() / 2.0 - kRingSide / 2, height() / 2.0 - kRingSide / 2, kRingSide, kRingSide);
    // Angles are in sixteenths of a degree: from twelve o'clock, clockwise through three quarters,
    // to nine o'clock.
    painter.drawArc(ring, 90 * 16, -270 * 16);
}

void OneImagePreview::paintPicture(QPainter& painter, const QRectF& box)
{
    painter.drawImage(box, shown_);
}

void OneImagePreview::paintOver(QPainter&, const QRectF&)
{
}

void OneImagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintGround(painter);
    const QRectF box = pictureBox();
    if (shown_.isNull() || box.isEmpty()) {
        paintMissing(painter, box);
    } else {
        paintPicture(painter, box);
    }
    // Runs without a picture too, so an override must cope with an empty box.
    paintOver(painter, box);
}

}  // namespace tolvane
