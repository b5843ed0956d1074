#pragma once

// Why a recovery call or snapshot was refused. `transport` is never produced by the gateway; the
// controller uses it for every failure that is not a RecoveryFailure.

#include <QString>

#include <exception>
#include <string>

namespace tolvane {

enum class RecoveryFailureReasonCode {
    invalidArgument,
    profileGenerationMismatch,
    spaceRevisionMismatch,
    recoveryUnavailable,
    replayForbidden,
    requestConflict,
    internal,
    protocolViolation,
    transport,
};

QString recoveryFailureCodeName(RecoveryFailureReasonCode code);

class RecoveryFailure : public std::exception {
public:
    explicit RecoveryFailure(RecoveryFailureReasonCode code);

    RecoveryFailureReasonCode code() const { return code_; }
    // "RecoveryFailure(protocolViolation)".
    QString toString() const;
    const char* what() const noexcept override { return text_.c_str(); }

    bool operator==(const RecoveryFailure& other) const { return code_ == other.code_; }

private:
    RecoveryFailureReasonCode code_;
    std::string text_;
};

}  // namespace tolvane
