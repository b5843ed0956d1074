/*
 * Decodes a picture file on a worker and paints it cropped to fill the widget, with a glyph
 * standing in while there is no image. The constructor starts the decode, whose continuation
 * stores the image and the failure flag together and asks for a repaint; paintEvent() then chooses
 * between picture and glyph.
 */
#include "features/convert/presentation/format_detection/detection_thumbnail.h"

#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/glyph_icon.h"

#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kIconSize = 48;

} // namespace

QImage decodeThumbnailAtWidth(const QString& path, int width)
{
    return readShownPicture(path, {.box = {width, width * 2}, .fit = PictureFit::atWidth});
}

QRectF DetectionThumbnail::coverSource(QSizeF size, QSizeF target)
{
    // An empty side would mean a division by zero below.
    if (size.isEmpty() || target.isEmpty())
        return QRectF(QPointF(0, 0), size);
    // The larger ratio makes both sides reach the target: an image of 200 by 400 for a target of
    // 100 by 100 gives a scale of 0.5 and a source of 200 by 200 that starts at y 100.
    const double scale = std::max(target.width() / size.width(), target.height() / size.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return QRectF(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown);
}

DetectionThumbnail::DetectionThumbnail(const QString& path, QString glyph, ColorFn colour, QWidget* parent)
    : QWidget(parent), glyph_(std::move(glyph)), colour_(std::move(colour))
{
    setObjectName(QStringLiteral("convert_lite_detection_thumbnail"));
    launchGuarded(this, runOnWorker([path] { return decodeThumbnailAtWidth(path, kDecodeWidth); }),
        [this](QImage image) {
            failed_ = image.isNull();
            image_ = std::move(image);
            update();
        });
}

void DetectionThumbnail::setGlyph(QString glyph, ColorFn colour)
{
    glyph_ = std::move(glyph);
    colour_ = std::move(colour);
    update();
}

void DetectionThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        const QPixmap icon = glyphPixmap(glyph_, kIconSize, colour_(themeOf(this)), devicePixelRatioF());
        painter.drawPixmap(QRectF(rect()).center() - QPointF(kIconSize / 2, kIconSize / 2), icon);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image_, coverSource(image_.size(), size()));
}

} // namespace tolvane
