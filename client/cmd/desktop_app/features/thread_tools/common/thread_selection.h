#pragma once

// How the thread tools move the conversation to another thread of a project: through the task
// sidebar's branch controller, the one mutator of the selection. A refused selection fails (and is
// reported as such) rather than silently changing nothing; tests override it.
//
//   const ThreadSelection& select = ref.read(threadSelectionProvider);
//   QCoro::Task<void> done = select(projectId, thread);
//   co_await done;

#include "core/state/provider.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

using ThreadSelection = std::function<QCoro::Task<void>(QString projectId, brivanta::facade::llm::Thread thread)>;

extern const Provider<ThreadSelection> threadSelectionProvider;

// Runs `selection`; throws std::logic_error when none is wired.
QCoro::Task<void> selectThreadThrough(ThreadSelection selection, QString projectId,
    brivanta::facade::llm::Thread thread);

} // namespace tolvane
