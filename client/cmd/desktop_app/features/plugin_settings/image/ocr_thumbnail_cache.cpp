/*
 * Answers a picture request at once, from a finished entry or with a loading placeholder, while a
 * worker decodes in the background. An id moves from pending_ to entries_ when its picture
 * arrives, and decoded() then tells views to ask again.
 */
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/picture/shown_picture.h"

namespace tolvane {

QImage OcrThumbnailCache::decodeNow(const QByteArray& bytes)
{
    return readShownPictureBytes(bytes, {.box = {kLongSide, kLongSide}, .allocationLimitMb = kPictureAllocationLimitMb});
}

OcrThumbnailCache::Entry OcrThumbnailCache::entry(const ImageItem& item)
{
    if (const auto found = entries_.constFind(item.id); found != entries_.cend()) {
        return *found;
    }
    if (!pending_.contains(item.id)) {
        pending_.insert(item.id);
        ++decodes_;
        const QString id = item.id;
        launchGuarded(this, runOnWorker([bytes = item.bytes] { return decodeNow(bytes); }), [this, id](QImage image) {
            // Taking the id out doubles as the check that it is still wanted: once retainOnly has
            // dropped it, a late picture is discarded.
            if (!pending_.remove(id)) {
                return;  // forgotten meanwhile
            }
            Entry done;
            // Broken results are cached too, so bytes that are no picture are not decoded again at
            // each redraw.
            done.state = image.isNull() ? State::broken : State::ready;
            done.image = std::move(image);
            entries_.insert(id, std::move(done));
            emit decoded(id);
        });
    }
    return {};
}

void OcrThumbnailCache::retainOnly(const QSet<QString>& ids)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = ids.contains(it.key()) ? std::next(it) : entries_.erase(it);
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        it = ids.contains(*it) ? std::next(it) : pending_.erase(it);
    }
}

} // namespace tolvane
