#pragma once

// The wait before a LAN status stream is opened again: 5 s, then twice the last wait, at most
// 60 s (5, 10, 20, 40, 60, 60 …); an accepted event sets it back to 5 s.
//
//   Timer retry = clock().singleShot(delay_.take(), this, [this] { reopen(); });
//   ...  delay_.reset();   // on an accepted event

#include <QtGlobal>

namespace tolvane {

class StreamReconnectDelay {
public:
    static constexpr qint64 kInitialMs = 5'000;
    static constexpr qint64 kMaxMs = 60'000;

    // The wait to use now; the next one doubles.
    qint64 take()
    {
        const qint64 now = currentMs_;
        currentMs_ = qBound<qint64>(0, now * 2, kMaxMs);
        return now;
    }
    void reset() { currentMs_ = kInitialMs; }
    qint64 currentMs() const { return currentMs_; }

private:
    qint64 currentMs_ = kInitialMs;
};

} // namespace tolvane
