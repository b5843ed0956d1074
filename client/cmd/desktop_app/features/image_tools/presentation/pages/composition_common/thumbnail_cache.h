#pragma once

// Scaled-down copies of a page's image files for its tiles and previews, read on a worker the
// first time a path is asked for; `loaded` tells when one arrives. A file that cannot be read
// gives a null image (the views draw their broken-image sign). A read may be over before image()
// returns (a small file on a busy machine): image() then gives the copy, and `loaded` has gone
// out before the caller could connect to it.
//
// A view that draws only one copy or a few at a time keeps a bounded cache (`kept`): the copies
// asked for least lately go, and are read again when asked for.
//
// Views that draw many pictures, of sizes that change with the window and the settings, ask for
// each copy at the size they draw it (`image(path, drawn)`), and only for what they paint: the
// cache reads each at that size and keeps them within a budget of bytes (`drawnWithin`). It never
// lets go of a copy the latest paint asked for, whatever the budget: a paint of hundreds of thin
// pictures would otherwise let one go for each that arrives, and ask for it again on the next.
// While a copy at a new size is read, the one held at another size is handed out.
//
// Reads run on the picture decoders through PictureReads (core/picture/picture_reads.h), as many
// at once as there are decoders, the latest paint's asks first: what is shown now comes before what
// was shown before. At most kWaitingReads wait, and a read waited on only by contexts (whenLoaded)
// that have gone is let go; the contexts that waited on a read let go are told, as of an arrival:
// one still shown asks again as it paints. The copies are held from the UI thread (heldHere).
//
//   ThumbnailCache rowCopies(ThumbnailCache::readingAs({.box = {40, 40}, .fit = PictureFit::fill}));
//   ThumbnailCache shownFrame(ThumbnailCache::readingAs({.box = {480, 480}}), 8);
//   ThumbnailCache shown(ThumbnailCache::drawnWithin(48 << 20));
//   painter.drawImage(box, shown.image(path, {.box = (box.size() * dpr).toSize(), .fit = PictureFit::fill}));

#include "core/picture/picture_reads.h"
#include "core/picture/shown_picture.h"

#include <QHash>
#include <QHashFunctions>
#include <QSize>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

namespace tolvane {

class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongSide = 480;
    // More than a window shows at once: a paint's asks past it would be let go as they come.
    static constexpr int kWaitingReads = 128;

    // Decodes one copy on one of the picture decoders; by default readShownPicture.
    using Decode = std::function<QImage(const QString& path, const PictureShowing& showing)>;
    // Reads one copy; the default reads the file on a picture decoder within kLongSide.
    using Reader = std::function<QCoro::Task<QImage>(QString path)>;
    // How a view draws a copy: its box in device pixels, and how the picture is fitted to it.
    struct Drawn {
        QSize box;
        PictureFit fit = PictureFit::fill;
        bool operator==(const Drawn&) const = default;
        friend size_t qHash(const Drawn& drawn, size_t seed = 0)
        {
            return qHashMulti(seed, drawn.box.width(), drawn.box.height(), int(drawn.fit));
        }
    };
    // Reads one copy as it is drawn.
    using DrawnReader = std::function<QCoro::Task<QImage>(QString path, Drawn drawn)>;
    // Copies at the size each is drawn, kept within `bytes` (beside those the latest paint asked
    // for), read by `read` (by default on a picture decoder, within the picture allocation limit).
    struct DrawnCopies {
        qint64 bytes = 0;
        DrawnReader read;
    };
    static DrawnCopies drawnWithin(qint64 bytes, DrawnReader read = {});
    // Reads each copy as it is drawn with `decode`, within the picture allocation limit.
    static DrawnReader decodingAsDrawn(Decode decode = {});

    explicit ThumbnailCache(QObject* parent = nullptr);
    explicit ThumbnailCache(Reader read, QObject* parent = nullptr);
    // Keeps at most `kept` copies when `kept` is above 0.
    ThumbnailCache(Reader read, int kept, QObject* parent = nullptr);
    explicit ThumbnailCache(DrawnCopies copies, QObject* parent = nullptr);

    // Reads each file with `decode` as `showing` says, within the picture allocation limit.
    static Reader readingAs(PictureShowing showing, Decode decode = {});

    // The copy when it is there; otherwise starts reading it and returns a null image.
    QImage image(const QString& path);
    // The copy of `path` as `drawn` says, for a cache of drawn copies; while it is read, a copy held
    // at another size, or a null image when none is. Of another cache, image(path).
    QImage image(const QString& path, Drawn drawn);
    // Whether a copy of `path` is held (of a cache of drawn copies: at some size).
    bool isLoaded(const QString& path) const { return images_.contains(path) || drawnOf_.contains(path); }
    // Of a cache of drawn copies: how many are held.
    int heldCount() const { return int(images_.size() + drawn_.size()); }
    bool isBusy() const { return reads_.isBusy(); }
    // Drops every copy, and what reads under way bring, and gives the freed memory back to the
    // system soon after: for a list emptied, whose copies would otherwise stay for the page's life.
    void release();
    // `shown` runs each time the copy of `path` arrives, or its read waiting is let go, while
    // `context` lives. It draws again (update()), and asks for the copy only as it paints: an ask
    // in it would let another read go at once, and so on.
    void whenLoaded(const QString& path, QObject* context, std::function<void()> shown);
    // Whether anything is kept for the contexts that wait, their wishes or room for them.
    bool keepsWaiters() const { return waiters_.capacity() > 0 || waitingFor_.capacity() > 0; }

signals:
    void loaded(const QString& path);

private:
    struct Waiter {
        QObject* context;
        std::function<void()> shown;
    };
    void dropWaitersOf(const QObject* context);
    void tellWaiters(const QString& path);

    struct DrawnCopy {
        QImage image;
        qint64 bytes = 0;
        quint64 asked = 0;      // the ask clock at the latest ask
        quint64 askedPaint = 0;  // the paint (the reads' round) of the latest ask
    };
    // A copy of a cache of drawn copies, or (with no box) of a cache of one size.
    using DrawnKey = std::pair<QString, Drawn>;
    using Read = PictureReads<Drawn>::Read;

    void store(const Read& read, QImage image);
    void arrived(const Read& read, QImage image);
    void shedDrawnToBudget();

    Reader read_;
    void keepWithinBound(const QString& arrived);

    DrawnReader readDrawn_;
    qint64 drawnBudget_ = 0;
    QHash<DrawnKey, DrawnCopy> drawn_;
    QHash<QString, QList<Drawn>> drawnOf_;  // the sizes held of each path
    qint64 drawnBytes_ = 0;
    quint64 askClock_ = 0;

    int kept_ = 0;
    QHash<QString, QImage> images_;
    QStringList lastAsked_;  // with a bound: the kept copies, the one asked for least lately first
    QHash<QString, QList<Waiter>> waiters_;
    QHash<const QObject*, QStringList> waitingFor_;
    PictureReads<Drawn> reads_{this,
                               [this](const Read& read) { return readDrawn_ ? readDrawn_(read.path, read.shape) : read_(read.path); },
                               [this](const Read& read, QImage image) { arrived(read, std::move(image)); },
                               {.waiting = kWaitingReads, .letGo = [this](const Read& read) { tellWaiters(read.path); }}};
};

}  // namespace tolvane
