/*
 * Names task statuses, separates the finished ones from those still under way, and defines the two
 * providers through which the group lists are shared.
 */
#include "features/shell/presentation/widgets/status_bar_task_groups.h"

#include <array>

namespace tolvane {

QString monitorTaskStatusName(MonitorTaskStatus status)
{
    // The enum value is the index, so the order must match MonitorTaskStatus: retryExhausted is 7,
    // the last. A value beyond the table makes at() throw.
    static constexpr std::array<const char*, 8> names{"pending", "queued", "processing", "retrying",
                                                      "completed", "failed", "cancelled", "retryExhausted"};
    return QLatin1String(names.at(static_cast<std::size_t>(status)));
}

bool isTerminalTaskStatus(MonitorTaskStatus status)
{
    return status == MonitorTaskStatus::completed || status == MonitorTaskStatus::failed
        || status == MonitorTaskStatus::cancelled || status == MonitorTaskStatus::retryExhausted;
}

const NotifierProvider<KBIngestGroups> kbIngestGroupsProvider{
    "kbIngestGroupsProvider", [](Ref&) { return std::make_unique<KBIngestGroups>(); }};

const NotifierProvider<LanTransferGroups> lanTransferGroupsProvider{
    "lanTransferGroupsProvider", [](Ref&) { return std::make_unique<LanTransferGroups>(); }};

}  // namespace tolvane
