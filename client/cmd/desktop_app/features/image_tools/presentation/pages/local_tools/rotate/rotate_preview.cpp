#include "features/image_tools/presentation/pages/local_tools/rotate/rotate_preview.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QTransform>

namespace tolvane {

RotatePreview::RotatePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rotate_preview"));
    setMinimumHeight(240);
}

QImage RotatePreview::rendered(const QImage& image, int rotation, bool flipHorizontal, bool flipVertical)
{
    QImage out = rotation ? image.transformed(QTransform().rotate(rotation)) : image;
    if (flipHorizontal || flipVertical) {
        out = out.mirrored(flipHorizontal, flipVertical);
    }
    return out;
}

void RotatePreview::setImage(const QImage& image)
{
    image_ = editorPreviewOf(image);
    shown_ = rendered(image_, rotation_, flipHorizontal_, flipVertical_);
    update();
}

void RotatePreview::setTransform(int rotation, bool flipHorizontal, bool flipVertical)
{
    rotation_ = rotation;
    flipHorizontal_ = flipHorizontal;
    flipVertical_ = flipVertical;
    if (!image_.isNull()) {
        shown_ = rendered(image_, rotation_, flipHorizontal_, flipVertical_);
    }
    update();
}

void RotatePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), QColor(0, 0, 0, 222));
    if (shown_.isNull()) {
        painter.setPen(QPen(themeOf(this).colorScheme.primary, 3));
        const QRectF ring(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
        painter.drawArc(ring, 90 * 16, -270 * 16);
        return;
    }
    const QSizeF box = QSizeF(shown_.size()).scaled(QSizeF(size()) * 0.9, Qt::KeepAspectRatio);
    const QRectF target((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height());
    painter.drawImage(target, shown_);
}

}  // namespace tolvane
