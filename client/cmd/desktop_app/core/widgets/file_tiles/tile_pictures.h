#pragma once

// The pictures of the tiles a FileTileView shows: each decoded on one of the picture decoders
// (core/picture/picture_decoders.h) through the bounded picture reader, at the size it is drawn
// (in device pixels) and cut to cover that area, for the tiles in sight and a margin around them
// only, and kept in a cache bounded by bytes. A list of thousands of files costs what its sight
// holds; a tile long out of sight holds no pixels.
//
//   pictures_.want({{path, QSize(476, 336)}, ...});   // after each paint: the tiles in sight first
//   const TilePictures::Held held = pictures_.picture(path);
//   connect(&pictures_, &TilePictures::arrived, this, [this](const QString& path) { ... });
//
// At most `decodesAtOnce` decodes run together (PictureReads, core/picture/picture_reads.h); a
// wanted picture that a later want() leaves out is not started. release() drops every picture and
// gives the freed memory back to the system when it was much (a long list cleared, a page left).

#include "core/picture/picture_reads.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

namespace tolvane {

class TilePictures : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 bytes = qint64(40) << 20;
        int decodesAtOnce = kPictureDecoders;
    };
    // Decodes the picture of `path` to cover `size`, on a worker; a null image when it cannot.
    using Decode = std::function<QImage(const QString& path, QSize size)>;
    struct Wanted {
        QString path;
        QSize size;
    };
    struct Held {
        // Null until decoded; perhaps at another size than the one wanted last.
        QImage image;
        bool failed = false;
    };

    explicit TilePictures(QObject* parent = nullptr);
    TilePictures(Decode decode, Limits limits, QObject* parent = nullptr);
    ~TilePictures() override;

    // The picture held for `path`, marked as just used.
    Held picture(const QString& path);
    // The pictures the view wants now, the most wanted first. Those not held at their size are
    // decoded in that order; what an earlier call wanted and this one does not is not started.
    void want(const QList<Wanted>& wanted);
    // Drops every picture and every wish (decodes under way are let go), and gives the heap back
    // to the system soon after when it holds much unused: for a list emptied.
    void release();

    bool holds(const QString& path) const { return held_.contains(path); }
    qint64 heldBytes() const { return bytes_; }
    int heldCount() const { return int(held_.size()); }
    int decoding() const { return reads_.running(); }

    // The default decode: readShownPicture filling `size`. Once stored, the picture is held as
    // heldHere keeps it: a large one apart from the heap, a small one copied onto the UI thread's.
    static QImage decodeToCover(const QString& path, QSize size);

signals:
    // A picture came (or was found not to come) for `path`.
    void arrived(const QString& path);

private:
    struct Entry {
        QImage image;
        QSize size;
        bool failed = false;
        quint64 used = 0;
        qint64 bytes = 0;
    };

    void store(const QString& path, QSize size, QImage image);
    void shedToBudget();

    Decode decode_;
    Limits limits_;
    QHash<QString, Entry> held_;
    qint64 bytes_ = 0;
    quint64 useClock_ = 0;
    PictureReads<QSize> reads_;
};

}  // namespace tolvane
