#pragma once

// Checks a list of inputs on the shared thread pool, a few at a time, and hands the outcomes over
// in the inputs' order as they become ready: a page that reads each of thousands of files before
// listing it shows the first ones while the rest are read, and never waits on one file at a time.
//
//   co_await checkEachOnWorkers<QString, std::optional<Picture>>(this, paths, kChecksAtOnce,
//       [](const QString& path) { return probe(path); },
//       [this](QList<std::optional<Picture>> ready) { list(ready); });
//
// At most `atOnce` checks run together. Each handing over holds every outcome ready from where the
// last one stopped (one that finished early waits for those before it), so `take` sees the inputs'
// order. The first outcomes are handed over on the next turn of the event loop, later ones together
// at most every kHandOverEveryMs (each handing over lays the page out anew: thousands of them, one
// a file, would keep the page drawing), and the last ones before the whole ends. A check runs on a worker: it holds copies, never the page. Once `context` has gone no
// further check starts and nothing more is handed over. A check that throws ends the whole with
// its error, after the checks under way.

#include "core/async/clock.h"
#include "core/async/run_on_worker.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

// How many checks of files a page runs at once: a few, so that the disk and the other work of
// the pool keep their share.
inline int fileChecksAtOnce()
{
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}

// How often outcomes that keep coming are handed over.
constexpr qint64 kHandOverEveryMs = 50;

namespace detail {

template <class In, class Out>
struct ChecksUnderWay {
    QPointer<QObject> context;
    QList<In> inputs;
    std::function<Out(const In&)> check;
    std::function<void(QList<Out>)> take;
    std::vector<std::optional<Out>> outcomes;
    qsizetype next = 0;
    qsizetype handed = 0;
    Timer handOver;
    std::optional<qint64> handedAt;

    // Soon, with whatever else has come by then: on the next turn the first time, else a while
    // after the handing over before.
    static void handOverSoon(const std::shared_ptr<ChecksUnderWay>& checks)
    {
        if (checks->handOver.isActive() || !checks->context) {
            return;
        }
        const qint64 wait = checks->handedAt ? std::max<qint64>(0, *checks->handedAt + kHandOverEveryMs - clock().nowMs()) : 0;
        // The timer holds the record weakly: it is the record's own.
        checks->handOver = clock().singleShot(wait, checks->context.data(), [weak = std::weak_ptr<ChecksUnderWay>(checks)] {
            if (const std::shared_ptr<ChecksUnderWay> alive = weak.lock()) {
                alive->handOverReady();
            }
        });
    }

    void handOverReady()
    {
        handOver.cancel();
        handedAt = clock().nowMs();
        QList<Out> ready;
        while (handed < qsizetype(outcomes.size()) && outcomes[handed].has_value()) {
            ready.append(std::move(*outcomes[handed]));
            outcomes[handed].reset();
            ++handed;
        }
        if (!ready.isEmpty() && context) {
            take(std::move(ready));
        }
    }
};

template <class In, class Out>
QCoro::Task<void> checkLane(std::shared_ptr<ChecksUnderWay<In, Out>> checks)
{
    while (checks->context && checks->next < checks->inputs.size()) {
        const qsizetype at = checks->next++;
        QCoro::Task<Out> checking = runOnWorker([check = checks->check, input = checks->inputs.at(at)] { return check(input); });
        Out outcome = co_await std::move(checking);
        checks->outcomes[size_t(at)].emplace(std::move(outcome));
        ChecksUnderWay<In, Out>::handOverSoon(checks);
    }
}

}  // namespace detail

template <class In, class Out>
QCoro::Task<void> checkEachOnWorkers(QObject* context, QList<In> inputs, int atOnce, std::function<Out(const In&)> check,
                                     std::function<void(QList<Out>)> take)
{
    auto checks = std::make_shared<detail::ChecksUnderWay<In, Out>>();
    checks->context = context;
    checks->outcomes.resize(size_t(inputs.size()));
    checks->inputs = std::move(inputs);
    checks->check = std::move(check);
    checks->take = std::move(take);
    std::vector<QCoro::Task<void>> lanes;
    const int count = int(std::min<qsizetype>(std::max(1, atOnce), checks->inputs.size()));
    lanes.reserve(size_t(count));
    for (int lane = 0; lane < count; ++lane) {
        lanes.push_back(detail::checkLane(checks));
    }
    std::exception_ptr failure;
    for (QCoro::Task<void>& lane : lanes) {
        try {
            co_await std::move(lane);
        } catch (...) {
            failure = failure ? failure : std::current_exception();
            checks->context = nullptr;  // no further check starts
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    checks->handOverReady();
}

}  // namespace tolvane
