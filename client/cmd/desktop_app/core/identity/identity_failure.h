#pragma once

// The one failure of the identity calls and state holders: the node agent's typed reason, or a
// protocol violation when a reply does not fit the caller's profile or the message rules.

#include <QString>

#include <exception>
#include <string>

namespace tolvane {

enum class IdentityFailureReason {
    invalidArgument,
    profileGenerationMismatch,
    revisionConflict,
    requestConflict,
    profileUnavailable,
    spaceUnavailable,
    internal,
    protocolViolation,
};

QString identityFailureReasonName(IdentityFailureReason reason);

class IdentityFailure : public std::exception {
public:
    explicit IdentityFailure(IdentityFailureReason reason, QString message = {});

    IdentityFailureReason reason() const { return reason_; }
    const QString& message() const { return message_; }
    // "IdentityFailure(<reason>)"
    QString toString() const;
    const char* what() const noexcept override { return text_.c_str(); }

private:
    IdentityFailureReason reason_;
    QString message_;
    std::string text_;
};

} // namespace tolvane
