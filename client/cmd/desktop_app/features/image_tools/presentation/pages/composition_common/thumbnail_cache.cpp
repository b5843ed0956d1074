#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "core/image_codec/raster/raster_image.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"


namespace tolvane {

QImage ThumbnailCache::image(const QString& path)
{
    if (const auto found = images_.constFind(path); found != images_.cend()) {
        return *found;
    }
    if (!pending_.contains(path)) {
        pending_.insert(path);
        launchGuarded(this,
                      runOnWorker([path] { return readPictureWithin(path, kLongSide, Qt::KeepAspectRatio, 512); }),
                      [this, path](QImage image) {
                          pending_.remove(path);
                          images_.insert(path, std::move(image));
                          emit loaded(path);
                      });
    }
    return {};
}

}  // namespace tolvane
