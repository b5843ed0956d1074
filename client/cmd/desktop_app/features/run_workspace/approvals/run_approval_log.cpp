/*
 * Logs an approval failure as a warning, with its exception, through one tagged logger built on
 * first use.
 */
#include "features/run_workspace/approvals/run_approval_log.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logRunApprovalFailure(const QString& what, std::exception_ptr error)
{
    static const TaggedLogger log(QStringLiteral("RunApproval"));
    log.w(what, {.error = LogError(error)});
}

} // namespace tolvane
