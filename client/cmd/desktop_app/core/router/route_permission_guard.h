#pragma once

// Which sections need a signed-in user, and where a guest is sent instead:
//
//   auto target = co_await AppRoutePermissionGuard::redirectFor(checkLogin, requested);
//   // "/auth/required?featureName=AI+%E5%B7%A5...&returnTo=%2Fllm%3Fprompt%3Dhi" for a guest
//
// A failed sign-in check never blocks the screen ("unavailable" is let through).

#include "core/features/feature_registry.h"
#include "core/router/app_location.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

enum class RouteLoginStatus { authenticated, guest, unavailable };

struct RouteLoginResult {
    RouteLoginStatus status;
};

struct RoutePermissionRequirement {
    std::optional<FeatureId> featureId;
    std::optional<QString> displayNameText;
    // The translation key of `displayNameText`, looked up in the language shown.
    std::optional<QString> displayNameKey;

    // The text when given, else the feature's registry name, else "当前功能".
    QString displayName() const;
};

using RouteLoginCheck = std::function<QCoro::Task<RouteLoginResult>()>;

namespace AppRoutePermissionGuard {

inline const QString kAuthRequiredPath = QStringLiteral("/auth/required");

std::optional<RoutePermissionRequirement> requirementForPath(const QString& path);
QString authRequiredLocation(const RoutePermissionRequirement& requirement, const QString& requested);
// The sign-in check runs only for a protected path.
QCoro::Task<std::optional<QString>> redirectFor(RouteLoginCheck checkLogin, QString requested);

}  // namespace AppRoutePermissionGuard

}  // namespace tolvane
