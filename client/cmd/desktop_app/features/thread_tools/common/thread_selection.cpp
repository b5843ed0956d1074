/*
 * Turns a synchronous thread switch on the branch controller into a task that fails by throwing.
 * The provider hands out a function holding a pointer to the controller read from its scope, and
 * selectThreadThrough rejects an empty function before it awaits the task. A result other than
 * selected becomes a StateError carrying the result's name, so a caller's one catch covers
 * refusals too.
 */
#include "features/thread_tools/common/thread_selection.h"

#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "features/sidebar/state/thread_branch_controller.h"
#include "features/sidebar/state/thread_branch_providers.h"

#include <stdexcept>

namespace tolvane {

namespace {

// The branch controller selects at once; a refusal (a thread gone or its project unlisted) is the
// failure the dialogs report.
QCoro::Task<void> selectThroughBranches(ThreadBranchController* branches, QString projectId,
    brivanta::facade::llm::Thread thread)
{
    const ThreadSelectionResult result = branches->selectThread(projectId, thread);
    if (result != ThreadSelectionResult::selected)
        throw StateError(threadSelectionResultName(result));
    // The co_return makes this a coroutine, so the throw above is kept in the task and surfaces at
    // co_await, not at the call.
    co_return;
}

} // namespace

const Provider<ThreadSelection> threadSelectionProvider{"threadSelectionProvider",
    [](Ref& ref) -> ThreadSelection {
        ThreadBranchController* branches = &ref.read(threadBranchControllerProvider);
        return [branches](QString projectId, brivanta::facade::llm::Thread thread) {
            return selectThroughBranches(branches, std::move(projectId), std::move(thread));
        };
    },
    {&threadBranchControllerProvider}};

QCoro::Task<void> selectThreadThrough(ThreadSelection selection, QString projectId,
    brivanta::facade::llm::Thread thread)
{
    if (!selection)
        throw std::logic_error("no thread selection is wired into this scope");
    QCoro::Task<void> selected = selection(std::move(projectId), std::move(thread));
    co_await selected;
}

} // namespace tolvane
