#pragma once

// What a watch loop over server streams needs to stop at once: the stream being read, the
// back-off wait between reconnections, and the cancelled flag. cancel() cancels the call, the
// timer, and wakes the loop wherever it waits, so the loop sees the flag after its await.
//
//   auto inbox = std::make_shared<ServerStreamInbox<RunEvent>>();
//   control.beginReading(inbox, openWatch(after, inbox->handlers()));
//   ... co_await inbox->next() ...;  control.stopReading();
//   co_await control.backoff(400);  if (control.cancelled()) co_return;

#include "features/chat/engine/stream_reading.h"

#include "core/async/clock.h"
#include "core/grpc/pending_value.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class StreamWatchControl {
public:
    bool cancelled() const { return cancelled_; }

    template <class Message>
    void beginReading(const std::shared_ptr<ServerStreamInbox<Message>>& inbox, StreamReading reading)
    {
        abortReading_ = [inbox] { inbox->abort(); };
        reading_ = std::move(reading);
    }

    void stopReading()
    {
        reading_.cancel();
        abortReading_ = {};
    }

    // Waits `ms` on the app clock, or until cancel().
    QCoro::Task<void> backoff(qint64 ms)
    {
        auto wake = std::make_shared<PendingValue<bool>>();
        backoffWake_ = wake;
        backoffTimer_ = clock().singleShot(ms, nullptr, [wake] { wake->set(true); });
        co_await PendingValue<bool>::Awaiter(wake);
        backoffTimer_.cancel();
        backoffWake_.reset();
    }

    // Waking the loop may end it: the caller keeps the loop's owner alive across this call.
    void cancel()
    {
        cancelled_ = true;
        backoffTimer_.cancel();
        reading_.cancel();
        auto wake = std::exchange(backoffWake_, {});
        auto abort = std::exchange(abortReading_, {});
        if (wake)
            wake->set(false);
        if (abort)
            abort();
    }

private:
    StreamReading reading_;
    std::function<void()> abortReading_;
    Timer backoffTimer_;
    std::shared_ptr<PendingValue<bool>> backoffWake_;
    bool cancelled_ = false;
};

} // namespace tolvane
