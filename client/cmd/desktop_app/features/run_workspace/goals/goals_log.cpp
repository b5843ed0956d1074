/*
 * Logs goal failures under one tag, through a logger built on the first call.
 */
#include "features/run_workspace/goals/goals_log.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logGoalsFailure(const QString& what, std::exception_ptr error)
{
    static const TaggedLogger log(QStringLiteral("RunGoals"));
    log.w(what, {.error = LogError(error)});
}

} // namespace tolvane
