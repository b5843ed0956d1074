#include "core/widgets/file_tiles/tile_pictures.h"

#include "core/picture/held_apart.h"
#include "core/picture/picture_decoders.h"
#include "core/picture/shown_picture.h"
#include "core/i18n/heap_after_release.h"

#include "core/async/run_on_worker.h"

#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {

// What an entry counts for at least: one that failed holds its name and its place.
constexpr qint64 kEntryBytes = 256;

}  // namespace

QImage TilePictures::decodeToCover(const QString& path, QSize size)
{
    // Even telling a file from a folder may wait on a slow or sleeping disk: this is a worker's.
    if (size.isEmpty() || !QFileInfo(path).isFile()) {
        return {};
    }
    return readShownPicture(path, {.box = size, .fit = PictureFit::fill});
}

TilePictures::TilePictures(QObject* parent) : TilePictures(&TilePictures::decodeToCover, Limits{}, parent) {}

TilePictures::TilePictures(Decode decode, Limits limits, QObject* parent)
    : QObject(parent), decode_(std::move(decode)), limits_(limits),
      reads_(
          this,
          [decode = decode_](const auto& read) { return runOnWorker(pictureDecoders(), [decode, read] { return decode(read.path, read.shape); }); },
          [this](const auto& read, QImage image) {
              store(read.path, read.shape, std::move(image));
              emit arrived(read.path);
          },
          {.atOnce = limits.decodesAtOnce})
{
}

TilePictures::~TilePictures()
{
    // The pictures go with this, and the list they were shown for with its page: the heap is
    // given back once all of it has gone.
    giveBackAfterRelease();
}

TilePictures::Held TilePictures::picture(const QString& path)
{
    const auto found = held_.find(path);
    if (found == held_.end()) {
        return {};
    }
    found->used = ++useClock_;
    return {found->image, found->failed};
}

void TilePictures::want(const QList<Wanted>& wanted)
{
    reads_.dropWaiting();
    for (const Wanted& one : wanted) {
        const auto found = held_.constFind(one.path);
        const bool heldAtSize = found != held_.cend() && (found->failed || found->size == one.size);
        if (!heldAtSize && !one.size.isEmpty() && !reads_.isReading(one.path)) {
            reads_.ask({one.path, one.size});
        }
    }
}

void TilePictures::store(const QString& path, QSize size, QImage image)
{
    Entry entry;
    entry.failed = image.isNull();
    entry.size = size;
    entry.bytes = std::max<qint64>(kEntryBytes, image.sizeInBytes());
    // Held until the list lets it go, and so made here, a large one apart from the heap.
    entry.image = heldHere(image);
    entry.used = ++useClock_;
    if (const auto before = held_.constFind(path); before != held_.cend()) {
        bytes_ -= before->bytes;
    }
    bytes_ += entry.bytes;
    held_.insert(path, std::move(entry));
    shedToBudget();
}

// The pictures used longest ago go first; the one just stored is the newest and stays.
void TilePictures::shedToBudget()
{
    while (bytes_ > limits_.bytes && held_.size() > 1) {
        auto oldest = held_.begin();
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            if (it->used < oldest->used) {
                oldest = it;
            }
        }
        bytes_ -= oldest->bytes;
        held_.erase(oldest);
    }
}

void TilePictures::release()
{
    reads_.release();
    held_.clear();
    held_.squeeze();
    bytes_ = 0;
    // Once the caller has freed its list too (and the texts it showed with it).
    giveBackAfterRelease();
}

}  // namespace tolvane
