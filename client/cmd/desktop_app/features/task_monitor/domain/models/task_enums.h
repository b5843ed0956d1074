#pragma once

// The task monitor's enumerations. The order of each is fixed: views and tests index by it.

#include <QString>

namespace tolvane {

enum class MonitorTaskStatus { pending, queued, processing, completed, failed, cancelled, paused, retryExhausted, retrying };

// `unspecified` doubles as "all categories" in the filters.
enum class TaskCategory {
    unspecified,
    knowledgeBase,
    fileProcessing,
    fileSplitting,
    embedding,
    ocr,
    visualIndex,
    lanDownload,
    lanUpload,
    meetingTranscription,
    llmChat,
    llmSubAgent,
    skillExecution,
    other,
};

enum class TaskErrorType {
    none,
    transientNetwork,
    transientTimeout,
    transientResource,
    permanentNotFound,
    permanentAuth,
    permanentInvalid,
    permanentDependency,
    userCancelled,
};

enum class TaskEventType { unspecified, created, progress, statusChanged, completed, failed, cancelled, retry, snapshot, resyncRequired };

enum class TaskGraphEdgeType { unspecified, parentChild, dependency };

// pending, queued, processing, retrying.
bool isActiveTaskStatus(MonitorTaskStatus status);
// completed, failed, cancelled, retryExhausted; `paused` is neither active nor terminal.
bool isTerminalTaskStatus(MonitorTaskStatus status);
// The status's name as the code spells it ("retryExhausted"), used in keys of finished batches.
QString monitorTaskStatusName(MonitorTaskStatus status);
// knowledgeBase, fileProcessing, fileSplitting, embedding, ocr, visualIndex.
bool isKbRelatedCategory(TaskCategory category);
// The category in snake case ("knowledge_base"), the tail of its label key.
QString taskCategorySnakeName(TaskCategory category);

} // namespace tolvane
