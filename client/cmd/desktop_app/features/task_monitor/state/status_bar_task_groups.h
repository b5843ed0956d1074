#pragma once

// The task groups the status bar's ticker reads: knowledge-base ingest groups and LAN transfer
// groups of the unified task projection. Left alone they stay empty and the ticker shows
// nothing; the app's wiring feeds them from the live task map (taskMonitorStatusBarOverrides).
//
//   container.read(lanTransferGroupsProvider).state();   // the ticker, on change

#include "features/task_monitor/domain/models/task_projections_v2.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QList>

namespace tolvane {

using KBIngestGroups = StateHolder<QList<KBImportGroup>>;
using LanTransferGroups = StateHolder<QList<LanTransferGroup>>;

// One group per knowledge-base root task, in the order first met.
extern const NotifierProvider<KBIngestGroups> kbIngestGroupsProvider;
// Groups with active tasks first, by descending active count.
extern const NotifierProvider<LanTransferGroups> lanTransferGroupsProvider;

}  // namespace tolvane
