/*
 * Decides from a path whether a section needs sign-in, and builds the location a guest is sent to.
 * The redirect looks up the requirement first, then awaits the login check, and carries the
 * requested location along as a query parameter.
 */
#include "core/router/route_permission_guard.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

struct ProtectedPath {
    // Written without a trailing slash, since the lookup adds one when it tests for paths below
    // it.
    QString path;
    RoutePermissionRequirement requirement;
};

// Checked in this order; a path protects itself and everything below it.
const QList<ProtectedPath>& protectedPaths()
{
    static const QList<ProtectedPath> table = {
        {QStringLiteral("/knowledge-base"), {FeatureId::knowledgeBaseManage, std::nullopt}},
        {QStringLiteral("/lan-sharing"), {FeatureId::lanShare, std::nullopt}},
        {QStringLiteral("/llm"), {std::nullopt, QStringLiteral("AI 工作台"), QStringLiteral("feature.llmChat.name")}},
        {QStringLiteral("/voice-production"), {FeatureId::voiceProduction, std::nullopt}},
        {QStringLiteral("/translation"), {FeatureId::translation, std::nullopt}},
        {QStringLiteral("/text-analysis/classifier"), {FeatureId::classifier, std::nullopt}},
    };
    return table;
}

}  // namespace

QString RoutePermissionRequirement::displayName() const
{
    // A key counts only together with a text, which also serves as the fallback for the
    // translation; a key alone is ignored.
    if (displayNameText) {
        return displayNameKey ? tolvane::tr(*displayNameKey, *displayNameText) : *displayNameText;
    }
    if (featureId) {
        const FeatureInfo& feature = FeatureRegistry::instance().feature(*featureId);
        return tolvane::tr(feature.nameKey, feature.name);
    }
    return tolvane::tr(QStringLiteral("auth.current_feature"), QStringLiteral("当前功能"));
}

namespace AppRoutePermissionGuard {

std::optional<RoutePermissionRequirement> requirementForPath(const QString& path)
{
    // The sign-in page must stay reachable for guests. Were it to need sign-in as well, a guest
    // would be redirected to it again and again.
    if (path == kAuthRequiredPath) {
        return std::nullopt;
    }
    // Exact paths are tried over the whole table before any prefix, so an entry for a nested path
    // wins over an entry for its parent whatever their order.
    for (const auto& entry : protectedPaths()) {
        if (entry.path == path) {
            return entry.requirement;
        }
    }
    for (const auto& entry : protectedPaths()) {
        // The added slash keeps the test on segment borders: "/llm/history" is covered by "/llm",
        // while "/llmx" is not.
        if (path.startsWith(entry.path + QLatin1Char('/'))) {
            return entry.requirement;
        }
    }
    return std::nullopt;
}

QString authRequiredLocation(const RoutePermissionRequirement& requirement, const QString& requested)
{
    AppLocation location{kAuthRequiredPath, {{QStringLiteral("featureName"), requirement.displayName()}}};
    if (!requested.isEmpty()) {
        location.query.append({QStringLiteral("returnTo"), requested});
    }
    return location.toString();
}

// Both parameters are taken by value so that they live in the coroutine's frame; references to a
// caller's temporaries could dangle once the check suspends.
QCoro::Task<std::optional<QString>> redirectFor(RouteLoginCheck checkLogin, QString requested)
{
    const auto requirement = requirementForPath(AppLocation::parse(requested).path);
    if (!requirement) {
        co_return std::nullopt;
    }
    const RouteLoginResult login = co_await checkLogin();
    if (login.status == RouteLoginStatus::guest) {
        co_return authRequiredLocation(*requirement, requested);
    }
    co_return std::nullopt;
}

}  // namespace AppRoutePermissionGuard

}  // namespace tolvane
