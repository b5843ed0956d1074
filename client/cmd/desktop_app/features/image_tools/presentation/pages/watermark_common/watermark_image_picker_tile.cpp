/*
 * Paints the watermark picture choice as one of three states: a prompt, the fitted picture or a
 * check mark. Clicks and keys only call the pick callback; the tile changes when its owner hands
 * the result to setPath. That call starts the picture's load on a worker, and painting reads only
 * the stored path and picture.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_image_picker_tile.h"

#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/image_codec/raster/raster_image.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

WatermarkImagePickerTile::WatermarkImagePickerTile(QString prompt, bool showsPicture, std::function<void()> onPick,
                                                   QWidget* parent)
    : QWidget(parent), prompt_(std::move(prompt)), showsPicture_(showsPicture), onPick_(std::move(onPick))
{
    setObjectName(QStringLiteral("watermark_image_picker"));
    setAccessibleName(prompt_);
    setCursor(Qt::PointingHandCursor);
    // Picked from the keyboard as by a click.
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The minimum outweighs the 16:9 ratio on a narrow tile: 320 wide asks for 180 high, but 160
    // wide would give 90 and gets 110.
    setMinimumHeight(110);
}

void WatermarkImagePickerTile::setPath(const std::optional<QString>& path)
{
    // Repeated syncs with the same path stop here, so they neither reload the file nor make the
    // picture flicker.
    if (path == path_) {
        return;
    }
    path_ = path;
    // The old picture goes at once, so the check mark stands in until the new one is read, never
    // the previous file's picture.
    picture_ = QImage();
    update();
    if (path && showsPicture_) {
        const QString file = *path;
        launchGuarded(this, runOnWorker([file] {
            return readBoundedPicture(file, kPreviewAllocationLimitMb, PictureFormatBy::nameThenContent);
        }), [this, file](QImage image) {
            // Loads can finish out of order or after the path was cleared. With A chosen and then
            // B, a late image of A no longer matches path_ and is dropped.
            if (path_ == file) {
                picture_ = std::move(image);
                update();
            }
        });
    }
}

void WatermarkImagePickerTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile and released outside picks nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPick_) {
        onPick_();
    }
}

void WatermarkImagePickerTile::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Auto-repeat is left out so that a held key asks for a picture once.
    if (onPick_ && !event->isAutoRepeat() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        onPick_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WatermarkImagePickerTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintRoundedBox(painter, box, 12, theme.colorScheme.surfaceContainerLow, BorderSide{dividerColor(theme), 2});
    if (!path_) {
        const QPixmap icon = glyphPixmap(QStringLiteral("add_photo_alternate"), 36, theme.colorScheme.onSurfaceVariant,
                                         devicePixelRatioF());
        // The 36 px icon spans from 30 above the centre to 6 below it, and the prompt starts 10
        // below.
        painter.drawPixmap(QPointF(box.center().x() - 18, box.center().y() - 30), icon);
        painter.setPen(theme.colorScheme.onSurfaceVariant);
        painter.drawText(QRectF(box.left() + 8, box.center().y() + 10, box.width() - 16, 40),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, prompt_);
        return;
    }
    if (showsPicture_ && !picture_.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(box, 12, 12);
        painter.setClipPath(clip);
        // A 400 × 400 picture in a 318 × 178 box becomes 178 × 178, centred with empty sides.
        const QSizeF fitted = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), picture_);
        return;
    }
    // Reached with a path set when the tile does not show pictures, or while its picture is still
    // null.
    const QPixmap check = glyphPixmap(QStringLiteral("check_circle"), 48, statusVisual(this).success, devicePixelRatioF());
    painter.drawPixmap(box.center() - QPointF(24, 24), check);
}

}  // namespace tolvane
