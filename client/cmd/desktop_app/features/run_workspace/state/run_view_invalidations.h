#pragma once

// Reloads of single views of the current run, as the run watch asks for them (the workspace and
// cost after tool updates, the plan after a revision ...). refreshRunWorkspace reloads them all.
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
};

class RunViewInvalidations : public NotifierBase {
    Q_OBJECT
public:
    void invalidate(RunView view) { emit invalidated(view); }

signals:
    void invalidated(tolvane::RunView view);
};

extern const NotifierProvider<RunViewInvalidations> runViewInvalidationsProvider;

} // namespace tolvane
