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
//   ThumbnailCache rowCopies(ThumbnailCache::readingAs({.box = {40, 40}, .fit = PictureFit::fill}));
//   ThumbnailCache shownFrame(ThumbnailCache::readingAs({.box = {480, 480}}), 8);

#include "core/picture/shown_picture.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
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

    // Reads one copy; the default reads the file on a worker within kLongSide.
    using Reader = std::function<QCoro::Task<QImage>(QString path)>;

    explicit ThumbnailCache(QObject* parent = nullptr);
    explicit ThumbnailCache(Reader read, QObject* parent = nullptr);
    // Keeps at most `kept` copies when `kept` is above 0.
    ThumbnailCache(Reader read, int kept, QObject* parent = nullptr);

    // Reads each file on a worker as `showing` says, within the picture allocation limit.
    static Reader readingAs(PictureShowing showing);

    // The copy when it is there; otherwise starts reading it and returns a null image.
    QImage image(const QString& path);
    bool isLoaded(const QString& path) const { return images_.contains(path); }
    bool isBusy() const { return !pending_.isEmpty(); }
    // Drops every copy, and what reads under way bring, and gives the freed memory back to the
    // system soon after: for a list emptied, whose copies would otherwise stay for the page's life.
    void release();
    // `shown` runs each time the copy of `path` arrives, while `context` lives.
    void whenLoaded(const QString& path, QObject* context, std::function<void()> shown);

signals:
    void loaded(const QString& path);

private:
    struct Waiter {
        QObject* context;
        std::function<void()> shown;
    };
    void dropWaitersOf(const QObject* context);

    Reader read_;
    void keepWithinBound(const QString& arrived);

    int kept_ = 0;
    QHash<QString, QImage> images_;
    QStringList lastAsked_;  // with a bound: the kept copies, the one asked for least lately first
    QSet<QString> pending_;
    QHash<QString, QList<Waiter>> waiters_;
    QHash<const QObject*, QStringList> waitingFor_;
    // Counts the releases: a read begun before the last one brings nothing.
    quint64 generation_ = 0;
};

}  // namespace tolvane
