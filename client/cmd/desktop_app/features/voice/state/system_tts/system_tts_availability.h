#pragma once

#include <QCoro/QCoroTask>

namespace tolvane {

class ProviderContainer;

// Whether the system speech output is available, waiting for the first load when it has not
// ended; a failed first load throws its failure.
QCoro::Task<bool> systemTTSAvailable(ProviderContainer& scope);

} // namespace tolvane
