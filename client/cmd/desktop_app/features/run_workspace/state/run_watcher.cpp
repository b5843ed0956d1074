/*
 * Turns the event stream of the current run into reloads of the views it touches.
 * currentRunWatcherProvider decides whether a watch is due and builds a RunWatcherNotifier, which
 * passes each signal to its router and then publishes the new count. The router sends view names
 * to RunViewInvalidations, where the loaded views listen. A terminal signal also reloads the run
 * list, whose changed record makes the provider decide anew.
 */
#include "features/run_workspace/state/run_watcher.h"

#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/run_selection.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"
#include "core/state/ref.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("RunWorkspace"));
    return logger;
}

// The router holds references and must be bound to something even in a watcher without a stream.
// That watcher subscribes to nothing, so its router gets no signal.
RunViewInvalidations& unusedInvalidations()
{
    static RunViewInvalidations none;
    return none;
}

RunWorkspaceGeneration& unusedGeneration()
{
    static RunWorkspaceGeneration none;
    return none;
}

} // namespace

void RunWatchSignalRouter::route(const RunWatchSignal& signal)
{
    // A full refresh stands in for the single flags, so they are not looked at, and the throttle
    // time stays as it was.
    if (signal.resynchronized) {
        refreshRunWorkspace(generation_);
        return;
    }
    // Each view named by several flags of one signal reloads once.
    std::vector<RunView> views;
    // The order of first naming is the order of reloading. A signal with workspaceChanged,
    // approvalsChanged and terminal gives workspace, cost, pendingApprovals, connectorActions,
    // runList, each once.
    const auto add = [&views](std::initializer_list<RunView> named) {
        for (RunView view : named) {
            if (std::find(views.begin(), views.end(), view) == views.end())
                views.push_back(view);
        }
    };
    if (signal.workspaceChanged) {
        const qint64 now = clock().nowMs();
        // With the last reload at 5000, a signal at 5999 is skipped and one at 6000 goes through.
        // Skipped signals leave the time alone, so a steady flow still reloads about once a
        // second. The first signal finds no time and passes, as does a terminal one.
        const bool throttled = !signal.terminal && lastWorkspaceRefreshMs_ && now - *lastWorkspaceRefreshMs_ < kWorkspaceThrottleMs;
        if (!throttled) {
            add({RunView::workspace, RunView::cost});
            lastWorkspaceRefreshMs_ = now;
        }
    }
    if (signal.runCompleted)
        add({RunView::conceptGraph});
    if (signal.planRevised)
        add({RunView::plan});
    // Approval changes are outside the throttle: they reload the workspace at once and do not move
    // its time.
    if (signal.approvalsChanged)
        add({RunView::workspace, RunView::pendingApprovals, RunView::connectorActions});
    if (signal.guidanceChanged)
        add({RunView::guidance});
    if (signal.terminal)
        add({RunView::runList, RunView::workspace, RunView::cost, RunView::connectorActions});
    for (RunView view : views)
        invalidations_.invalidate(view);
}

RunWatcherNotifier::RunWatcherNotifier()
    : Notifier<RunWatcherState>(RunWatcherState{.ended = true}), router_(unusedInvalidations(), unusedGeneration())
{
}

RunWatcherNotifier::RunWatcherNotifier(EventStream<RunWatchSignal> stream, RunViewInvalidations& invalidations,
                                       RunWorkspaceGeneration& generation)
    : router_(invalidations, generation)
{
    // The callbacks belong to the stream and may run after this notifier is gone; the guarded
    // pointer is then null and they do nothing to it.
    const QPointer<RunWatcherNotifier> self(this);
    subscription_ = stream.listen({
        .onEvent = [self](const RunWatchSignal& signal) {
            if (!self)
                return;
            self->router_.route(signal);
            RunWatcherState next = self->state();
            ++next.signalCount;
            next.last = signal;
            self->setState(std::move(next));
        },
        .onError = [self](std::exception_ptr error) {
            log().w(QStringLiteral("run watch failed"), {.error = LogError(error)});
            // The count and last signal are carried over, so observers can still see what arrived
            // before the watch failed.
            if (self)
                self->setState(RunWatcherState{self->state().signalCount, self->state().last, true, true});
        },
        .onDone = [self] {
            if (self)
                self->setState(RunWatcherState{self->state().signalCount, self->state().last, true, false});
        },
    });
}

const NotifierProvider<RunWatcherNotifier> currentRunWatcherProvider{
    "currentRunWatcherProvider",
    [](Ref& ref) -> std::unique_ptr<RunWatcherNotifier> {
        const auto runId = ref.watch(currentRunIdProvider);
        const auto active = ref.watch(activeExecutionRunIdProvider);
        // Only the current run's record is selected from the list. After a failed list read there
        // is no record, and the watch then depends on the run being the executing one, or on its
        // missing record.
        const auto run = ref.watch(currentProjectRunListProvider, [runId](const AsyncValue<Loaded<std::vector<RunInfo>>>& state) {
            const auto* runs = state.valueOrNull();
            return !state.hasError() && runs && *runs ? runById(**runs, runId) : std::nullopt;
        });
        if (!shouldStartRunWatch(active, run, runId))
            return std::make_unique<RunWatcherNotifier>();
        // shouldStartRunWatch refuses a missing or empty id, so runId holds a value from here on.
        auto reads = ref.read(runWorkspaceReadsProvider);
        auto watcher = std::make_unique<RunWatcherNotifier>(reads->watchRun(*runId), ref.read(runViewInvalidationsProvider),
                                                            ref.read(runWorkspaceGenerationProvider));
        RunWatcherNotifier* raw = watcher.get();
        // A rebuild for another run or a changed record must end the old subscription, or two
        // watches would reload the same views.
        ref.onDispose([raw] { raw->cancel(); });
        return watcher;
    },
    {&currentRunIdProvider, &activeExecutionRunIdProvider, &currentProjectRunListProvider, &runWorkspaceReadsProvider}};

} // namespace tolvane
