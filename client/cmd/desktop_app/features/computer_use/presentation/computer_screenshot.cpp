/*
 * Shows encoded image bytes as a picture and reports left presses on it as fractions of the
 * widget. setImage() records the size at once and hands new bytes to decode(), which works on a
 * worker and repaints when the result arrives. A counter ties each result to its request, so only
 * the latest one is shown. Since the picture is stretched over the whole widget, a position in the
 * widget maps directly to one in the picture.
 */
#include "features/computer_use/presentation/computer_screenshot.h"

#include "features/computer_use/presentation/computer_texts.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/picture/bounded_picture_reader.h"
#include "core/widgets/theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace tolvane {

namespace {

// A screenshot is at most 8 MiB of encoded bytes; its decoded picture stays well under this.
constexpr int kDecodeLimitMegabytes = 512;

std::optional<QImage> decodeImage(const QByteArray& data)
{
    QImage image = readPictureBytes(data, {.allocationLimitMb = kDecodeLimitMegabytes});
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

ComputerScreenshot::ComputerScreenshot(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::CrossCursor);
}

void ComputerScreenshot::setImage(const QByteArray& data, int width, int height)
{
    const bool resized = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    // The new ratio applies before the new picture is decoded, so the old one may be stretched to
    // it for a moment.
    if (resized)
        updateGeometry();
    // Equal bytes are not decoded again, even if they failed the first time.
    if (data == data_)
        return;
    data_ = data;
    decode(data);
}

void ComputerScreenshot::decode(QByteArray data)
{
    // With two quick calls the numbers are 1 and 2; when result 1 arrives, decodes_ is already 2
    // and the result is dropped.
    const quint64 decode = ++decodes_;
    QCoro::Task<std::optional<QImage>> decoding = runOnWorker([data] { return decodeImage(data); });
    launchGuarded(this, std::move(decoding), [this, decode](std::optional<QImage> image) {
        if (decode != decodes_)
            return;
        // A failure leaves picture_ as it was, but paintEvent() checks failed_ first; the next
        // success clears the flag.
        failed_ = !image;
        if (image)
            picture_ = std::move(*image);
        update();
        emit decoded();
    });
}

int ComputerScreenshot::heightForWidth(int width) const
{
    // A 1280 x 800 image at width 320 gives 200. The floor of 1 keeps very flat images from
    // vanishing.
    return qMax(1, int(double(width) * height_ / width_));
}

QSize ComputerScreenshot::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void ComputerScreenshot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ThemeData& theme = themeOf(this);
    painter.fillRect(rect(), theme.colorScheme.surfaceContainerHighest);
    if (failed_) {
        painter.setPen(theme.colorScheme.error);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, computerText(QStringLiteral("failed")));
        return;
    }
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }
}

void ComputerScreenshot::mousePressEvent(QMouseEvent* event)
{
    // Presses that are not taken go to the base class, which ignores them so that the parent can
    // see them. The size check also prevents a division by zero below.
    if (!accepting_ || !onPress_ || width() <= 0 || height() <= 0 || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    onPress_(qBound(0.0, at.x() / width(), 1.0), qBound(0.0, at.y() / height(), 1.0));
}

} // namespace tolvane
