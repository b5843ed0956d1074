#pragma once

// The branch actions the conversation offers: a new root task, forking the current thread at a
// message (after a confirmation, never while a run is generating) and choosing another of the
// current project's tasks. Each returns when the action is over; feedback shows on `context`'s
// window.
//
//   launchGuarded(startNewTask(sidebar, scope, [page] { page->createWorkspace(); }));
//   launchGuarded(forkFromMessage(page, scope, messageId));
//   launchGuarded(showThreadPicker(toolbar, scope));

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

// A root task in the current project, or in a project the user chooses first when none is
// current; with no project at all, `createWorkspace` (which sees to a model provider first).
// Nothing while the project list is not settled.
QCoro::Task<void> startNewTask(QWidget* context, ProviderContainer& scope, std::function<void()> createWorkspace);
QCoro::Task<void> forkFromMessage(QWidget* context, ProviderContainer& scope, QString messageId);
QCoro::Task<void> showThreadPicker(QWidget* context, ProviderContainer& scope);

} // namespace tolvane
