#pragma once

// Runs the Qt event loop until `done` holds or `limit` has passed; returns whether it holds. For
// waiting on real I/O (a gRPC answer), never as a stand-in for fake time.
//
//   ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace tolvane::test {

template <class Predicate>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    if (done()) {
        return true;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(std::chrono::milliseconds(2));
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() > limit.count()) {
            loop.quit();
        }
    });
    tick.start();
    loop.exec();
    return done();
}

} // namespace tolvane::test
