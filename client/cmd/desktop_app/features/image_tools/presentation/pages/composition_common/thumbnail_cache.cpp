#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "features/image_tools/services/raster/raster_image.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"

#include <QImageReader>

namespace tolvane {

QImage ThumbnailCache::image(const QString& path)
{
    if (const auto found = images_.constFind(path); found != images_.cend()) {
        return *found;
    }
    if (!pending_.contains(path)) {
        pending_.insert(path);
        launchGuarded(this,
                      runOnWorker([path] {
                          QImageReader reader;
                          setBoundedPictureFile(reader, path);
                          reader.setDecideFormatFromContent(true);
                          reader.setAutoTransform(true);
                          reader.setAllocationLimit(512);
                          const QSize size = reader.size();
                          if (size.isValid() && std::max(size.width(), size.height()) > kLongSide) {
                              reader.setScaledSize(size.scaled(kLongSide, kLongSide, Qt::KeepAspectRatio));
                          }
                          return reader.read();
                      }),
                      [this, path](QImage image) {
                          pending_.remove(path);
                          images_.insert(path, std::move(image));
                          emit loaded(path);
                      });
    }
    return {};
}

}  // namespace tolvane
