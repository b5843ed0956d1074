#pragma once

// Saves a project's skill selection (an empty one clears it) and, when that project is still
// the current one, puts the new selection into the project list. A failure is thrown to the
// caller; the listed project then keeps its previous selection.
//
//   launchGuarded(updateProjectSelectedSkills(scope, projectId, {"s1", "s2"}));

#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace tolvane {

QCoro::Task<void> updateProjectSelectedSkills(ProviderContainer& scope, QString projectId, QStringList skillIds);

} // namespace tolvane
