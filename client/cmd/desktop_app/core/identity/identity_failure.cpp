/*
 * Gives each failure reason a fixed name and builds the exception's text from it. That text is
 * made once, at construction, because what() hands out a pointer into it and must not throw.
 */
#include "core/identity/identity_failure.h"

namespace tolvane {

QString identityFailureReasonName(IdentityFailureReason reason)
{
    switch (reason) {
    case IdentityFailureReason::invalidArgument: return QStringLiteral("invalidArgument");
    case IdentityFailureReason::profileGenerationMismatch: return QStringLiteral("profileGenerationMismatch");
    case IdentityFailureReason::revisionConflict: return QStringLiteral("revisionConflict");
    case IdentityFailureReason::requestConflict: return QStringLiteral("requestConflict");
    case IdentityFailureReason::profileUnavailable: return QStringLiteral("profileUnavailable");
    case IdentityFailureReason::spaceUnavailable: return QStringLiteral("spaceUnavailable");
    case IdentityFailureReason::internal: return QStringLiteral("internal");
    case IdentityFailureReason::protocolViolation: return QStringLiteral("protocolViolation");
    }
    // Reached only by a value outside the enum; a new reason needs its own case above or it is
    // named a protocol violation.
    return QStringLiteral("protocolViolation");
}

// toString() reads reason_, so reason_ must stay declared before text_ in the class. The message
// is not part of what(); callers get it through message().
IdentityFailure::IdentityFailure(IdentityFailureReason reason, QString message)
    : reason_(reason), message_(std::move(message)), text_(toString().toStdString())
{
}

QString IdentityFailure::toString() const
{
    return QStringLiteral("IdentityFailure(%1)").arg(identityFailureReasonName(reason_));
}

} // namespace tolvane
