/*
 * Writes a failure as a warning through one ThreadTools logger, built on the first call.
 */
#include "features/thread_tools/common/thread_tools_log.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logThreadToolFailure(const QString& what, std::exception_ptr error)
{
    static const TaggedLogger log(QStringLiteral("ThreadTools"));
    log.w(what, {.error = LogError(error)});
}

} // namespace tolvane
