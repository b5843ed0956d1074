#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "features/image_tools/local_tools/codec/local_image_io.h"

#include "core/async/run_on_worker.h"

namespace tolvane {

QCoro::Task<std::optional<DisplayImage>> loadDisplayImage(QString path)
{
    QCoro::Task<std::optional<DisplayImage>> loading = runOnWorker([path]() -> std::optional<DisplayImage> {
        try {
            DisplayImage shown;
            shown.bytes = readLocalImageFile(path);
            RasterImage decoded;
            if (!tryDecodeRaster(shown.bytes, decoded)) {
                return std::nullopt;
            }
            shown.image = decoded.pixels;
            return shown;
        } catch (...) {
            return std::nullopt;
        }
    });
    co_return co_await std::move(loading);
}

QString imageFileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString imageFolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? path.left(slash) : QStringLiteral(".");
}

}  // namespace tolvane
