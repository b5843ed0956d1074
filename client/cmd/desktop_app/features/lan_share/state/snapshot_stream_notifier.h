#pragma once

// A state holder that follows a stream of complete snapshots under one routing scope: loading
// until the first snapshot, data with each later one, an error after a broken stream; it reopens
// by itself after 5, 10, 20, 40, 60, 60 … s, and an accepted snapshot sets the wait back to 5 s.
// Without a scope it holds the empty value and opens nothing. A generation counter, raised at
// every build, disconnection and disposal, makes callbacks of an earlier stream inert.
//
// Each build also settles a one-shot a caller can await: its first snapshot, the failure that
// came before one, or, when a reconnect or the disposal overtakes the build first, the state
// error `overtaken`; the newer build then has its own one-shot.
//
//   ComputeStatusNotifier notifier(scope, opener);   // a subclass names the texts and the extraction
//   notifier.start();
//   notifier.state().valueOrNull();
//   T first = co_await notifier.firstSnapshot()->wait();

#include "features/lan_share/data/lan_stream.h"
#include "features/lan_share/domain/stream_reconnect_delay.h"

#include "core/async/clock.h"
#include "core/async/one_shot.h"
#include "core/services/capability_routing_scope.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/utils/app_errors.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

template <class Event, class T>
class SnapshotStreamNotifier : public Notifier<AsyncValue<T>> {
public:
    // An event's snapshot, or none when it carries none (a broken stream).
    using Extract = std::function<std::optional<T>(const Event&)>;

    struct Texts {
        QString missingSnapshot;
        QString ended;
        QString overtaken;
    };

    SnapshotStreamNotifier(std::optional<CapabilityRoutingScope> scope, LanStreamOpener<Event> open, Extract extract,
        T emptyValue, Texts texts)
        : scope_(std::move(scope)), open_(std::move(open)), extract_(std::move(extract)),
          emptyValue_(std::move(emptyValue)), texts_(std::move(texts))
    {
    }
    ~SnapshotStreamNotifier() override { release(); }

    void start() { build(); }

    int generation() const { return generation_; }
    qint64 nextReconnectDelayMs() const { return delay_.currentMs(); }
    bool isSubscribed() const { return subscription_ != nullptr; }
    bool isReconnectPending() const { return reconnectTimer_.isActive(); }
    // The latest build's outcome (see above); settled with the empty value when there is no scope.
    std::shared_ptr<OneShot<T>> firstSnapshot() const { return firstSnapshot_; }

private:
    void build()
    {
        firstSnapshot_ = std::make_shared<OneShot<T>>();
        if (!scope_) {
            this->setState(AsyncValue<T>::data(emptyValue_));
            firstSnapshot_->complete(emptyValue_);
            return;
        }
        const int built = ++generation_;
        LanStreamHandlers<Event> handlers;
        handlers.onData = [this, built](const Event& event) { onEvent(built, event); };
        handlers.onError = [this, built](std::exception_ptr error) { disconnect(built, std::move(error)); };
        handlers.onDone = [this, built] { disconnect(built, std::make_exception_ptr(StateError(texts_.ended))); };
        try {
            LanStreamHandle handle = open_(std::move(handlers));
            // A stream that failed while opening has already moved the generation on.
            if (generation_ == built)
                subscription_ = std::move(handle);
        } catch (...) {
            disconnect(built, std::current_exception());
        }
    }

    void onEvent(int built, const Event& event)
    {
        if (built != generation_)
            return;
        std::optional<T> snapshot = extract_(event);
        if (!snapshot) {
            disconnect(built, std::make_exception_ptr(StateError(texts_.missingSnapshot)));
            return;
        }
        delay_.reset();
        // Published first, so that whoever awaits the first snapshot finds it in the state too.
        auto first = firstSnapshot_;
        this->setState(AsyncValue<T>::data(*snapshot));
        first->complete(std::move(*snapshot));
    }

    void disconnect(int built, std::exception_ptr error)
    {
        if (built != generation_)
            return;
        ++generation_;
        subscription_.reset();
        this->setState(this->state().toError(error));
        scheduleReconnect();
        firstSnapshot_->fail(std::move(error));
    }

    void scheduleReconnect()
    {
        reconnectTimer_.cancel();
        const int captured = generation_;
        reconnectTimer_ = clock().singleShot(delay_.take(), this, [this, captured] {
            if (generation_ == captured)
                rebuild();
        });
    }

    void rebuild()
    {
        release();
        this->setState(this->state().toLoading());
        build();
    }

    void release()
    {
        ++generation_;
        subscription_.reset();
        reconnectTimer_.cancel();
        // A build still waiting for its first snapshot never gets one now.
        if (firstSnapshot_ && !firstSnapshot_->isDone())
            firstSnapshot_->fail(std::make_exception_ptr(StateError(texts_.overtaken)));
    }

    std::optional<CapabilityRoutingScope> scope_;
    LanStreamOpener<Event> open_;
    Extract extract_;
    T emptyValue_;
    Texts texts_;
    int generation_ = 0;
    StreamReconnectDelay delay_;
    LanStreamHandle subscription_;
    Timer reconnectTimer_;
    std::shared_ptr<OneShot<T>> firstSnapshot_;
};

} // namespace tolvane
