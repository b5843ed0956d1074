/*
 * Names the refusal codes by their position in the enumeration and builds a failure's text once,
 * at construction.
 */
#include "features/recovery/domain/recovery_failure.h"

#include <array>

namespace tolvane {

QString recoveryFailureCodeName(RecoveryFailureReasonCode code)
{
    static constexpr std::array<const char*, 9> names{"invalidArgument", "profileGenerationMismatch",
        "spaceRevisionMismatch", "recoveryUnavailable", "replayForbidden", "requestConflict",
        "internal", "protocolViolation", "transport"};
    return QLatin1String(names.at(static_cast<std::size_t>(code)));
}

// code_ is declared before text_ and is therefore set first; toString() reads it while text_ is
// being built.
RecoveryFailure::RecoveryFailure(RecoveryFailureReasonCode code)
    : code_(code), text_(toString().toStdString())
{
}

QString RecoveryFailure::toString() const
{
    return QStringLiteral("RecoveryFailure(%1)").arg(recoveryFailureCodeName(code_));
}

}  // namespace tolvane
