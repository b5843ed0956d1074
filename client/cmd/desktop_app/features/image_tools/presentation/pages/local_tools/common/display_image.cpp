/*
 * Decodes images for the editors on a worker, turning failures into an empty result instead of an
 * exception, and gives the small path and preview helpers they share.
 */
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/image_codec/files/local_image_io.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/async/run_on_worker.h"
#include "core/picture/shown_picture.h"

namespace tolvane {

namespace {

constexpr int kEditorPreviewSide = 1600;

}  // namespace

QCoro::Task<DisplayImageLoad> loadDisplayImage(QString path)
{
    QCoro::Task<DisplayImageLoad> loading = runOnWorker([path]() -> DisplayImageLoad {
        DisplayImageLoad loaded;
        try {
            DisplayImage shown;
            shown.bytes = readLocalImageFile(path);
            shown.image = decodeRaster(shown.bytes).pixels;
            // Filled only once reading and decoding have both passed, so a failure never leaves
            // bytes without a picture. Errors other than RasterDecodeError leave both `shown` and
            // `refusal` empty.
            loaded.shown = std::move(shown);
        } catch (const RasterDecodeError& error) {
            loaded.refusal = rasterRefusalText(error);
        } catch (...) {
        }
        return loaded;
    });
    co_return co_await std::move(loading);
}

QImage editorPreviewOf(const QImage& image)
{
    return fitPicture(image, {kEditorPreviewSide, kEditorPreviewSide}, PictureFit::within);
}

QString imageFileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString imageFolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A bare "a.png" has no folder part and gives ".", the current folder; "pics/a.png" gives
    // "pics".
    return slash >= 0 ? path.left(slash) : QStringLiteral(".");
}

}  // namespace tolvane
