#pragma once

// A question a run asks the user through an approval, with the kind of answer it takes and the
// bounds on it. A bound is absent exactly when the node agent left it unset (an explicit 0 stays).

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class UserInputKind { unspecified, text, secret, boolean, integer, number, singleSelect, multiSelect };

struct UserOption {
    QString label;

    friend bool operator==(const UserOption&, const UserOption&) = default;
};

struct UserInputConstraints {
    bool required = false;
    std::optional<std::int64_t> minLength;
    std::optional<std::int64_t> maxLength;
    std::optional<std::int64_t> minimumInteger;
    std::optional<std::int64_t> maximumInteger;
    std::optional<double> minimumNumber;
    std::optional<double> maximumNumber;

    friend bool operator==(const UserInputConstraints&, const UserInputConstraints&) = default;
};

struct UserQuestionItem {
    QString questionId;
    QString question;
    QList<UserOption> options;
    bool multiSelect = false;
    bool isSecret = false;
    UserInputKind inputKind = UserInputKind::unspecified;
    UserInputConstraints constraints;

    friend bool operator==(const UserQuestionItem&, const UserQuestionItem&) = default;
};

enum class MCPElicitationMode { unspecified, form, urlAuthentication };

struct MCPElicitationContext {
    MCPElicitationMode mode = MCPElicitationMode::unspecified;
    QString serverId;
    QString message;
    QString authenticationUrl;

    friend bool operator==(const MCPElicitationContext&, const MCPElicitationContext&) = default;
};

} // namespace tolvane
