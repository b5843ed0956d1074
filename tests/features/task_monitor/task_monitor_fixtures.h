/*
 * Lets a test play the task event stream by hand: openings are recorded instead of reaching a
 * server. Each successful call of the function from subscriber() appends a subscription, and
 * send() and end() call the handlers of the newest one, so one must exist first. The handle given
 * back shares the subscription's open flag and clears it when released, which is what openCount()
 * counts. The builders at the end make the records and events that send() takes.
 */
#pragma once

// An in-process stand-in for the task event stream (the live map's tests drive it in fake time)
// and small record builders.

#include "features/task_monitor/state/unified_task_map_notifier.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace tolvane::test {

struct ScriptedTaskEvents {
    struct Subscription {
        QString spaceId;
        TaskEventHandlers handlers;
        std::shared_ptr<bool> open = std::make_shared<bool>(true);
    };

    // Read at each opening, so it can be switched between two of them; a refused opening is not
    // recorded.
    bool failToOpen = false;
    std::vector<Subscription> subscriptions;

    TaskEventSubscriber subscriber()
    {
        return [this](const QString& spaceId, TaskEventHandlers handlers) -> std::shared_ptr<void> {
            if (failToOpen)
                throw std::runtime_error("gRPC service unavailable");
            subscriptions.push_back({spaceId, std::move(handlers)});
            auto open = subscriptions.back().open;
            // A shared_ptr runs its deleter even for a null pointer. The flag is captured by its
            // own shared_ptr, so it stays valid when the vector grows and moves its entries.
            return std::shared_ptr<void>(nullptr, [open](void*) { *open = false; });
        };
    }
    Subscription& last() { return subscriptions.back(); }
    int openCount() const
    {
        int count = 0;
        for (const auto& subscription : subscriptions)
            count += *subscription.open ? 1 : 0;
        return count;
    }
    void send(const TaskEventInfo& event) { last().handlers.onEvent(event); }
    void end(grpc::Status status = grpc::Status::OK) { last().handlers.onFinished(CallStatus{std::move(status), {}, {}}); }
};

inline TaskSnapshotInfo record(const QString& id, MonitorTaskStatus status = MonitorTaskStatus::processing,
                               TaskCategory category = TaskCategory::other, double progress = 0)
{
    TaskSnapshotInfo task;
    task.id = id;
    task.status = status;
    task.category = category;
    task.progress = progress;
    return task;
}

inline TaskEventInfo eventOf(const TaskSnapshotInfo& task, std::optional<CategoryDetail> detail = std::nullopt)
{
    return TaskEventInfo{TaskEventType::progress, task, std::move(detail)};
}

} // namespace tolvane::test
