/*
 * Wires the run workspace's state as a chain: profile and space give the catalogue key, the
 * checked catalogue and current project give the run list key, and the run list or the executing
 * run gives the current run id. Views of the run are rebuilt when that id changes, and views of
 * the project when its id changes. Each view also listens to the shared RunViewInvalidations and
 * reloads in place when its own name is sent. A missing key or id yields an empty view that makes
 * no call, so each link can be built before the one ahead of it is ready.
 */
#include "features/run_workspace/state/run_workspace_providers.h"

#include "features/chat/projects/project_providers.h"
#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/run_project_catalog.h"
#include "features/run_workspace/state/run_selection.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "core/workspace/active_space_providers.h"

#include <QSet>

namespace tolvane {

namespace {

// The invalidations are read, not watched: a reload has to happen inside the existing notifier,
// because a rebuilt one would lose the last value shown on screen.
template <typename T>
std::unique_ptr<RunViewNotifier<T>> view(Ref& ref, typename RunViewNotifier<T>::Loader loader, RunView which)
{
    return std::make_unique<RunViewNotifier<T>>(std::move(loader), which, ref.read(runViewInvalidationsProvider));
}

// Two kinds of absence become one here: a state with no value, and a value that says there is no
// current project.
std::optional<ChatProject> projectOf(const CurrentProjectState& state)
{
    const auto* project = state.valueOrNull();
    return project ? *project : std::nullopt;
}

std::optional<QString> projectIdOf(const CurrentProjectState& state)
{
    const auto project = projectOf(state);
    return project ? std::optional<QString>(project->id) : std::nullopt;
}

// Watches the project's id alone, so that views keyed by project need not start over when another
// field, such as the thread, changes.
std::optional<QString> watchProjectId(Ref& ref)
{
    return ref.watch(currentProjectProvider, &projectIdOf);
}

// The result refers either into the given state or to the static empty list, so it must not be
// kept longer than the state. During a reload the earlier runs are still returned if the state
// holds them.
const std::vector<RunInfo>& loadedRuns(const AsyncValue<Loaded<std::vector<RunInfo>>>& state)
{
    static const std::vector<RunInfo> none;
    // A failed list counts as empty, even with an earlier list at hand.
    if (state.hasError() || !state.hasValue() || !state.value())
        return none;
    return *state.value();
}

// A current task with both ids whose project lists it nowhere in the catalog.
bool catalogMissesCurrentTask(const RunProjectCatalog& catalog, const std::optional<ChatProject>& project)
{
    // Without a complete task there is nothing to look for, so it does not count as missing and
    // causes no reread.
    if (!project || project->id.isEmpty() || project->threadId.isEmpty())
        return false;
    for (const RunProjectCatalogEntry& entry : catalog) {
        if (entry.projectId == project->id && entry.threadIds.contains(project->threadId))
            return false;
    }
    return true;
}

// Treats an empty id as no id. An executing run id of "" thus falls through to the run list
// instead of becoming the current run.
std::optional<QString> nonEmpty(const std::optional<QString>& id)
{
    return id && !id->isEmpty() ? id : std::nullopt;
}

} // namespace

// Links the workspace generation to the views: one change of it runs refreshAll, which names the
// eight views of refreshOrder and then raises the refresh count. With raw as the context object,
// the connection ends together with the notifier it calls.
const NotifierProvider<RunViewInvalidations> runViewInvalidationsProvider{
    "runViewInvalidationsProvider", [](Ref& ref) {
        auto invalidations = std::make_unique<RunViewInvalidations>();
        RunViewInvalidations* raw = invalidations.get();
        QObject::connect(&ref.read(runWorkspaceGenerationProvider), &NotifierBase::changed, raw,
            [raw] { raw->refreshAll(); });
        return invalidations;
    },
    {&runWorkspaceGenerationProvider}};

// The key includes profileGeneration, so a new generation of the same profile gets a catalogue
// entry of its own and shares nothing with the old one.
const Provider<std::optional<RunProjectCatalogAuthority>> currentRunProjectCatalogAuthorityProvider{
    "currentRunProjectCatalogAuthorityProvider",
    [](Ref& ref) {
        return selectRunProjectCatalogAuthority(ref.watch(profileIdentityScopeProvider), ref.watch(activeSpaceIdProvider));
    },
    {&profileIdentityScopeProvider, &activeSpaceIdProvider}};

// Holds one catalogue per key. It is read when the entry is built and may be read again on a
// workspace refresh if the current task is absent from it. Both reads go through the same closure
// and so pass the same check of the key.
const NotifierProviderFamily<RunProjectCatalogNotifier, RunProjectCatalogAuthority> runProjectCatalogProvider{
    "runProjectCatalogProvider",
    [](Ref& ref, const RunProjectCatalogAuthority& authority) {
        std::shared_ptr<RunProjectCatalogGateway> gateway = ref.read(runProjectCatalogGatewayProvider);
        // The flag is shared with running reads, which can outlast this entry; disposal clears it
        // so that they can tell.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        auto catalog = std::make_unique<RunProjectCatalogNotifier>();
        auto read = [gateway, alive, ref, authority]() {
            // The coroutine takes what it needs as parameters, which live in its own frame.
            // Captures of a lambda would be gone if the closure were destroyed while the read is
            // suspended.
            return [](std::shared_ptr<RunProjectCatalogGateway> gateway, std::shared_ptr<bool> alive, Ref ref,
                       RunProjectCatalogAuthority authority) -> QCoro::Task<RunProjectCatalog> {
                QCoro::Task<RunProjectCatalog> read = gateway->listCatalog();
                RunProjectCatalog entries = co_await read;
                // A disposed entry publishes nothing anyway; a live one must still speak for its key.
                if (!*alive || ref.read(currentRunProjectCatalogAuthorityProvider) != authority)
                    throw StateError(QStringLiteral("Run Project catalog authority changed during read"));
                co_return entries;
            }(gateway, alive, ref, authority);
        };
        catalog->load(read());
        // A task created after the catalog was read is missing from it, and without it the task's
        // runs are never listed: once its run has stopped streaming, the workspace would lose it.
        // The next refresh of the run's views reads the catalog again, once for each missing task
        // (a task the catalog never lists, a sub-thread, must not cost a read per refresh).
        RunProjectCatalogNotifier* raw = catalog.get();
        // Tasks for which a reread was already started, kept for the life of this catalogue entry.
        auto reread = std::make_shared<QSet<QString>>();
        QObject::connect(&ref.read(runWorkspaceGenerationProvider), &NotifierBase::changed, raw,
            [raw, ref, read, reread]() mutable {
                const AsyncValue<RunProjectCatalog>& state = raw->state();
                // While a read is running its result may already hold the task, so no second one
                // is started beside it.
                if (state.isLoading() || !state.hasValue())
                    return;
                const std::optional<ChatProject> project = projectOf(ref.read(currentProjectProvider).state());
                if (!catalogMissesCurrentTask(state.value(), project))
                    return;
                // The key joins both ids with a line break, so that project "a" with thread "bc"
                // and project "ab" with thread "c" stay apart.
                const QString task = project->id + QLatin1Char('\n') + project->threadId;
                if (reread->contains(task))
                    return;
                // The task is recorded before the read starts, so its single attempt is used up
                // whether or not the read succeeds.
                reread->insert(task);
                raw->load(read());
            });
        return catalog;
    },
    {&runProjectCatalogGatewayProvider, &currentRunProjectCatalogAuthorityProvider}};

// Without a key this is a settled empty catalogue, not a loading one, so dependents do not wait
// for a read that will not start.
const Provider<AsyncValue<RunProjectCatalog>> currentRunProjectCatalogProvider{
    "currentRunProjectCatalogProvider",
    [](Ref& ref) {
        const auto authority = ref.watch(currentRunProjectCatalogAuthorityProvider);
        if (!authority)
            return AsyncValue<RunProjectCatalog>::data({});
        return ref.watch(runProjectCatalogProvider(*authority));
    },
    {&currentRunProjectCatalogAuthorityProvider, &runProjectCatalogProvider}};

// Any of four inputs can withdraw the key. During a reread of the catalogue it is absent, and it
// returns once the task is found again.
const Provider<std::optional<RunListAuthority>> currentRunListAuthorityProvider{
    "currentRunListAuthorityProvider",
    [](Ref& ref) {
        return selectRunListAuthority(ref.watch(currentRunProjectCatalogProvider), ref.watch(profileIdentityScopeProvider),
            ref.watch(currentProjectProvider, &projectOf), ref.watch(activeSpaceIdProvider));
    },
    {&currentRunProjectCatalogProvider, &profileIdentityScopeProvider, &currentProjectProvider, &activeSpaceIdProvider}};

// The run list is tied to its key: a new key builds a new list, so the runs of the former thread
// do not remain as its last value. Without a key the list is empty and settled.
const NotifierProvider<RunListNotifier> currentProjectRunListProvider{
    "currentProjectRunListProvider",
    [](Ref& ref) {
        const auto authority = ref.watch(currentRunListAuthorityProvider);
        auto reads = ref.read(runWorkspaceReadsProvider);
        RunListNotifier::Loader loader;
        if (authority) {
            // A read that ends after the authority moved on goes with the disposed list.
            loader = [reads, authority = *authority] { return reads->listRuns(authority); };
        }
        return view<std::vector<RunInfo>>(ref, std::move(loader), RunView::runList);
    },
    {&currentRunListAuthorityProvider, &runWorkspaceReadsProvider}};

const Provider<std::optional<QString>> currentRunIdProvider{
    "currentRunIdProvider",
    [](Ref& ref) -> std::optional<QString> {
        // The executing run wins over the list, which is not even watched while such a run exists.
        // With executing run "r9" and a list of "r1" and "r2" the result is "r9", although the
        // list does not know it yet.
        if (auto active = nonEmpty(ref.watch(activeExecutionRunIdProvider)))
            return active;
        return ref.watch(currentProjectRunListProvider, [](const AsyncValue<Loaded<std::vector<RunInfo>>>& state) {
            return selectCurrentRunId(loadedRuns(state));
        });
    },
    {&activeExecutionRunIdProvider, &currentProjectRunListProvider}};

// Applies the same rule as currentRunWatcherProvider, so the answer agrees with whether a watch is
// due. It tells nothing of whether that watch has since failed.
const Provider<bool> currentRunIsActiveProvider{
    "currentRunIsActiveProvider",
    [](Ref& ref) {
        const auto runId = ref.watch(currentRunIdProvider);
        const auto active = ref.watch(activeExecutionRunIdProvider);
        const auto run = ref.watch(currentProjectRunListProvider, [runId](const AsyncValue<Loaded<std::vector<RunInfo>>>& state) {
            return runById(loadedRuns(state), runId);
        });
        return shouldStartRunWatch(active, run, runId);
    },
    {&currentRunIdProvider, &activeExecutionRunIdProvider, &currentProjectRunListProvider}};

namespace {

// A view of the current run: empty without a run, else read for that run.
template <typename T, typename Read>
std::unique_ptr<RunViewNotifier<T>> runView(Ref& ref, Read read, RunView which)
{
    // The id is watched and then copied into the loader. Reloads therefore keep asking for the run
    // the view was built for, and another run gets a new view that starts without the old one's
    // content.
    const auto runId = nonEmpty(ref.watch(currentRunIdProvider));
    auto reads = ref.read(runWorkspaceReadsProvider);
    typename RunViewNotifier<T>::Loader loader;
    if (runId)
        loader = [reads, read, id = *runId] { return ((*reads).*read)(id); };
    return view<T>(ref, std::move(loader), which);
}

// A view of the current project: empty without a project.
template <typename T, typename Read>
std::unique_ptr<RunViewNotifier<T>> projectView(Ref& ref, Read read, RunView which)
{
    // Keyed by project, so moving to another run of the same project leaves these views and their
    // values in place.
    const auto projectId = watchProjectId(ref);
    auto reads = ref.read(runWorkspaceReadsProvider);
    typename RunViewNotifier<T>::Loader loader;
    if (projectId && !projectId->isEmpty())
        loader = [reads, read, id = *projectId] { return ((*reads).*read)(id); };
    return view<T>(ref, std::move(loader), which);
}

} // namespace

// Reloaded by workspace, approval and terminal signals of the watch as well as by a full refresh.
const NotifierProvider<RunViewNotifier<RunWorkspace>> currentRunWorkspaceProvider{
    "currentRunWorkspaceProvider",
    [](Ref& ref) { return runView<RunWorkspace>(ref, &RunWorkspaceReads::workspace, RunView::workspace); },
    {&currentRunIdProvider, &runWorkspaceReadsProvider}};

// A revised plan reloads this view in place, so the former plan stays visible until the new one
// arrives.
const NotifierProvider<RunViewNotifier<RunPlan>> currentRunPlanProvider{
    "currentRunPlanProvider",
    [](Ref& ref) { return runView<RunPlan>(ref, &RunWorkspaceReads::plan, RunView::plan); },
    {&currentRunIdProvider, &runWorkspaceReadsProvider}};

// Cost shares the workspace's throttle for ordinary changes, and a terminal signal reloads it
// regardless, which brings in the closing figures.
const NotifierProvider<RunViewNotifier<RunCostSummary>> currentRunCostSummaryProvider{
    "currentRunCostSummaryProvider",
    [](Ref& ref) { return runView<RunCostSummary>(ref, &RunWorkspaceReads::cost, RunView::cost); },
    {&currentRunIdProvider, &runWorkspaceReadsProvider}};

// Kept per run, unlike the pending approvals, though an approval change reloads both.
const NotifierProvider<RunViewNotifier<std::vector<llm::ConnectorActionAuditRecord>>> currentConnectorActionsProvider{
    "currentConnectorActionsProvider",
    [](Ref& ref) {
        return runView<std::vector<llm::ConnectorActionAuditRecord>>(ref, &RunWorkspaceReads::connectorActions,
                                                                    RunView::connectorActions);
    },
    {&currentRunIdProvider, &runWorkspaceReadsProvider}};

// Approvals are read for the whole project, so the view can include those of runs other than the
// current one.
const NotifierProvider<RunViewNotifier<std::vector<RunApproval>>> pendingRunApprovalsProvider{
    "pendingRunApprovalsProvider",
    [](Ref& ref) {
        return projectView<std::vector<RunApproval>>(ref, &RunWorkspaceReads::pendingApprovals, RunView::pendingApprovals);
    },
    {&currentProjectProvider, &runWorkspaceReadsProvider}};

// No flag of the watch names this view, so signals reach it only through a full refresh.
const NotifierProvider<RunViewNotifier<std::vector<ProjectMemory>>> currentProjectMemoryCandidatesProvider{
    "currentProjectMemoryCandidatesProvider",
    [](Ref& ref) {
        return projectView<std::vector<ProjectMemory>>(ref, &RunWorkspaceReads::memoryCandidates, RunView::memoryCandidates);
    },
    {&currentProjectProvider, &runWorkspaceReadsProvider}};

// Belongs to the project but is reloaded when a watched run completes, since the router names it
// for runCompleted.
const NotifierProvider<RunViewNotifier<ProjectConceptGraph>> currentProjectConceptGraphProvider{
    "currentProjectConceptGraphProvider",
    [](Ref& ref) { return projectView<ProjectConceptGraph>(ref, &RunWorkspaceReads::conceptGraph, RunView::conceptGraph); },
    {&currentProjectProvider, &runWorkspaceReadsProvider}};

const NotifierProvider<RunViewNotifier<llm::RunRuntimeMetricsSummary>> currentProjectRuntimeMetricsProvider{
    "currentProjectRuntimeMetricsProvider",
    [](Ref& ref) {
        // This read takes the thread's id, not the project's. A project without a thread gives no
        // id and hence empty metrics without a call.
        const auto threadId = ref.watch(currentProjectProvider, [](const CurrentProjectState& state) -> std::optional<QString> {
            const auto project = projectOf(state);
            return project && !project->threadId.isEmpty() ? std::optional<QString>(project->threadId) : std::nullopt;
        });
        auto reads = ref.read(runWorkspaceReadsProvider);
        RunViewNotifier<llm::RunRuntimeMetricsSummary>::Loader loader;
        if (threadId)
            loader = [reads, id = *threadId] { return reads->runtimeMetrics(id); };
        // Metrics cover ended runs: they follow the project's thread, not the run's refreshes.
        return view<llm::RunRuntimeMetricsSummary>(ref, std::move(loader), RunView::runtimeMetrics);
    },
    {&currentProjectProvider, &runWorkspaceReadsProvider}};

// Registered under RunView::plan, so one plan invalidation reloads the current plan and each
// history that is alive, whichever run it belongs to.
const NotifierProviderFamily<RunViewNotifier<std::vector<RunPlanRevisionSummary>>, QString> runPlanRevisionHistoryProvider{
    "runPlanRevisionHistoryProvider",
    [](Ref& ref, const QString& runId) {
        auto reads = ref.read(runWorkspaceReadsProvider);
        RunViewNotifier<std::vector<RunPlanRevisionSummary>>::Loader loader;
        const QString id = runId.trimmed();
        // A blank id leaves the loader unset, and the history is then empty without a call.
        if (!id.isEmpty())
            loader = [reads, id] { return reads->planRevisions(id); };
        return std::make_unique<RunViewNotifier<std::vector<RunPlanRevisionSummary>>>(std::move(loader), RunView::plan,
            ref.read(runViewInvalidationsProvider));
    },
    {&runWorkspaceReadsProvider}};

// Each run id has a holder of its own that starts false, so switching it on for one run does not
// carry over to another.
const NotifierProviderFamily<RunAutoApprovalHolder, QString> runAutoApprovalProvider{
    "runAutoApprovalProvider", [](Ref&, const QString&) { return std::make_unique<RunAutoApprovalHolder>(false); }};

} // namespace tolvane
