/*
 * Builds protobuf task messages from plain arguments, so that a caller sets only the fields it
 * cares about. A snapshot is made first, then copied into an event, and a detail message can be
 * assigned to that event afterwards.
 */
#include "testing/fake_task_monitor/sample_task_events.h"

namespace tolvane::test {

tm::TaskSnapshot snapshot(const std::string& id, tm::TaskCategory category, tm::TaskStatus status, float progress,
    const std::string& parentId, std::int64_t createdSeconds)
{
    tm::TaskSnapshot task;
    task.set_id(id);
    task.set_category(category);
    task.set_status(status);
    task.set_progress(progress);
    task.set_parent_id(parentId);
    task.set_display_name(id);
    // Zero or a negative value leaves created_at unset, so has_created_at() is false instead of
    // reporting the epoch.
    if (createdSeconds > 0)
        task.mutable_created_at()->set_seconds(createdSeconds);
    return task;
}

tm::TaskEvent taskEvent(const tm::TaskSnapshot& task, tm::TaskEventType type)
{
    tm::TaskEvent event;
    event.set_event_type(type);
    *event.mutable_task() = task;
    return event;
}

tm::TaskEvent resyncEvent()
{
    // Carries only the event type; has_task() stays false, so a reader must check the type before
    // using the task.
    tm::TaskEvent event;
    event.set_event_type(tm::TASK_EVENT_RESYNC_REQUIRED);
    return event;
}

tm::LanTransferDetail lanDetail(const std::string& peerId, const std::string& peerName, std::int64_t speed)
{
    tm::LanTransferDetail detail;
    detail.set_peer_id(peerId);
    detail.set_peer_name(peerName);
    detail.set_speed_bytes_per_second(speed);
    return detail;
}

tm::KnowledgeBaseDetail knowledgeBaseDetail(const std::string& name, int embedded, int total)
{
    tm::KnowledgeBaseDetail detail;
    detail.set_knowledge_base_name(name);
    detail.set_embedded_count(embedded);
    detail.set_total_chunk_count(total);
    return detail;
}

} // namespace tolvane::test
