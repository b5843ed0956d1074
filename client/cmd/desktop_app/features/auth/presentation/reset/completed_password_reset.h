#pragma once

#include <QString>

namespace tolvane {

// What a successful password reset hands back to the sign-in form.
struct CompletedPasswordReset {
    QString email;    // trimmed, as sent
    QString message;  // the node agent's, may be empty
    bool operator==(const CompletedPasswordReset&) const = default;
};

}  // namespace tolvane
