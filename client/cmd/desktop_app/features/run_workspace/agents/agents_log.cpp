#include "features/run_workspace/agents/agents_log.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logRunWorkspaceAgentsFailure(const QString& what, std::exception_ptr error)
{
    static const TaggedLogger log(QStringLiteral("RunWorkspaceAgents"));
    log.w(what, {.error = LogError(error)});
}

} // namespace tolvane
