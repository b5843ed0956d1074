/*
 * Maps task categories, statuses and failures to translated texts, icon names and palette colours,
 * so that the widgets showing a task agree on them. The functions keep no state; texts are looked
 * up through tr on each call, and the colour is picked from the palette the caller passes in. The
 * switches over statuses and failures list their values one by one, while the chip glyph and the
 * status colour have a default that takes the rest.
 */
#include "features/task_monitor/presentation/screens/task_monitor_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"

namespace tolvane {

QString taskCategoryLabel(TaskCategory category)
{
    // The key is put together at run time, so a search for a full key does not lead here. A change
    // to what taskCategorySnakeName returns changes the key looked up, and the translations have
    // to follow.
    return tolvane::tr(QStringLiteral("task_monitor.category.") + taskCategorySnakeName(category));
}

QString taskCategoryChipGlyph(TaskCategory category)
{
    switch (category) {
    // `unspecified` stands for no category filter, the value the page sets when it clears the
    // filters, hence the glyph for everything.
    case TaskCategory::unspecified: return QStringLiteral("all_inclusive");
    case TaskCategory::knowledgeBase: return QStringLiteral("library_books");
    case TaskCategory::fileSplitting: return QStringLiteral("content_cut");
    case TaskCategory::embedding: return QStringLiteral("hub");
    case TaskCategory::ocr: return QStringLiteral("document_scanner");
    case TaskCategory::visualIndex: return QStringLiteral("image_search");
    case TaskCategory::lanDownload: return QStringLiteral("downloading");
    case TaskCategory::lanUpload: return QStringLiteral("upload");
    case TaskCategory::other: return QStringLiteral("more_horiz");
    // A category added to the enum lands here without a compiler warning and gets an empty glyph
    // until it has a case above.
    default: return {};
    }
}

QString taskStatusLabel(MonitorTaskStatus status)
{
    switch (status) {
    // A pending task takes its text from the section keys, not the status keys, so a change to
    // that section text changes this label too. Queued has a text of its own, though both share
    // one glyph below.
    case MonitorTaskStatus::pending: return tolvane::tr(QStringLiteral("task_monitor.section.waiting"));
    case MonitorTaskStatus::queued: return tolvane::tr(QStringLiteral("task_monitor.status.queued"));
    case MonitorTaskStatus::processing: return tolvane::tr(QStringLiteral("task_monitor.status.processing"));
    case MonitorTaskStatus::completed: return tolvane::tr(QStringLiteral("task_monitor.status.completed"));
    case MonitorTaskStatus::failed: return tolvane::tr(QStringLiteral("task_monitor.status.failed"));
    case MonitorTaskStatus::cancelled: return tolvane::tr(QStringLiteral("task_monitor.status.cancelled"));
    case MonitorTaskStatus::paused: return tolvane::tr(QStringLiteral("task_monitor.status.paused"));
    case MonitorTaskStatus::retryExhausted: return tolvane::tr(QStringLiteral("task_monitor.status.retry_exhausted"));
    case MonitorTaskStatus::retrying: return tolvane::tr(QStringLiteral("task_monitor.status.retrying"));
    }
    // Without a default in the switch, compilers that check enums can warn about a status that has
    // no case. This return serves values outside the enumerators.
    return {};
}

QString taskStatusGlyph(MonitorTaskStatus status)
{
    switch (status) {
    case MonitorTaskStatus::pending:
    case MonitorTaskStatus::queued: return QStringLiteral("hourglass_empty");
    case MonitorTaskStatus::processing: return QStringLiteral("sync");
    case MonitorTaskStatus::completed: return QStringLiteral("check_circle");
    case MonitorTaskStatus::failed:
    // The two failed ends share a glyph here and a colour in taskStatusColor; only the label tells
    // them apart.
    case MonitorTaskStatus::retryExhausted: return QStringLiteral("error");
    case MonitorTaskStatus::cancelled: return QStringLiteral("cancel");
    case MonitorTaskStatus::paused: return QStringLiteral("pause_circle");
    case MonitorTaskStatus::retrying: return QStringLiteral("schedule");
    }
    return {};
}

QColor taskStatusColor(MonitorTaskStatus status, const StatusVisualTheme& palette)
{
    switch (status) {
    case MonitorTaskStatus::processing: return palette.info;
    case MonitorTaskStatus::completed: return palette.success;
    case MonitorTaskStatus::failed:
    case MonitorTaskStatus::retryExhausted: return palette.error;
    case MonitorTaskStatus::cancelled: return palette.neutral;
    // Takes pending, queued, paused and retrying, the states in which a task is neither running
    // nor finished. A new status would get the warning colour too, unless it is given a case.
    default: return palette.warning;
    }
}

QString taskFailureText(const TaskSnapshotInfo& task)
{
    // The document reason goes first because it is the more exact one: a task with encryptedFile
    // and permanentInvalid gets the text for the encrypted file, and its error type is not looked
    // at.
    switch (task.documentFailureReason) {
    case DocumentFailureReason::emptyFile: return tolvane::tr(QStringLiteral("task_monitor.document_failure.empty_file"));
    case DocumentFailureReason::corruptFile: return tolvane::tr(QStringLiteral("task_monitor.document_failure.corrupt_file"));
    case DocumentFailureReason::encryptedFile:
        return tolvane::tr(QStringLiteral("task_monitor.document_failure.encrypted_file"));
    case DocumentFailureReason::unsupportedFormat:
        return tolvane::tr(QStringLiteral("task_monitor.document_failure.unsupported_format"));
    case DocumentFailureReason::noExtractableContent:
        return tolvane::tr(QStringLiteral("task_monitor.document_failure.no_extractable_content"));
    // Leaves the first switch without a text, so the error type below decides.
    case DocumentFailureReason::unspecified: break;
    }
    switch (task.errorType) {
    // A task without an error still gets a text from this key, so a caller cannot take an empty
    // result as the sign that nothing failed.
    case TaskErrorType::none: return tolvane::tr(QStringLiteral("task_monitor.error.none"));
    case TaskErrorType::transientNetwork: return tolvane::tr(QStringLiteral("task_monitor.error.transient_network"));
    case TaskErrorType::transientTimeout: return tolvane::tr(QStringLiteral("task_monitor.error.transient_timeout"));
    case TaskErrorType::transientResource: return tolvane::tr(QStringLiteral("task_monitor.error.transient_resource"));
    case TaskErrorType::permanentNotFound: return tolvane::tr(QStringLiteral("task_monitor.error.permanent_not_found"));
    case TaskErrorType::permanentAuth: return tolvane::tr(QStringLiteral("task_monitor.error.permanent_auth"));
    case TaskErrorType::permanentInvalid: return tolvane::tr(QStringLiteral("task_monitor.error.permanent_invalid"));
    case TaskErrorType::permanentDependency: return tolvane::tr(QStringLiteral("task_monitor.error.permanent_dependency"));
    case TaskErrorType::userCancelled: return tolvane::tr(QStringLiteral("task_monitor.error.user_cancelled"));
    }
    return {};
}

QString taskTitle(const TaskSnapshotInfo& task)
{
    // Only an empty name gives way to the id; a name made of spaces is returned as it is.
    return task.displayName.isEmpty() ? task.id : task.displayName;
}

QString taskGraphButtonKey(const QString& taskId)
{
    // Two ids that come out as the same slug would share a key.
    return QStringLiteral("task_graph_") + MCPDebugKeys::_slug(taskId);
}

} // namespace tolvane
