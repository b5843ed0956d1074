/*
 * Shows one image tile from a set of params and a picture decoded on a worker thread. New params
 * replace the old ones whole and repaint the tile; a changed path also drops the picture and
 * starts another decode, whose result is kept only if the tile still has that path. Painting runs
 * from the card up through picture, badges and text. The visibility test and rectangle of the
 * remove button serve both the painting and the mouse handling, so the two have to keep using the
 * same ones.
 */
#include "features/image_tools/presentation/widgets/image_grid_preview.h"

#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/labels/format_utils.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

// The decode aims to cover a square of this side; paintEvent then scales the result to the tile's
// actual size.
constexpr int kThumbnailSide = 320;

// On a worker: even telling a file from a folder may wait on a slow or sleeping disk.
QImage decodeThumbnail(const QString& path)
{
    // A folder or a missing path gives a null image, which paintEvent shows as the placeholder
    // glyph.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    return readShownPicture(path, {.box = {kThumbnailSide, kThumbnailSide}, .fit = PictureFit::cover});
}

}  // namespace

QString ImageGridPreview::formatSize(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

int ImageGridPreview::savingPercent(qint64 size, std::optional<qint64> resultSize)
{
    // Keeps an empty file from dividing by zero below.
    if (size == 0) {
        return 0;
    }
    // The fraction is cut, not rounded: 1000 bytes down to 333 saves 66.7 and gives 66. A missing
    // result counts as 0 bytes and would give 100, so paintEvent shows the badge only when a
    // result is there.
    return int(std::trunc(double(size - resultSize.value_or(0)) / double(size) * 100.0));
}

ImageGridPreview::ImageGridPreview(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("image_grid_preview"));
    setMinimumSize(140, 160);
    loadThumbnail();
}

void ImageGridPreview::loadThumbnail()
{
    // The worker gets its own copy, since setParams may replace params_ while the decode runs. The
    // same copy tells later whether the result still belongs here.
    const QString path = params_.path;
    launchGuarded(this, runOnWorker([path] { return decodeThumbnail(path); }), [this, path](QImage image) {
        if (path == params_.path) {  // a thumbnail of a path the tile has since left is dropped
            thumbnail_ = std::move(image);
            update();
        }
    });
}

void ImageGridPreview::setParams(Params params)
{
    // Has to be compared before the move, which overwrites the old path.
    const bool otherFile = params.path != params_.path;
    params_ = std::move(params);
    if (otherFile) {
        // Without this the previous file's picture would stay under the new name until the decode
        // ends.
        thumbnail_ = QImage();
        loadThumbnail();
    }
    update();
}

QString ImageGridPreview::savingBadgeText() const
{
    // The whole percentage is passed on as a fraction, so 66 goes in as 0.66.
    return QLatin1Char('-') + formatPercent(savingPercent(params_.size, params_.resultSize) / 100.0);
}

bool ImageGridPreview::showsRemoveButton() const
{
    // Also guards the call in mouseReleaseEvent, as calling an empty std::function throws.
    return bool(params_.onRemove) && !params_.isProcessing;
}

QRectF ImageGridPreview::removeButtonRect() const
{
    // The circle is drawn inside this square, but the corners around it take clicks too.
    return QRectF(4, 4, 24, 24);
}

void ImageGridPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (showsRemoveButton() && removeButtonRect().contains(event->position())) {
        params_.onRemove();
    }
}

