/*
 * Translates the task monitor's protobuf messages into the domain's own types. Enumerations arrive
 * as plain integers, and values with no counterpart fall back to a default instead of failing.
 * convertSnapshot() is the shared core: events and graph nodes both pass their task through it.
 * Empty strings and unset timestamps become absent optionals where the domain type has one.
 */
#include "features/task_monitor/domain/models/unified_task_converters.h"

#include "features/knowledge/data/ingest/ingest_conversions.h"

#include "core/services/wire_text_list.h"
#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace tm = brivanta::facade::task_monitor;

namespace {

// Turns an empty text into an absent value, so a top-level task has no parent id rather than an
// empty one.
std::optional<QString> nonEmpty(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return QString::fromStdString(text);
}

std::optional<QDateTime> timeOf(bool present, const google::protobuf::Timestamp& stamp)
{
    // Presence has to be passed in, because protobuf returns a default message for an unset field,
    // and that would read as 1 January 1970.
    if (!present)
        return std::nullopt;
    return wireTimestampUtc(stamp);
}

// Used for snapshots and events alike. The three values are all strings and are matched by
// position, so they must stay in the order of the struct's fields.
VisualIndexDetail visualDetail(const tm::VisualIndexDetail& detail)
{
    return {QString::fromStdString(detail.file_record_id()), QString::fromStdString(detail.knowledge_base_id()),
            QString::fromStdString(detail.batch_id())};
}

} // namespace

MonitorTaskStatus convertTaskStatus(int wire)
{
    switch (wire) {
    case tm::TASK_STATUS_QUEUED: return MonitorTaskStatus::queued;
    case tm::TASK_STATUS_PROCESSING: return MonitorTaskStatus::processing;
    case tm::TASK_STATUS_COMPLETED: return MonitorTaskStatus::completed;
    case tm::TASK_STATUS_FAILED: return MonitorTaskStatus::failed;
    case tm::TASK_STATUS_CANCELLED: return MonitorTaskStatus::cancelled;
    case tm::TASK_STATUS_PAUSED: return MonitorTaskStatus::paused;
    case tm::TASK_STATUS_RETRY_EXHAUSTED: return MonitorTaskStatus::retryExhausted;
    case tm::TASK_STATUS_RETRYING: return MonitorTaskStatus::retrying;
    // Covers pending itself and any number not listed. A task with an unknown status therefore
    // counts as active and stays in the running list.
    default: return MonitorTaskStatus::pending;
    }
}

TaskCategory convertTaskCategory(int wire)
{
    switch (wire) {
    case tm::TASK_CATEGORY_KNOWLEDGE_BASE: return TaskCategory::knowledgeBase;
    case tm::TASK_CATEGORY_FILE_PROCESSING: return TaskCategory::fileProcessing;
    case tm::TASK_CATEGORY_FILE_CONTENT_SPLITTING: return TaskCategory::fileSplitting;
    case tm::TASK_CATEGORY_EMBEDDING: return TaskCategory::embedding;
    case tm::TASK_CATEGORY_OCR: return TaskCategory::ocr;
    // Import and export have no category of their own in the domain and share `other`.
    case tm::TASK_CATEGORY_IMPORT:
    case tm::TASK_CATEGORY_EXPORT:
    case tm::TASK_CATEGORY_OTHER: return TaskCategory::other;
    case tm::TASK_CATEGORY_LAN_DOWNLOAD: return TaskCategory::lanDownload;
    case tm::TASK_CATEGORY_LAN_UPLOAD: return TaskCategory::lanUpload;
    case tm::TASK_CATEGORY_MEETING_TRANSCRIPTION: return TaskCategory::meetingTranscription;
    case tm::TASK_CATEGORY_VISUAL_INDEX: return TaskCategory::visualIndex;
    // A task of an unknown category is still shown under the filter for all categories, but under
    // no single one.
    default: return TaskCategory::unspecified;
    }
}

TaskErrorType convertTaskErrorType(int wire)
{
    // The cast below takes the wire number as the enumerator's position, so the two orders must
    // agree. The last enumerator is the upper bound: 8 gives `userCancelled`, 9 gives `none`. An
    // enumerator added after it needs this bound moved.
    if (wire < 0 || wire > static_cast<int>(TaskErrorType::userCancelled))
        return TaskErrorType::none;
    return static_cast<TaskErrorType>(wire);
}

TaskEventType convertTaskEventType(int wire)
{
    // Same scheme as for the error type: 9 is `resyncRequired`, while 10 and negative numbers
    // become `unspecified`.
    if (wire < 0 || wire > static_cast<int>(TaskEventType::resyncRequired))
        return TaskEventType::unspecified;
    return static_cast<TaskEventType>(wire);
}

