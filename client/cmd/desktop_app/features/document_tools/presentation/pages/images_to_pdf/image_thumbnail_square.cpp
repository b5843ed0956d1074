#include "features/document_tools/presentation/pages/images_to_pdf/image_thumbnail_square.h"

#include "core/picture/held_apart.h"
#include "core/picture/picture_decoders.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kRadius = 8;

// The side in the device pixels of the finest screen the square may be shown on: a list of
// thousands holds one such copy a card, so none is larger than it is drawn.
int decodedSide(int side)
{
    const qreal finest = qGuiApp != nullptr ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    return int(std::ceil(side * finest));
}

QImage decodeSquare(const QString& path, int side)
{
    return readShownPicture(path, {.box = QSize(side, side), .fit = PictureFit::fill});
}

}  // namespace

ImageThumbnailSquare::ImageThumbnailSquare(const QString& path, int side, QWidget* card)
    : QObject(card), PaintedPart(card, QSize(side, side)), side_(side)
{
    // Decoded on the few threads kept for pictures, and not at all for a card gone by then (a long
    // list cleared): spread over the shared pool, a list's decodes left scratch in every arena.
    launchGuarded(this, runOnWorker(pictureDecoders(), [path, side = decodedSide(side), wanted = std::weak_ptr<const int>(wanted_)] {
                      return wanted.expired() ? QImage() : decodeSquare(path, side);
                  }),
                  [this](const QImage& image) {
                      // Held from the UI thread: the decoder's copy goes back to its own arena now.
                      image_ = heldHere(image);
                      host()->update(geometry());
                  });
}

void ImageThumbnailSquare::paintInside(QPainter& painter) const
{
    const auto& scheme = themeOf(host()).colorScheme;
    const QRectF square(0, 0, side_, side_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(square, kRadius, kRadius);
    painter.fillPath(clip, scheme.surfaceContainerHigh);
    if (image_.isNull()) {
        const int glyph = side_ / 2;
        painter.drawPixmap(QPointF((side_ - glyph) / 2.0, (side_ - glyph) / 2.0),
                           glyphPixmap(QStringLiteral("image"), glyph, scheme.onSurfaceVariant, host()->devicePixelRatioF()));
        return;
    }
    painter.setClipPath(clip, Qt::IntersectClip);
    const QSizeF scaled = QSizeF(image_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF((side_ - scaled.width()) / 2, (side_ - scaled.height()) / 2, scaled.width(),
                             scaled.height()),
                      image_);
}

}  // namespace tolvane
