#pragma once

// What every task row's menu does: rename through a small dialog, and the lifecycle actions
// (delete asks first) with a feedback message for the outcome.
//
//   launchGuarded(renameSidebarTask(this, actions, thread));
//   launchGuarded(mutateSidebarTask(this, actions, thread, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE));

#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

// A rename failure reaches the caller.
QCoro::Task<void> renameSidebarTask(QWidget* context, ThreadBranchActions& actions,
    brivanta::facade::llm::Thread thread);
QCoro::Task<void> mutateSidebarTask(QWidget* context, ThreadBranchActions& actions,
    brivanta::facade::llm::Thread thread, brivanta::facade::llm::ThreadLifecycleAction action);

} // namespace tolvane
