#pragma once

// The live task map of one space: every task the node agent reports, by id, in the order first
// seen. Snapshots are buffered and published at most every 100 ms, the map is held to its display
// window, and the event stream is reopened by itself after min(3 × 2^n, 60) s plus jitter (n the
// failed attempts in a row; any event sets n back to 0). RESYNC_REQUIRED empties the map and
// subscribes again at once.
//
//   UnifiedTaskMapNotifier& live = ref.read(unifiedTaskMapProvider);
//   for (const TaskSnapshotInfo& task : live.state().values()) ...
//   live.refresh();          // empty, subscribe again
//   live.clearTerminal();    // hide the finished tasks shown now; the node agent keeps them

#include "features/task_monitor/domain/models/task_map.h"

#include "core/async/timer.h"
#include "core/grpc/call_result.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>
#include <memory>

namespace tolvane {

struct TaskEventHandlers {
    std::function<void(const TaskEventInfo&)> onEvent;
    std::function<void(const CallStatus&)> onFinished;  // the stream's error or end
};
// Opens the event stream of a space ("" for none); releasing the handle cancels it. May throw
// (no channel), which counts as a failed attempt.
using TaskEventSubscriber = std::function<std::shared_ptr<void>(const QString& spaceId, TaskEventHandlers)>;
// Uniform in [0, 1): the jitter of the reconnect delay.
using RandomSource = std::function<double()>;
// What outlives a change of space: the count of failed attempts in a row.
struct TaskMapCarry {
    int reconnectAttempts = 0;
};

class UnifiedTaskMapNotifier : public Notifier<TaskMap> {
    Q_OBJECT
public:
    static constexpr qint64 kFlushMs = 100;
    static constexpr int kPendingLimit = 1200;
    static constexpr int kPendingKeep = 600;

    UnifiedTaskMapNotifier(QString spaceId, TaskEventSubscriber subscribe, RandomSource random,
        std::shared_ptr<TaskMapCarry> carry);
    ~UnifiedTaskMapNotifier() override;

    // Subscribes for the space; the map starts empty.
    void start();
    // Cancels the stream and both timers and empties the buffer; the provider calls it on rebuild.
    void stop();

    void refresh();
    // Drops the finished tasks from the map and keeps them out while they stay finished.
    void clearTerminal();

    const QString& spaceId() const { return spaceId_; }
    int reconnectAttempts() const { return carry_->reconnectAttempts; }
    int pendingCount() const { return pending_.size(); }
    bool isSubscribed() const { return subscription_ != nullptr; }
    bool isReconnectPending() const { return reconnectTimer_.isActive(); }
    // From a refresh or a resync, which empty the map, until the stream's first tasks are in it or
    // the stream ends (or does not open): the tasks shown before are likely to come back, so a view may keep what it
    // made for them, out of sight, meanwhile.
    bool awaitingSnapshot() const { return awaitingSnapshot_; }

private:
    void connectStream();
    void scheduleReconnect();
    void onEvent(const TaskEventInfo& event);
    void flush();

    QString spaceId_;
    TaskEventSubscriber subscribe_;
    RandomSource random_;
    std::shared_ptr<TaskMapCarry> carry_;
    std::shared_ptr<void> subscription_;
    Timer flushTimer_;
    Timer reconnectTimer_;
    TaskMap pending_;
    QSet<QString> hiddenTerminal_;
    bool stopped_ = false;
    bool awaitingSnapshot_ = false;
};

} // namespace tolvane
