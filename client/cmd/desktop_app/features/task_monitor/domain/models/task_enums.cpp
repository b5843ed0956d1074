/*
 * Sorts statuses and categories into groups and gives them their text names. The predicates list
 * their members explicitly, while the name functions use the enumerator's position as an array
 * index, so those arrays have to follow the declaration order.
 */
#include "features/task_monitor/domain/models/task_enums.h"

#include <array>

namespace tolvane {

bool isActiveTaskStatus(MonitorTaskStatus status)
{
    return status == MonitorTaskStatus::pending || status == MonitorTaskStatus::queued
        || status == MonitorTaskStatus::processing || status == MonitorTaskStatus::retrying;
}

bool isTerminalTaskStatus(MonitorTaskStatus status)
{
    return status == MonitorTaskStatus::completed || status == MonitorTaskStatus::failed
        || status == MonitorTaskStatus::cancelled || status == MonitorTaskStatus::retryExhausted;
}

QString monitorTaskStatusName(MonitorTaskStatus status)
{
    // One entry per status in enum order: `retryExhausted` is 7 and picks the eighth name. at()
    // throws for a value past the end instead of reading beyond the array.
    static constexpr std::array<const char*, 9> names{"pending", "queued", "processing", "completed", "failed",
                                                      "cancelled", "paused", "retryExhausted", "retrying"};
    return QLatin1String(names.at(static_cast<std::size_t>(status)));
}

bool isKbRelatedCategory(TaskCategory category)
{
    switch (category) {
    case TaskCategory::knowledgeBase:
    case TaskCategory::fileProcessing:
    case TaskCategory::fileSplitting:
    case TaskCategory::embedding:
    case TaskCategory::ocr:
    case TaskCategory::visualIndex:
        return true;
    // A new category lands here and stays out of the import groups until it is listed above.
    default:
        return false;
    }
}

QString taskCategorySnakeName(TaskCategory category)
{
    // Indexed like the status names, so a category inserted in the enum needs its name at the same
    // position and a larger array size.
    static constexpr std::array<const char*, 14> names{"unspecified", "knowledge_base", "file_processing",
        "file_splitting", "embedding", "ocr", "visual_index", "lan_download", "lan_upload", "meeting_transcription",
        "llm_chat", "llm_sub_agent", "skill_execution", "other"};
    return QLatin1String(names.at(static_cast<std::size_t>(category)));
}

} // namespace tolvane
