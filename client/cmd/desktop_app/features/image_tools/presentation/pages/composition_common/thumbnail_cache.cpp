#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include "core/i18n/heap_after_release.h"
#include "core/picture/held_apart.h"
#include "core/picture/picture_decoders.h"

#include "core/async/run_on_worker.h"

#include <algorithm>

namespace tolvane {

namespace {

QCoro::Task<QImage> decodedOnPictureDecoders(QString path, PictureShowing showing, ThumbnailCache::Decode decode)
{
    showing.allocationLimitMb = kPictureAllocationLimitMb;
    if (!decode) {
        decode = [](const QString& path, const PictureShowing& showing) { return readShownPicture(path, showing); };
    }
    return runOnWorker(pictureDecoders(), [path = std::move(path), showing, decode = std::move(decode)] { return decode(path, showing); });
}

}  // namespace

ThumbnailCache::ThumbnailCache(QObject* parent) : ThumbnailCache(readingAs({.box = {kLongSide, kLongSide}}), parent) {}

ThumbnailCache::ThumbnailCache(Reader read, QObject* parent) : ThumbnailCache(std::move(read), 0, parent) {}

ThumbnailCache::ThumbnailCache(Reader read, int kept, QObject* parent) : QObject(parent), read_(std::move(read)), kept_(kept) {}

ThumbnailCache::ThumbnailCache(DrawnCopies copies, QObject* parent)
    : QObject(parent), readDrawn_(std::move(copies.read)), drawnBudget_(copies.bytes)
{
}

ThumbnailCache::DrawnCopies ThumbnailCache::drawnWithin(qint64 bytes, DrawnReader read)
{
    return {bytes, read ? std::move(read) : decodingAsDrawn()};
}

ThumbnailCache::DrawnReader ThumbnailCache::decodingAsDrawn(Decode decode)
{
    return [decode = std::move(decode)](QString path, Drawn drawn) {
        return decodedOnPictureDecoders(std::move(path), {.box = drawn.box, .fit = drawn.fit}, decode);
    };
}

ThumbnailCache::Reader ThumbnailCache::readingAs(PictureShowing showing, Decode decode)
{
    return [showing, decode = std::move(decode)](QString path) { return decodedOnPictureDecoders(std::move(path), showing, decode); };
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
    reads_.ask({path, {}});
    // A read that was over at once has stored its copy already.
    return images_.value(path);
}

QImage ThumbnailCache::image(const QString& path, Drawn drawn)
{
    if (!readDrawn_) {
        return image(path);  // a cache of copies of one size: the painter scales them
    }
    const quint64 paint = reads_.round();
    const DrawnKey key{path, drawn};
    if (const auto found = drawn_.find(key); found != drawn_.end()) {
        found->asked = ++askClock_;
        found->askedPaint = paint;
        return found->image;
    }
    if (drawn.box.isEmpty()) {
        return {};
    }
    reads_.ask({path, drawn});
    if (const auto found = drawn_.find(key); found != drawn_.end()) {
        return found->image;  // the read was over at once
    }
    // Meanwhile the copy held at another size, the largest: scaled, it shows the same picture.
    QImage other;
    for (const Drawn& held : drawnOf_.value(path)) {
        const auto copy = drawn_.find({path, held});
        if (copy != drawn_.end() && copy->image.width() * copy->image.height() >= other.width() * other.height()) {
            other = copy->image;
            copy->asked = ++askClock_;
            copy->askedPaint = paint;
        }
    }
    return other;
}

void ThumbnailCache::store(const Read& read, QImage image)
{
    const DrawnKey key{read.path, read.shape};
    if (!readDrawn_) {
        images_.insert(key.first, std::move(image));
        keepWithinBound(key.first);
        return;
    }
    DrawnCopy copy;
    copy.bytes = std::max<qint64>(image.sizeInBytes(), 1);
    copy.image = std::move(image);
    copy.asked = ++askClock_;
    copy.askedPaint = read.round;  // the paint that asked last: the copy is kept once it arrives
    if (const auto before = drawn_.constFind(key); before != drawn_.cend()) {
        drawnBytes_ -= before->bytes;
    } else {
        drawnOf_[key.first].append(key.second);
    }
    drawnBytes_ += copy.bytes;
    drawn_.insert(key, std::move(copy));
    shedDrawnToBudget();
}

// The copies asked for least lately go first; none the latest paint asked for, nor the one just come.
void ThumbnailCache::shedDrawnToBudget()
{
    while (drawnBytes_ > drawnBudget_) {
        auto oldest = drawn_.end();
        for (auto it = drawn_.begin(); it != drawn_.end(); ++it) {
            if (it->askedPaint != reads_.latestRound() && it->asked != askClock_ && (oldest == drawn_.end() || it->asked < oldest->asked)) {
                oldest = it;
            }
        }
        if (oldest == drawn_.end()) {
            return;  // all of them shown now
        }
        drawnBytes_ -= oldest->bytes;
        const QString path = oldest.key().first;
        auto sizes = drawnOf_.find(path);
        sizes->removeOne(oldest.key().second);
        if (sizes->isEmpty()) {
            drawnOf_.erase(sizes);
        }
        drawn_.erase(oldest);
    }
}

void ThumbnailCache::arrived(const Read& read, QImage image)
{
    store(read, heldHere(image));
    tellWaiters(read.path);
    emit loaded(read.path);
}

void ThumbnailCache::tellWaiters(const QString& path)
{
    // A waiter's work may add or drop waiters: the ones of this path are taken first.
    const QList<Waiter> waiting = waiters_.value(path);
    for (const Waiter& waiter : waiting) {
        if (waitingFor_.contains(waiter.context)) {
            waiter.shown();
        }
    }
}

void ThumbnailCache::release()
{
    reads_.release();
    images_.clear();
    images_.squeeze();
    lastAsked_.clear();
    drawn_.clear();
    drawn_.squeeze();
    drawnOf_.clear();
    drawnBytes_ = 0;
    // Once the page has let its rows go too (and the texts they showed with them).
    giveBackAfterRelease();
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
            reads_.letGo(path);  // none that waited on it is shown any more
        }
    }
    if (waitingFor_.isEmpty()) {
        // The last row that waited has gone (a list of thousands emptied): no room is kept for them.
        waitingFor_ = {};
        waiters_ = {};
    }
}

}  // namespace tolvane
