/*
 * Writes one line per refused call, such as "GetPersona refused:
 * IdentityFailure(revisionConflict)"; the failure's own message is left out of it.
 */
#include "core/identity/identity_reply_log.h"

namespace tolvane {

void logIdentityRefusal(const TaggedLogger& logger, const char* method, const IdentityFailure& failure)
{
    const QString line = QStringLiteral("%1 refused: %2").arg(QLatin1String(method), failure.toString());
    if (failure.reason() == IdentityFailureReason::protocolViolation) {
        logger.w(line);
    } else {
        logger.i(line);
    }
}

} // namespace tolvane
