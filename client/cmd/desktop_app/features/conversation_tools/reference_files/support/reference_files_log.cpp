/*
 * Writes a failed cited-file action to a shared tagged logger, created on first use, as a warning.
 */
#include "features/conversation_tools/reference_files/support/reference_files_log.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logReferenceFileFailure(const QString& what, std::exception_ptr error)
{
    static const TaggedLogger log(QStringLiteral("ReferenceFiles"));
    log.w(what, {.error = LogError(error)});
}

} // namespace tolvane
