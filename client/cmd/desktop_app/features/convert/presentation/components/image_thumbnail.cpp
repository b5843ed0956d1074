#include "features/convert/presentation/components/image_thumbnail.h"

#include "core/picture/shown_picture.h"

#include "core/async/run_on_worker.h"
#include "core/widgets/text/glyph_icon.h"

#include <QLabel>
#include <QPointer>

namespace tolvane {

QWidget* imageThumbnail(const QString& path, int size)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("convert_thumbnail"));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(glyphPixmap(QStringLiteral("image"), size / 2.0, QColor(150, 150, 150)));
    QPointer<QLabel> guard(label);
    [](QPointer<QLabel> target, QString file, int edge) -> QCoro::Task<> {
        auto decoding =
            runOnWorker([file, edge] { return readShownPicture(file, {.box = {edge, edge}, .fit = PictureFit::fill}); });
        const QImage image = co_await std::move(decoding);
        if (!target) {
            co_return;
        }
        if (image.isNull()) {
            target->setObjectName(QStringLiteral("convert_thumbnail_broken"));
            target->setPixmap(glyphPixmap(QStringLiteral("broken_image"), edge / 2.0, QColor(150, 150, 150)));
        } else {
            target->setPixmap(QPixmap::fromImage(image));
        }
    }(guard, path, size);
    return label;
}

}  // namespace tolvane
