/*
 * Creates both holders with empty lists and watches no other provider, so their content has to be
 * set or overridden from elsewhere.
 */
#include "features/task_monitor/state/status_bar_task_groups.h"

namespace tolvane {

const NotifierProvider<KBIngestGroups> kbIngestGroupsProvider{
    "kbIngestGroupsProvider", [](Ref&) { return std::make_unique<KBIngestGroups>(); }};

const NotifierProvider<LanTransferGroups> lanTransferGroupsProvider{
    "lanTransferGroupsProvider", [](Ref&) { return std::make_unique<LanTransferGroups>(); }};

}  // namespace tolvane
