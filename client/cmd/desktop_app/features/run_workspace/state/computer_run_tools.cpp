#include "features/run_workspace/state/computer_run_tools.h"

namespace tolvane {

QStringList computerRunTools(ProviderContainer&, const QString&, const QStringList& selectedToolIds)
{
    return selectedToolIds;
}

} // namespace tolvane
