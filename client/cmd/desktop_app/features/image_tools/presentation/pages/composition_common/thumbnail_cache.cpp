#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "core/picture/shown_picture.h"

#include "core/utils/heap_give_back.h"

#include "core/async/after_teardown.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"


namespace tolvane {

ThumbnailCache::ThumbnailCache(QObject* parent) : ThumbnailCache(readingAs({.box = {kLongSide, kLongSide}}), parent) {}

ThumbnailCache::ThumbnailCache(Reader read, QObject* parent) : ThumbnailCache(std::move(read), 0, parent) {}

ThumbnailCache::ThumbnailCache(Reader read, int kept, QObject* parent) : QObject(parent), read_(std::move(read)), kept_(kept) {}

ThumbnailCache::Reader ThumbnailCache::readingAs(PictureShowing showing)
{
    showing.allocationLimitMb = kPictureAllocationLimitMb;
    return [showing](QString path) { return runOnWorker([path, showing] { return readShownPicture(path, showing); }); };
}

QImage ThumbnailCache::image(const QString& path)
{
    if (const auto found = images_.constFind(path); found != images_.cend()) {
        if (kept_ > 0 && lastAsked_.constLast() != path) {
            lastAsked_.removeOne(path);
            lastAsked_.append(path);
        }
        return *found;
    }
    if (!pending_.contains(path)) {
        pending_.insert(path);
        launchGuarded(this, read_(path), [this, path, generation = generation_](QImage image) {
            if (generation != generation_) {
                return;  // released meanwhile
            }
            pending_.remove(path);
            images_.insert(path, std::move(image));
            keepWithinBound(path);
            // A waiter's work may add or drop waiters: the ones of this arrival are taken first.
            const QList<Waiter> waiting = waiters_.value(path);
            for (const Waiter& waiter : waiting) {
                if (waitingFor_.contains(waiter.context)) {
                    waiter.shown();
                }
            }
            emit loaded(path);
        });
    }
    // A read that was over at once has stored its copy already.
    return images_.value(path);
}

void ThumbnailCache::release()
{
    ++generation_;
    images_.clear();
    images_.squeeze();
    lastAsked_.clear();
    pending_.clear();
    // On the next turn, once the page has let its rows go too, and off the UI thread: the walk over
    // the arenas takes a while on a large heap.
    afterTeardown([] { launchGuarded(runOnWorker([] { giveBackFreeHeap(); })); });
}

void ThumbnailCache::keepWithinBound(const QString& arrived)
{
    if (kept_ <= 0) {
        return;
    }
    lastAsked_.removeOne(arrived);
    lastAsked_.append(arrived);
    while (lastAsked_.size() > kept_) {
        images_.remove(lastAsked_.takeFirst());
    }
}

void ThumbnailCache::whenLoaded(const QString& path, QObject* context, std::function<void()> shown)
{
    if (!waitingFor_.contains(context)) {
        connect(context, &QObject::destroyed, this, [this, context] { dropWaitersOf(context); });
    }
    waitingFor_[context].append(path);
    waiters_[path].append({context, std::move(shown)});
}

void ThumbnailCache::dropWaitersOf(const QObject* context)
{
    for (const QString& path : waitingFor_.take(context)) {
        auto found = waiters_.find(path);
        if (found == waiters_.end()) {
            continue;
        }
        found->removeIf([context](const Waiter& waiter) { return waiter.context == context; });
        if (found->isEmpty()) {
            waiters_.erase(found);
        }
    }
}

}  // namespace tolvane
