#include "features/document_tools/presentation/pages/images_to_pdf/image_thumbnail_square.h"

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

ImageThumbnailSquare::ImageThumbnailSquare(const QString& path, int side, QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    launchGuarded(this, runOnWorker([path, side = decodedSide(side)] { return decodeSquare(path, side); }), [this](QImage image) {
        image_ = std::move(image);
        update();
    });
}

void ImageThumbnailSquare::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(clip, scheme.surfaceContainerHigh);
    if (image_.isNull()) {
        const int glyph = width() / 2;
        painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0),
                           glyphPixmap(QStringLiteral("image"), glyph, scheme.onSurfaceVariant, devicePixelRatioF()));
        return;
    }
    painter.setClipPath(clip);
    const QSizeF scaled = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                             scaled.height()),
                      image_);
}

}  // namespace tolvane
