#pragma once

// The reads of a cache of pictures (the tiles', the thumbnails'): those waiting, the next to run
// first, and those under way, at most `atOnce`. The asks of one turn of the event loop are a round
// (a window paints all its parts in one turn): it goes in front of the reads waiting from before,
// in the order it asks; one asked again moves up to its place in the round. Past `waiting`
// waiting, the one asked least lately is let go unrun and `letGo` is told. A read's end hands its
// picture to `done`, then the next starts. release() drops every read: one begun before brings
// nothing.
//
//   PictureReads<QSize> reads_{this, readOnADecoder, [this](const auto& read, QImage image) { store(read, image); }};
//   reads_.ask({path, size});

#include "core/async/guarded_launch.h"
#include "core/picture/picture_decoders.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>

namespace tolvane {

template <typename Shape>
class PictureReads {
public:
    struct Read {
        QString path;
        Shape shape;
        quint64 round = 0;  // of the latest ask
    };
    struct Limits {
        int atOnce = kPictureDecoders;
        qsizetype waiting = std::numeric_limits<qsizetype>::max();
        std::function<void(const Read&)> letGo = [](const Read&) {};
    };

    // `owner` holds this; `read` runs on the UI thread and returns the read under way.
    PictureReads(QObject* owner, std::function<QCoro::Task<QImage>(const Read&)> read, std::function<void(const Read&, QImage)> done,
                 Limits limits = {})
        : owner_(owner), read_(std::move(read)), done_(std::move(done)), limits_(std::move(limits))
    {
    }

    // The round under way, counted when its first ask comes.
    quint64 round()
    {
        if (!roundOpen_) {
            roundOpen_ = true;
            ++round_;
            inRound_ = 0;
            QMetaObject::invokeMethod(owner_, [this] { roundOpen_ = false; }, Qt::QueuedConnection);
        }
        return round_;
    }
    quint64 latestRound() const { return round_; }

    void ask(Read read)
    {
        if (std::any_of(running_.cbegin(), running_.cend(), same(read))) {
            return;
        }
        read.round = round();
        const auto found = std::find_if(waiting_.cbegin(), waiting_.cend(), same(read));
        const qsizetype at = found - waiting_.cbegin();
        if (at < inRound_) {
            return;  // asked already in this round
        }
        if (found != waiting_.cend()) {
            waiting_.removeAt(at);
        }
        waiting_.insert(inRound_++, std::move(read));
        if (waiting_.size() > limits_.waiting) {
            const Read letGo = waiting_.takeLast();
            inRound_ = std::min(inRound_, waiting_.size());
            limits_.letGo(letGo);
        }
        startNext();
    }
    // Lets go of the reads of `path` that wait, of every shape.
    void letGo(const QString& path)
    {
        const auto ofPath = [&path](const Read& one) { return one.path == path; };
        inRound_ -= std::count_if(waiting_.cbegin(), waiting_.cbegin() + inRound_, ofPath);
        waiting_.removeIf(ofPath);
    }
    void dropWaiting()
    {
        waiting_.clear();
        inRound_ = 0;
    }
    void release()
    {
        ++generation_;
        dropWaiting();
        running_.clear();
    }

    bool isReading(const QString& path) const
    {
        return std::any_of(running_.cbegin(), running_.cend(), [&path](const Read& one) { return one.path == path; });
    }
    int running() const { return int(running_.size()); }
    bool isBusy() const { return !running_.isEmpty() || !waiting_.isEmpty(); }

private:
    static auto same(const Read& read)
    {
        return [&read](const Read& one) { return one.path == read.path && one.shape == read.shape; };
    }
    void startNext()
    {
        while (running_.size() < std::max(1, limits_.atOnce) && !waiting_.isEmpty()) {
            const Read next = waiting_.takeFirst();
            inRound_ = std::max<qsizetype>(0, inRound_ - 1);
            running_.append(next);
            launchGuarded(owner_, read_(next), [this, next, generation = generation_, owner = QPointer(owner_)](QImage image) {
                if (generation == generation_) {  // else released meanwhile
                    running_.removeIf(same(next));
                    done_(next, std::move(image));
                    if (owner) {  // not gone with what `done` did
                        startNext();
                    }
                }
            });
        }
    }

    QObject* owner_;
    std::function<QCoro::Task<QImage>(const Read&)> read_;
    std::function<void(const Read&, QImage)> done_;
    Limits limits_;
    QList<Read> waiting_;  // the next to run first
    QList<Read> running_;
    qsizetype inRound_ = 0;  // the first of waiting_, asked in the round under way
    quint64 round_ = 0;
    bool roundOpen_ = false;
    quint64 generation_ = 0;  // counts the releases
};

}  // namespace tolvane
