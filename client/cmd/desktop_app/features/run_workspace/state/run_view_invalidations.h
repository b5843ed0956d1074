#pragma once

// Reloads of single views of the current run, as the run watch asks for them (the workspace and
// cost after tool updates, the plan after a revision ...). refreshRunWorkspace reloads the run's
// views in a fixed order (refreshOrder), then the goals, which watch state(): the number of
// refreshes so far.
//
//   ref.read(runViewInvalidationsProvider).invalidate(RunView::plan);

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

enum class RunView {
    runList,
    workspace,
    plan,
    cost,
    conceptGraph,
    memoryCandidates,
    pendingApprovals,
    connectorActions,
    // The run's guidance, which the goal state reloads.
    guidance,
    // The project's run metrics: reloaded with the project only, never by a refresh.
    runtimeMetrics,
};

class RunViewInvalidations : public NotifierBase {
    Q_OBJECT
public:
    // What a refresh reloads, in this order; the goals follow last.
    static constexpr RunView refreshOrder[] = {RunView::runList, RunView::workspace, RunView::plan, RunView::cost,
        RunView::conceptGraph, RunView::memoryCandidates, RunView::pendingApprovals, RunView::connectorActions};

    void invalidate(RunView view) { emit invalidated(view); }
    void refreshAll()
    {
        for (const RunView view : refreshOrder)
            emit invalidated(view);
        ++refreshes_;
        emit changed();
    }
    // By reference: watchers hold on to the state they watch.
    const quint64& state() const { return refreshes_; }

signals:
    void invalidated(tolvane::RunView view);

private:
    quint64 refreshes_ = 0;
};

extern const NotifierProvider<RunViewInvalidations> runViewInvalidationsProvider;

} // namespace tolvane
