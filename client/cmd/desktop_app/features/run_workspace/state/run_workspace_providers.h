#pragma once

// The run workspace's state: which run is current (under a checked authority), and the views of
// that run and of the current project that the panel shows. Every view reloads in place when the
// run watch or refreshRunWorkspace asks; a new run or project starts it afresh.
//
//   const std::optional<QString>& runId = ref.watch(currentRunIdProvider);
//   const RunWorkspace& workspace = container.read(currentRunWorkspaceProvider).valueOrEmpty();

#include "features/run_workspace/state/run_list_authority.h"
#include "features/run_workspace/state/run_view_notifier.h"
#include "features/run_workspace/state/run_workspace_reads.h"

#include "core/state/notifier.h"

#include <optional>

namespace tolvane {

using RunListNotifier = RunViewNotifier<std::vector<RunInfo>>;
using RunProjectCatalogNotifier = AsyncValueNotifier<RunProjectCatalog>;

extern const Provider<std::optional<RunProjectCatalogAuthority>> currentRunProjectCatalogAuthorityProvider;
// The catalogue read under an authority; a read that finishes after the authority moved on fails
// with "Run Project catalog authority changed during read".
extern const NotifierProviderFamily<RunProjectCatalogNotifier, RunProjectCatalogAuthority> runProjectCatalogProvider;
// A loaded empty catalogue without an authority.
extern const Provider<AsyncValue<RunProjectCatalog>> currentRunProjectCatalogProvider;
extern const Provider<std::optional<RunListAuthority>> currentRunListAuthorityProvider;
// The runs of the current thread; empty without an authority.
extern const NotifierProvider<RunListNotifier> currentProjectRunListProvider;

// The executing run, else the first resumable run of the list, else its first run.
extern const Provider<std::optional<QString>> currentRunIdProvider;
extern const Provider<bool> currentRunIsActiveProvider;

extern const NotifierProvider<RunViewNotifier<RunWorkspace>> currentRunWorkspaceProvider;
extern const NotifierProvider<RunViewNotifier<RunPlan>> currentRunPlanProvider;
extern const NotifierProvider<RunViewNotifier<RunCostSummary>> currentRunCostSummaryProvider;
extern const NotifierProvider<RunViewNotifier<std::vector<llm::ConnectorActionAuditRecord>>> currentConnectorActionsProvider;

extern const NotifierProvider<RunViewNotifier<std::vector<RunApproval>>> pendingRunApprovalsProvider;
extern const NotifierProvider<RunViewNotifier<std::vector<ProjectMemory>>> currentProjectMemoryCandidatesProvider;
extern const NotifierProvider<RunViewNotifier<ProjectConceptGraph>> currentProjectConceptGraphProvider;
extern const NotifierProvider<RunViewNotifier<llm::RunRuntimeMetricsSummary>> currentProjectRuntimeMetricsProvider;

extern const NotifierProviderFamily<RunViewNotifier<std::vector<RunPlanRevisionSummary>>, QString> runPlanRevisionHistoryProvider;

// Whether the approval tiles of a run confirm by themselves; false at first.
using RunAutoApprovalHolder = StateHolder<bool>;
extern const NotifierProviderFamily<RunAutoApprovalHolder, QString> runAutoApprovalProvider;

} // namespace tolvane
