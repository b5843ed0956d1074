#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"

#include "core/picture/shown_picture.h"

#include "core/async/run_on_worker.h"
#include "core/async/tasks_in_order.h"
#include "core/log/tagged_logger.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// Pictures read at once while files are added: each is decoded whole on a worker.
constexpr int kLoadsAtOnce = 8;
// The side of the box a picture is decoded within to check that it decodes.
constexpr int kDecodeCheckSide = 64;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageStitch"));
    return log;
}

StitchDirection directionOf(const QString& direction)
{
    if (direction == QLatin1String("horizontal")) {
        return StitchDirection::horizontal;
    }
    if (direction == QLatin1String("vertical")) {
        return StitchDirection::vertical;
    }
    return StitchDirection::grid;
}

}  // namespace

const ImageFormats& StitchActions::formats()
{
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "BMP"}};
    return formats;
}

std::optional<StitchImageItem> StitchActions::loadImageItemNow(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    // The size is the one the file declares, turned upright; the picture is decoded only to learn
    // that it decodes, and small, so that a photo is never held whole for it. A worker's freed
    // decode of a whole photo stays in that worker's heap, which is not given back to the system
    // until the process ends.
    QSize upright;
    const QImage check =
        readShownPicture(path, {.box = {kDecodeCheckSide, kDecodeCheckSide}, .allocationLimitMb = kPictureAllocationLimitMb}, &upright);
    if (check.isNull() || !upright.isValid()) {
        logger().d(QStringLiteral("无法解析图片: %1").arg(path));
        return std::nullopt;
    }
    return StitchImageItem{path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), upright.width(), upright.height(), true};
}

QCoro::Task<std::optional<StitchImageItem>> StitchActions::loadImageItem(QString path)
{
    QCoro::Task<std::optional<StitchImageItem>> loading = runOnWorker([path] { return loadImageItemNow(path); });
    co_return co_await std::move(loading);
}

QCoro::Task<void> StitchActions::addNewItems(QStringList paths, QWidget* owner, QSet<QString>* loading,
                                             std::function<bool(const QString&)> isPresent, std::function<ItemTaker()> begin,
                                             OncePerTurn* show)
{
    QPointer<QWidget> self(owner);
    QStringList loaded;
    for (const QString& path : std::as_const(paths)) {
        if (!isPresent(path) && !loading->contains(path)) {
            loading->insert(path);
            loaded.append(path);
        }
    }
    // Started in the paths' order, so each taker is begun as its path starts loading.
    QList<ItemTaker> takers;
    TasksInOrder<QString, std::optional<StitchImageItem>> loads(loaded, kLoadsAtOnce, [&takers, begin](QString path) {
        takers.append(begin());
        return loadImageItem(std::move(path));
    });
    for (qsizetype at = 0; loads.hasNext(); ++at) {
        auto loadingItem = loads.next();
        const std::optional<StitchImageItem> item = co_await std::move(loadingItem);
        if (!self) {
            co_return;  // the page closed while loading
        }
        loading->remove(loaded.at(at));
        if (item) {
            takers.at(at)(*item);
            show->ask();
        }
    }
    if (loading->isEmpty()) {
        *loading = {};  // emptied, it keeps no room for the thousands of paths a large add put in it
    }
    // All of them shown before the add ends.
    show->now();
}

ImageStitchRequest StitchActions::requestFor(const QList<StitchImageItem>& selected, const StitchSettings& settings,
                                             const QString& suffix)
{
    ImageStitchRequest request;
    for (const StitchImageItem& item : selected) {
        request.images.append({item.path, item.fileName});
    }
    request.direction = directionOf(settings.direction);
    request.columns = settings.columns;
    request.spacing = settings.spacing;
    request.backgroundColor = settings.backgroundColor;
    request.widthMode = settings.widthMode;
    request.heightMode = settings.heightMode;
    request.outputDir = settings.outputDir;
    request.format = settings.outputFormat;
    request.quality = settings.quality;
    request.suffix = suffix;
    return request;
}

QCoro::Task<ImageStitchResult> StitchActions::doStitch(QList<StitchImageItem> selected, StitchSettings settings,
                                                       QString suffix)
{
    QCoro::Task<ImageStitchResult> stitching =
        ImageStitchService::instance().stitch(requestFor(selected, settings, suffix));
    co_return co_await std::move(stitching);
}

}  // namespace tolvane
