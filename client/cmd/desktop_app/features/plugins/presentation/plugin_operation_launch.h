#pragma once

// Starts a plug-in operation from a view. A refusal before the operation starts (not connected,
// the list not yet loaded) is shown as error feedback; everything else the operation state shows.

#include <QCoro/QCoroTask>

namespace tolvane {

class ProviderContainer;

void launchPluginOperation(ProviderContainer& scope, QCoro::Task<bool> operation);

} // namespace tolvane