void ImageGridPreview::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const StatusVisualTheme& status = statusVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so a 1-wide line centred on the edge stays within the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool failed = params_.hasError;
    paintRoundedBox(painter, card, 12, failed ? status.errorSurface : cardColor(theme),
                    BorderSide{failed ? status.errorBorder : dividerColor(theme), 1});

    // Three fifths of the height inside the border: a tile of 140 × 160 gets a picture area of 138
    // × 94.8.
    const QRectF thumb(1, 1, width() - 2, (height() - 2) * 3.0 / 5.0);
    QPainterPath clip;
    // The rounded shape reaches 11 below the picture area, so its lower corners fall outside and
    // the rectangle clip cuts them off. Only the top corners stay round, to follow the card.
    clip.addRoundedRect(thumb.adjusted(0, 0, 0, 11), 11, 11);
    painter.save();
    painter.setClipPath(clip);
    // Must intersect; the default operation would replace the rounded clip.
    painter.setClipRect(thumb, Qt::IntersectClip);
    painter.fillRect(thumb, theme.colorScheme.surfaceContainerLow);
    if (!thumbnail_.isNull()) {
        // Fills the area and lets the excess be clipped: a square picture in 138 × 94.8 becomes
        // 138 × 138 and loses 21.6 at the top and the bottom.
        const QSizeF scaled = QSizeF(thumbnail_.size()).scaled(thumb.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(thumb.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawImage(target, thumbnail_);
    } else {
        QColor faded = theme.colorScheme.onSurfaceVariant;
        faded.setAlphaF(0.5);
        const QPixmap icon = glyphPixmap(QStringLiteral("image"), 32, faded, devicePixelRatioF());
        painter.drawPixmap(thumb.center() - QPointF(16, 16), icon);
    }
    // Ends the clip, which would otherwise cut off the text below the picture.
    painter.restore();

    // Format badge.
    QFont small = font();
    // Used again for the saving badge at the end.
    small.setPixelSize(9);
    small.setBold(true);
    painter.setFont(small);
    const QString format = params_.format.toUpper();
    const QRectF formatBox(thumb.right() - 4 - (painter.fontMetrics().horizontalAdvance(format) + 8),
                           thumb.bottom() - 4 - 14, painter.fontMetrics().horizontalAdvance(format) + 8, 14);
    paintRoundedBox(painter, formatBox, 4, QColor(0, 0, 0, 138));
    painter.setPen(Qt::white);
    painter.drawText(formatBox, Qt::AlignCenter, format);

    // Status badge.
    const QRectF badge(width() - 6 - 22, 6, 22, 22);
    // Processing hides an earlier outcome. With both outcome flags set the check wins here, while
    // the card keeps its error colours.
    if (params_.isProcessing) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colorScheme.surface);
        painter.drawEllipse(badge);
        painter.setPen(QPen(theme.colorScheme.primary, 2));
        // Angles are in sixteenths of a degree, from twelve o'clock and negative for clockwise:
        // progress 25 sweeps -1440, a quarter turn.
        painter.drawArc(badge.adjusted(3, 3, -3, -3), 90 * 16, -int(360 * 16 * params_.progress / 100));
    } else if (params_.isCompleted || failed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(params_.isCompleted ? status.success : status.error);
        painter.drawEllipse(badge);
        const QPixmap mark = glyphPixmap(params_.isCompleted ? QStringLiteral("check") : QStringLiteral("close"), 12,
                                         params_.isCompleted ? status.successText : theme.colorScheme.onError,
                                         devicePixelRatioF());
        painter.drawPixmap(badge.center() - QPointF(6, 6), mark);
    }
    if (showsRemoveButton()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawEllipse(removeButtonRect());
        painter.drawPixmap(removeButtonRect().center() - QPointF(7, 7),
                           glyphPixmap(QStringLiteral("close"), 14, Qt::white, devicePixelRatioF()));
    }
    if (params_.isProcessing) {
        // Keeps the bar within the card for progress outside 0 to 100.
        const double fraction = std::clamp(params_.progress / 100.0, 0.0, 1.0);
        painter.fillRect(QRectF(thumb.left(), height() - 4, (width() - 2) * fraction, 3), theme.colorScheme.primary);
    }

    // File information.
    const QRectF info(8, thumb.bottom() + 6, width() - 16, height() - thumb.bottom() - 12);
    QFont name = font();
    name.setWeight(QFont::DemiBold);
    painter.setFont(name);
    painter.setPen(theme.colorScheme.onSurface);
    painter.drawText(QRectF(info.left(), info.top(), info.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(params_.fileName, Qt::ElideRight, int(info.width())));
    QFont sizeFont = font();
    sizeFont.setPixelSize(11);
    painter.setFont(sizeFont);
    painter.setPen(theme.colorScheme.onSurfaceVariant);
    QString line = formatSize(params_.size);
    // Drawing at a point places the text's baseline there, so 34 is the baseline shared by the
    // whole size line.
    painter.drawText(QPointF(info.left(), info.top() + 34), line);
    if (params_.isCompleted && params_.resultSize) {
        // x moves along the line by the width of each piece. Each width is measured with the font
        // then set on the painter, so the setFont calls must stay in this order.
        double x = info.left() + painter.fontMetrics().horizontalAdvance(line) + 4;
        painter.setPen(status.neutral);
        painter.drawText(QPointF(x, info.top() + 34), QStringLiteral("→"));
        x += painter.fontMetrics().horizontalAdvance(QStringLiteral("→")) + 4;
        QFont strong = sizeFont;
        strong.setWeight(QFont::DemiBold);
        painter.setFont(strong);
        painter.setPen(status.success);
        const QString result = formatSize(*params_.resultSize);
        painter.drawText(QPointF(x, info.top() + 34), result);
        x += painter.fontMetrics().horizontalAdvance(result) + 4;
        painter.setFont(small);
        const QString saving = savingBadgeText();
        const QRectF box(x, info.top() + 24, painter.fontMetrics().horizontalAdvance(saving) + 8, 14);
        paintRoundedBox(painter, box, 4, status.successSurface);
        painter.setPen(status.success);
        painter.drawText(box, Qt::AlignCenter, saving);
    }
}

}  // namespace tolvane
