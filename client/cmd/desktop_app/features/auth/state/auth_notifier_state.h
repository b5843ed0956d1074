#pragma once

// What the account screens read of AuthNotifier: whether an action runs, the text to show, the
// last sign-in's result and its progress.

#include "core/startup/progress/startup_progress.h"
#include "features/auth/data/auth_records.h"

#include <optional>

namespace tolvane {

struct AuthNotifierState {
    bool isLoading = false;
    std::optional<QString> error;
    std::optional<QString> successMessage;
    std::optional<LoginResult> lastLoginResult;
    std::optional<StartupProgress> loginProgress;
    bool operator==(const AuthNotifierState&) const = default;

    struct Changes {
        bool clearLoginProgress = false;
        std::optional<QString> error;
        std::optional<bool> isLoading;
        std::optional<LoginResult> lastLoginResult;
        std::optional<StartupProgress> loginProgress;
        std::optional<QString> successMessage;
    };
    // `isLoading`, `lastLoginResult` and `loginProgress` keep their values when not given;
    // `error` and `successMessage` become exactly what is given (none when not given).
    AuthNotifierState copyWith(Changes changes) const
    {
        AuthNotifierState next;
        next.isLoading = changes.isLoading.value_or(isLoading);
        next.error = std::move(changes.error);
        next.successMessage = std::move(changes.successMessage);
        next.lastLoginResult = changes.lastLoginResult ? std::move(changes.lastLoginResult) : lastLoginResult;
        next.loginProgress = changes.clearLoginProgress ? std::nullopt
            : changes.loginProgress                     ? std::move(changes.loginProgress)
                                                        : loginProgress;
        return next;
    }
};

}  // namespace tolvane
