#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"


namespace tolvane {

ThumbnailCache::ThumbnailCache(QObject* parent)
    : ThumbnailCache([](QString path) {
          return runOnWorker([path] {
              return readShownPicture(path, {.box = {kLongSide, kLongSide}, .allocationLimitMb = kPictureAllocationLimitMb});
          });
      }, parent)
{
}

ThumbnailCache::ThumbnailCache(Reader read, QObject* parent) : QObject(parent), read_(std::move(read)) {}

QImage ThumbnailCache::image(const QString& path)
{
    if (const auto found = images_.constFind(path); found != images_.cend()) {
        return *found;
    }
    if (!pending_.contains(path)) {
        pending_.insert(path);
        launchGuarded(this, read_(path), [this, path](QImage image) {
            pending_.remove(path);
            images_.insert(path, std::move(image));
            emit loaded(path);
        });
    }
    // A read that was over at once has stored its copy already.
    return images_.value(path);
}

}  // namespace tolvane
