/*
 * Wires the branch controller to the gateway, the project notifiers, the pending reconciliations
 * and the thread views revision, all of which it keeps as references.
 */
#include "features/sidebar/state/thread_branch_providers.h"

#include "features/sidebar/state/thread_query_providers.h"

#include "features/chat/projects/project_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const NotifierProvider<ThreadLifecyclePendingReconciliationsNotifier> threadLifecyclePendingReconciliationsProvider{
    "threadLifecyclePendingReconciliationsProvider",
    [](Ref&) { return std::make_unique<ThreadLifecyclePendingReconciliationsNotifier>(); }};

const NotifierProvider<ThreadBranchController> threadBranchControllerProvider{"threadBranchControllerProvider",
    [](Ref& ref) {
        // These are read, not watched: a controller rebuilt on each project change would lose its
        // request ids and committed mutations.
        return std::make_unique<ThreadBranchController>(*ref.read(threadGatewayProvider),
            ref.read(projectListProvider), ref.read(currentProjectProvider),
            ref.read(threadLifecyclePendingReconciliationsProvider), ref.read(threadViewsRevisionProvider));
    },
    {&threadGatewayProvider, &projectListProvider, &currentProjectProvider}};

} // namespace tolvane