TaskGraphEdgeType convertGraphEdgeType(int wire)
{
    // Mapped by name, so this enum's order does not have to match the wire's numbers.
    switch (wire) {
    case tm::TASK_GRAPH_EDGE_PARENT_CHILD: return TaskGraphEdgeType::parentChild;
    case tm::TASK_GRAPH_EDGE_DEPENDENCY: return TaskGraphEdgeType::dependency;
    default: return TaskGraphEdgeType::unspecified;
    }
}

TaskSnapshotInfo convertSnapshot(const tm::TaskSnapshot& snapshot)
{
    TaskSnapshotInfo task;
    task.id = QString::fromStdString(snapshot.id());
    task.parentId = nonEmpty(snapshot.parent_id());
    task.status = convertTaskStatus(snapshot.status());
    task.category = convertTaskCategory(snapshot.category());
    task.errorType = convertTaskErrorType(snapshot.error_type());
    task.documentFailureReason = convertToDocumentFailureReason(snapshot.document_failure_reason());
    task.displayName = QString::fromStdString(snapshot.display_name());
    task.progress = snapshot.progress();
    task.message = QString::fromStdString(snapshot.message());
    task.errorMessage = QString::fromStdString(snapshot.error_message());
    task.successCount = snapshot.success_count();
    task.failureCount = snapshot.failure_count();
    task.totalCount = snapshot.total_count();
    task.retryCount = snapshot.retry_count();
    task.createdAt = timeOf(snapshot.has_created_at(), snapshot.created_at());
    task.startedAt = timeOf(snapshot.has_started_at(), snapshot.started_at());
    task.finishedAt = timeOf(snapshot.has_finished_at(), snapshot.finished_at());
    task.nextRetryAt = timeOf(snapshot.has_next_retry_at(), snapshot.next_retry_at());
    task.childIds = wireTextList(snapshot.child_ids());
    task.childIdsTruncated = snapshot.child_ids_truncated();
    task.dependencyIds = wireTextList(snapshot.dependency_ids());
    task.spaceId = QString::fromStdString(snapshot.space_id());
    // The visual index is the one detail taken from the snapshot itself; the other three kinds are
    // read from an event. Without it, `detail` stays absent.
    if (snapshot.has_visual_index())
        task.detail = visualDetail(snapshot.visual_index());
    return task;
}

TaskEventInfo convertTaskEvent(const tm::TaskEvent& event)
{
    // The event's detail is kept beside the task and not merged into it, so `info.task->detail`
    // can be absent while `info.detail` is set.
    TaskEventInfo info;
    info.eventType = convertTaskEventType(event.event_type());
    // An event without a task leaves `task` absent, so it must be checked before use.
    if (event.has_task())
        info.task = convertSnapshot(event.task());
    switch (event.detail_case()) {
    case tm::TaskEvent::kKnowledgeBase: {
        const auto& kb = event.knowledge_base();
        // Filled by position: the three counts are all integers, so a swapped pair would still
        // compile and show wrong progress.
        info.detail = KnowledgeBaseDetail{kb.chunk_count(), kb.embedded_count(), kb.total_chunk_count(),
                                          nonEmpty(kb.knowledge_base_name())};
        break;
    }
    case tm::TaskEvent::kFileProcessing: {
        const auto& file = event.file_processing();
        info.detail = FileProcessingDetail{file.current_page(), file.total_pages(), nonEmpty(file.processor_name())};
        break;
    }
    case tm::TaskEvent::kLanTransfer: {
        const auto& lan = event.lan_transfer();
        // The five optional texts in a row are also matched by position and must follow the order
        // of the struct's fields.
        info.detail = LanTransferDetail{lan.speed_bytes_per_second(), nonEmpty(lan.peer_id()), nonEmpty(lan.peer_name()),
            nonEmpty(lan.current_file_name()), nonEmpty(lan.current_file_path()),
            nonEmpty(lan.completed_output_path()), lan.transferred_files(), lan.total_files()};
        break;
    }
    case tm::TaskEvent::kVisualIndex:
        info.detail = visualDetail(event.visual_index());
        break;
    // No detail set, or one of an unlisted kind: `info.detail` stays absent.
    default:
        break;
    }
    return info;
}

TaskGraphInfo convertTaskGraph(const tm::TaskGraph& graph)
{
    TaskGraphInfo info;
    for (const auto& node : graph.nodes()) {
        // Nodes keep the order in which they were sent. Protobuf returns a default message for an
        // unset task, so such a node would get a task with an empty id.
        info.nodes.append({convertSnapshot(node.task()), node.layer(), node.is_root(),
                           wireTextList(node.blocked_dependency_ids())});
    }
    for (const auto& edge : graph.edges()) {
        // Edge ends are copied as ids without a check that a node with that id exists, so a lookup
        // by them can fail.
        info.edges.append({QString::fromStdString(edge.from_task_id()), QString::fromStdString(edge.to_task_id()),
                           convertGraphEdgeType(edge.type())});
    }
    return info;
}

} // namespace tolvane
