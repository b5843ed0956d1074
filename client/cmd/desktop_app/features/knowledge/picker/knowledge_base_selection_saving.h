#pragma once

// Saves a project's chosen knowledge bases into its tool selection, keeping its other tools.
// The project is the one the picker opened for: when the current project has changed meanwhile,
// that project's own tools (as listed, else as they were when the picker opened) are merged, never
// the current one's. A failure is thrown to the caller; the listed project then keeps its tools.
//
//   launchGuarded(updateProjectKnowledgeBases(scope, openedFor, {"b", "c"}));

#include "features/chat/domain/chat_project.h"

#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>

namespace tolvane {

QCoro::Task<void> updateProjectKnowledgeBases(ProviderContainer& scope, ChatProject openedFor, QStringList chosenIds);

} // namespace tolvane
