/*
 * Draws a picture fitted into the widget with the current watermark over it. The picture and the
 * watermark picture are each read on a worker at a reduced size; an answer is kept only while it
 * is still wanted, and then asks for a repaint. Painting starts no read and works from the stored
 * state: the picture or its placeholder settles the box, the margins and the anchor are measured
 * from that box, and the text, the mark or a hint comes last.
 */
#include "features/image_tools/presentation/pages/image_watermark/watermark_preview.h"

#include "features/image_tools/services/watermark/tiled_watermark_painter.h"
#include "features/image_tools/services/watermark/watermark_layout.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr int kPreviewSide = 1600;

QImage readPreview(const QString& path)
{
    return readShownPicture(path, {.box = {kPreviewSide, kPreviewSide}});
}

// Shares out the room left over on each axis. In an area 100 wide, a size of 20 starts at 0 for
// −1, at 40 for 0 and at 80 for 1. A size of 140 centred starts at −20, so it spills evenly on
// both sides.
QPointF placeIn(const QRectF& area, const QSizeF& size, const QPointF& alignment)
{
    // Alignment −1..1 on each axis, as the layout's anchors.
    const double x = area.left() + (area.width() - size.width()) * (alignment.x() + 1) / 2;
    const double y = area.top() + (area.height() - size.height()) * (alignment.y() + 1) / 2;
    return {x, y};
}

}  // namespace

WatermarkPreview::WatermarkPreview(QString imagePath, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("watermark_preview"));
    setMinimumSize(240, 160);
    setImagePath(imagePath);
}

void WatermarkPreview::setImagePath(const QString& imagePath)
{
    // The count lets the constructor's first call through even when its path equals the initial
    // imagePath_.
    if (imagePath == imagePath_ && reads_ > 0) {
        return;
    }
    imagePath_ = imagePath;
    // Each read keeps its own number. If read 2 starts before read 1 answers, the callback finds 1
    // against 2 and drops the old picture.
    const int read = ++reads_;
    if (loaded_) {
        image_ = QImage();
        failed_ = false;
        loaded_ = false;
        update();
    }
    const QString path = imagePath_;
    launchGuarded(this, runOnWorker([path] { return readPreview(path); }), [this, read](QImage image) {
        if (read != reads_) {
            return;
        }
        image_ = std::move(image);
        failed_ = image_.isNull();
        loaded_ = true;
        update();
    });
}

void WatermarkPreview::setSettings(const WatermarkSettings& settings)
{
    settings_ = settings;
    // Only a new path reads the mark again; a change of opacity, scale or text just repaints.
    if (settings.watermarkImagePath != markPath_) {
        loadMark(settings.watermarkImagePath);
    }
    update();
}

void WatermarkPreview::loadMark(const std::optional<QString>& path)
{
    markPath_ = path;
    mark_ = QImage();
    markFailed_ = false;
    if (!path) {
        return;
    }
    const QString file = *path;
    launchGuarded(this, runOnWorker([file] { return readPreview(file); }), [this, file](QImage image) {
        // Matched by path, not by number: after going from A to B and back to A, either read of A
        // may land, since both are of the same file.
        if (markPath_ == file) {
            mark_ = std::move(image);
            markFailed_ = mark_.isNull();
            update();
        }
    });
}

void WatermarkPreview::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF box;
    if (failed_ || !loaded_) {
        // A widget of 320 × 320 gets a placeholder of 320 × 180, starting 70 down.
        const QSizeF placeholder = QSizeF(16, 9).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        box = QRectF(QPointF((width() - placeholder.width()) / 2, (height() - placeholder.height()) / 2), placeholder);
        painter.fillRect(box, theme.colorScheme.surfaceContainerLow);
        if (failed_) {
            painter.drawPixmap(box.center() - QPointF(32, 32), glyphPixmap(QStringLiteral("broken_image"), 64,
                                                                           theme.colorScheme.onSurfaceVariant, devicePixelRatioF()));
        }
        // While the read is going, nothing is drawn over the placeholder. After a failed read
        // painting goes on, so the watermark still shows its settings there.
        if (!loaded_) {
            return;
        }
    } else {
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        box = QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(box, image_);
    }
    // Keeps text or a mark larger than the picture from spilling into the empty bands around it.
    painter.setClipRect(box);
    const QPointF alignment = positionToAlignment(settings_.positionKey);
    const QRectF inset = box.adjusted(settings_.marginX, settings_.marginY, -settings_.marginX, -settings_.marginY);
    if (settings_.type == QLatin1String("text")) {
        QColor colour = settings_.color;
        colour.setAlphaF(std::clamp(settings_.opacity, 0.0, 1.0));
        if (settings_.positionKey == QLatin1String("tile")) {
            // The tile painter is given a size but no position, so the origin moves to the box
            // corner. The clip set above stays where it was.
            painter.translate(box.topLeft());
            TiledWatermarkPainter(settings_.text, settings_.fontSize, colour).paint(painter, box.size());
            return;
        }
        QFont font = painter.font();
        // A pixel size must be above 0, and the cast cuts 0.6 down to 0.
        font.setPixelSize(std::max(1, int(settings_.fontSize)));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const QSizeF text(painter.fontMetrics().horizontalAdvance(settings_.text), painter.fontMetrics().height());
        const QPointF at = placeIn(inset, text, alignment);
        if (settings_.shadow) {
            painter.setPen(QColor(0, 0, 0, 128));
            // drawText takes the baseline, so the ascent is added to the top edge: top 50 with
            // ascent 15 draws at 65, the shadow at 66. The shadow goes first so that the text
            // covers it.
            painter.drawText(at + QPointF(1, 1 + painter.fontMetrics().ascent()), settings_.text);
        }
        painter.setPen(colour);
        painter.drawText(at + QPointF(0, painter.fontMetrics().ascent()), settings_.text);
        return;
    }
    if (!settings_.watermarkImagePath) {
        QColor faded(255, 255, 255, 128);
        painter.drawPixmap(box.center() - QPointF(24, 40), glyphPixmap(QStringLiteral("add_photo_alternate"), 48, faded,
                                                                      devicePixelRatioF()));
        painter.setPen(faded);
        painter.drawText(QRectF(box.left(), box.center().y() + 12, box.width(), 24), Qt::AlignHCenter,
                         t("image_tools.watermark.select_watermark_image", "请选择水印图片"));
        return;
    }
    const double targetWidth = std::max(1.0, box.width() * settings_.scale);
    if (markFailed_ || mark_.isNull()) {
        const QSizeF small(48, 48);
        const QPointF at = placeIn(inset, small, alignment);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(at, small), 8, 8);
        painter.drawPixmap(at + QPointF(12, 12), glyphPixmap(QStringLiteral("broken_image"), 24, Qt::gray, devicePixelRatioF()));
        return;
    }
    // Keeps the mark's proportions: in a box 800 wide at scale 0.25, a mark of 400 × 200 is drawn
    // 200 × 100.
    const QSizeF markSize(targetWidth, targetWidth * mark_.height() / std::max(1, mark_.width()));
    // The preview shows one mark even for "tile".
    const QPointF at = settings_.positionKey == QLatin1String("tile") ? placeIn(inset, markSize, {0, 0})
                                                                      : placeIn(inset, markSize, alignment);
    // Set this late so that the hint and the broken-image tile above ignore the chosen opacity.
    painter.setOpacity(std::clamp(settings_.opacity, 0.0, 1.0));
    painter.drawImage(QRectF(at, markSize), mark_);
}

}  // namespace tolvane
