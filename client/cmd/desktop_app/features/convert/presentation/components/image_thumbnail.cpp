/*
 * Shows a placeholder first, decodes on a worker and then swaps in the picture or a broken-image
 * glyph. The path a label currently stands for is kept as a dynamic property on it, which lets one
 * label be reused and late results be recognised.
 */
#include "features/convert/presentation/components/image_thumbnail.h"

#include "core/picture/shown_picture.h"

#include "core/async/run_on_worker.h"
#include "core/widgets/text/glyph_icon.h"

#include <QLabel>
#include <QPointer>

namespace tolvane {

namespace {

const char* const kShownPath = "tolvane_thumbnail_path";

}  // namespace

QWidget* imageThumbnail(const QString& path, int size)
{
    auto* label = new QLabel;
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    showImageThumbnail(label, path);
    return label;
}

void showImageThumbnail(QWidget* thumbnail, const QString& path)
{
    auto* label = qobject_cast<QLabel*>(thumbnail);
    // Asking for the path already shown does nothing, so a file that failed to decode is not tried
    // again under the same path.
    if (label == nullptr || label->property(kShownPath).toString() == path) {
        return;
    }
    // The width serves as the edge of the square, so the label must have its fixed size before
    // this call.
    const int size = label->width();
    label->setProperty(kShownPath, path);
    // Also resets the "broken" name that an earlier file may have left behind.
    label->setObjectName(QStringLiteral("convert_thumbnail"));
    label->setPixmap(glyphPixmap(QStringLiteral("image"), size / 2.0, QColor(150, 150, 150)));
    QPointer<QLabel> guard(label);
    [](QPointer<QLabel> target, QString file, int edge) -> QCoro::Task<> {
        auto decoding =
            runOnWorker([file, edge] { return readShownPicture(file, {.box = {edge, edge}, .fit = PictureFit::fill}); });
        const QImage image = co_await std::move(decoding);
        // If the label moved from a.png to b.png while a.png was decoding, the property now reads
        // b.png and the a.png result is dropped.
        if (!target || target->property(kShownPath).toString() != file) {
            co_return;
        }
        if (image.isNull()) {
            target->setObjectName(QStringLiteral("convert_thumbnail_broken"));
            target->setPixmap(glyphPixmap(QStringLiteral("broken_image"), edge / 2.0, QColor(150, 150, 150)));
        } else {
            target->setPixmap(QPixmap::fromImage(image));
        }
    }(guard, path, size);
}

}  // namespace tolvane
