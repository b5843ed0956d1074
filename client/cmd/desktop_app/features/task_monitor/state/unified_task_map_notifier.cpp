/*
 * Turns a space's event stream into a published task map. Events go from connectStream() through
 * onEvent() into a buffer, and flush() merges that into the state; any end of the stream goes to
 * scheduleReconnect(), which leads back to connectStream().
 */
#include "features/task_monitor/state/unified_task_map_notifier.h"

#include "features/task_monitor/domain/models/reconnect_delay.h"
#include "features/task_monitor/domain/models/task_display_window.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("UnifiedTaskMap"));
    return log;
}

} // namespace

// Without a carry the notifier makes its own, so carry_ is never null and the count of attempts
// starts at 0.
UnifiedTaskMapNotifier::UnifiedTaskMapNotifier(QString spaceId, TaskEventSubscriber subscribe, RandomSource random,
    std::shared_ptr<TaskMapCarry> carry)
    : spaceId_(std::move(spaceId)), subscribe_(std::move(subscribe)), random_(std::move(random)),
      carry_(carry ? std::move(carry) : std::make_shared<TaskMapCarry>())
{
}

UnifiedTaskMapNotifier::~UnifiedTaskMapNotifier()
{
    stop();
}

void UnifiedTaskMapNotifier::start()
{
    stopped_ = false;
    connectStream();
}

void UnifiedTaskMapNotifier::stop()
{
    // Set first, so a handler that runs while the stream is released finds it and schedules no new
    // attempt.
    stopped_ = true;
    awaitingSnapshot_ = false;
    subscription_.reset();
    flushTimer_.cancel();
    reconnectTimer_.cancel();
    pending_.clear();
}

void UnifiedTaskMapNotifier::connectStream()
{
    if (stopped_)
        return;
    // The old stream is released before a new one opens, so two never feed the buffer together.
    subscription_.reset();
    QPointer<UnifiedTaskMapNotifier> self(this);
    TaskEventHandlers handlers;
    handlers.onEvent = [self](const TaskEventInfo& event) {
        if (!self)
            return;
        self->carry_->reconnectAttempts = 0;
        self->onEvent(event);
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (!self)
            return;
        // Every subscription ends at its 30 s deadline; only other ends are worth a line.
        if (!end.ok() && end.status.error_code() != grpc::StatusCode::DEADLINE_EXCEEDED)
            logger().w(QStringLiteral("任务事件流中断: 状态码 %1").arg(int(end.status.error_code())));
        self->awaitingSnapshot_ = false;
        self->scheduleReconnect();
    };
    try {
        subscription_ = subscribe_(spaceId_, std::move(handlers));
    } catch (...) {
        logger().w(QStringLiteral("无法订阅任务事件: ") + describeError(std::current_exception()));
        awaitingSnapshot_ = false;
        scheduleReconnect();
    }
}

void UnifiedTaskMapNotifier::scheduleReconnect()
{
    if (stopped_)
        return;
    reconnectTimer_.cancel();
    // The count is raised after it is used: the first failure waits 3 s plus jitter, the second 6
    // s, and from the sixth on the limit of 60 s holds.
    const int seconds = taskStreamReconnectDelaySeconds(carry_->reconnectAttempts, random_ ? random_() : 0.0);
    ++carry_->reconnectAttempts;
    reconnectTimer_ = clock().singleShot(qint64(seconds) * 1000, this, [this] { connectStream(); });
}

void UnifiedTaskMapNotifier::onEvent(const TaskEventInfo& event)
{
    if (event.eventType == TaskEventType::resyncRequired) {
        pending_.clear();
        flushTimer_.cancel();
        reconnectTimer_.cancel();
        carry_->reconnectAttempts = 0;
        // Set before the empty map is published, because listeners react to that change: the tile
        // cache reads this flag to keep tiles whose tasks are briefly missing.
        awaitingSnapshot_ = true;
        setState(TaskMap());
        connectStream();
        return;
    }
    if (!event.task)
        return;
    // A task reported again moves to the end, so the tail of the buffer holds the tasks heard of
    // last.
    pending_.moveToEnd(event.task->copyWith(event.detail));
    if (pending_.size() > kPendingLimit) {
        QSet<QString> recent;
        const QList<TaskSnapshotInfo>& buffered = pending_.values();
        // The start cannot be negative, as the buffer holds more than 1200 here: with 1201
        // entries, indexes 601 to 1200 give the 600 recent ids.
        for (qsizetype i = buffered.size() - kPendingKeep; i < buffered.size(); ++i)
            recent.insert(buffered.at(i).id);
        pending_ = limitTaskProjectionForDisplay(pending_, recent);
    }
    // A running timer is not restarted, so a steady flow of events cannot put off the flush.
    if (!flushTimer_.isActive())
        flushTimer_ = clock().singleShot(kFlushMs, this, [this] { flush(); });
}

void UnifiedTaskMapNotifier::flush()
{
    if (pending_.isEmpty())
        return;
    QSet<QString> flushed;
    TaskMap next = state();
    for (const TaskSnapshotInfo& task : pending_.values()) {
        // A finished task the user cleared from the display stays away when the stream reports it
        // again (every new subscription does); it comes back only once it runs again.
        if (task.isTerminal() && hiddenTerminal_.contains(task.id))
            continue;
        // Once it is reported as running, the task is no longer marked, and its next finish is
        // shown.
        hiddenTerminal_.remove(task.id);
        flushed.insert(task.id);
        next.put(task);
    }
    pending_.clear();
    awaitingSnapshot_ = false;
    // Published once for the whole buffer, so listeners see one change however many tasks came in.
    setState(limitTaskProjectionForDisplay(next, flushed));
}

void UnifiedTaskMapNotifier::refresh()
{
    // A flush timer may still be running; it finds the buffer empty and returns, or publishes what
    // the new stream has brought by then. Tasks hidden by clearTerminal() stay hidden, since their
    // ids are kept.
    pending_.clear();
    carry_->reconnectAttempts = 0;
    reconnectTimer_.cancel();
    awaitingSnapshot_ = true;
    setState(TaskMap());
    connectStream();
}

void UnifiedTaskMapNotifier::clearTerminal()
{
    // Only the display: the node agent keeps the records until the user purges the history, which
    // asks first because it cannot be undone.
    TaskMap kept;
    for (const TaskSnapshotInfo& task : state().values()) {
        if (task.isTerminal())
            hiddenTerminal_.insert(task.id);
        else
            kept.put(task);
    }
    setState(std::move(kept));
}

} // namespace tolvane
