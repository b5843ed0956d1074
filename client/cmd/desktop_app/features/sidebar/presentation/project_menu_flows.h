#pragma once

// What the project menu's entries do: rename (a dialog, the current project's title changes at
// once), local title generation, and the guarded delete of three dialogs (typed name, workspace
// files, and the purge report with retry under the same request id).
//
//   launchGuarded(confirmProjectDelete(this, model, actions, project));

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

// Blank names and the unchanged title change nothing.
void renameProject(SidebarModel& model, ThreadBranchActions& actions, const ChatProject& project, const QString& name);
void showProjectRenameDialog(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, const ChatProject& project);
QCoro::Task<void> localRenameProject(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, ChatProject project);
// A failed deleteProject reaches the caller.
QCoro::Task<void> confirmProjectDelete(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, ChatProject project);

} // namespace tolvane
