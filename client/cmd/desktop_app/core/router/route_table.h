#pragma once

// The application's routes: two full-window invitation routes and the shell's 17 branches, each
// route naming its screen and the settings it hands that screen.
//
//   if (auto match = matchRoute(AppLocation::parse(QStringLiteral("/settings/referral?code=A1")))) {
//       match->route->screen;      // "ReferralPage"
//       match->settings;           // {"code": "A1"}
//   }

#include "core/router/app_location.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace tolvane {

struct RouteMatch;

struct RouteDefinition {
    QString pattern;  // segments; ":name" is a path parameter
    QString name;     // empty for the invitation routes
    int branch;       // -1: a full-window route outside the shell
    QString screen;   // the screen's class name
    std::function<QVariantMap(const RouteMatch&)> settings;
};

struct RouteMatch {
    const RouteDefinition* route = nullptr;
    AppLocation location;
    QHash<QString, QString> pathParameters;
    QVariantMap settings;
};

inline constexpr int kShellBranchCount = 17;

const QList<RouteDefinition>& appRoutes();
// The first route whose pattern matches the location's path.
std::optional<RouteMatch> matchRoute(const AppLocation& location);
// A branch's default location: its first route.
QString branchDefaultLocation(int branch);

}  // namespace tolvane
