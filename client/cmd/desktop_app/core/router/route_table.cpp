/*
 * Holds the table of routes and matches a location against it. Matching compares paths segment by
 * segment, takes the first route that fits, collects its path parameters, and then lets that
 * route's settings function turn the match into the values its screen is given. The order of the
 * table therefore matters, both for matching and for the default location of a branch.
 */
#include "core/router/route_table.h"

namespace tolvane {

namespace {

using Settings = std::function<QVariantMap(const RouteMatch&)>;

// The default for routes whose screen takes no settings. It keeps the function in a definition
// callable, so matching need not test for an empty one.
QVariantMap none(const RouteMatch&)
{
    return {};
}

// The name must be spelled as in the pattern, without the colon; a name the pattern lacks yields
// an empty text.
Settings pathParameter(const QString& name)
{
    return [name](const RouteMatch& match) {
        return QVariantMap{{name, match.pathParameters.value(name)}};
    };
}

// Query parameters as texts, empty when absent.
Settings queryTexts(const QStringList& names)
{
    // The names are captured by copy because the function stays in the route table long after the
    // list passed in is gone.
    return [names](const RouteMatch& match) {
        QVariantMap settings;
        for (const QString& name : names) {
            settings.insert(name, match.location.queryValue(name).value_or(QString()));
        }
        return settings;
    };
}

// Ignores the match, so the query has no effect on these settings: "/file-processor?view=terminal"
// still opens tab 0, while "/task-monitor?view=terminal" opens tab 1. The type of a value is up to
// the screen: `initialTab` is a number for TaskMonitorPage and a text for TextAnalysisPage.
Settings fixed(QVariantMap settings)
{
    return [settings](const RouteMatch&) { return settings; };
}

QVariantMap llmChat(const RouteMatch& match)
{
    QVariantMap settings;
    // The key is left out when the query has no prompt, unlike in `queryTexts`, which would insert
    // an empty text.
    if (auto prompt = match.location.queryValue(QStringLiteral("prompt"))) {
        settings.insert(QStringLiteral("prompt"), *prompt);
    }
    return settings;
}

QVariantMap taskMonitor(const RouteMatch& match)
{
    QVariantMap settings;
    if (auto knowledgeBase = match.location.queryValue(QStringLiteral("knowledgeBaseId"))) {
        settings.insert(QStringLiteral("knowledgeBaseId"), *knowledgeBase);
    }
    // An absent "view" compares unequal to the text, so it selects tab 0 just as an unknown value
    // does.
    const bool terminal = match.location.queryValue(QStringLiteral("view")) == QStringLiteral("terminal");
    settings.insert(QStringLiteral("initialTab"), terminal ? 1 : 0);
    return settings;
}

// A branch of -1 marks a route that belongs to no branch, as the two invite routes do.
RouteDefinition route(const char* pattern, const char* name, int branch, const char* screen,
                      Settings settings = none)
{
    return {QString::fromLatin1(pattern), QString::fromLatin1(name), branch,
            QString::fromLatin1(screen), std::move(settings)};
}

QStringList segmentsOf(const QString& path)
{
    // Empty parts are dropped, so "/" has no segments, and "/settings//mcp/" gives the same two as
    // "/settings/mcp".
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The pattern "/image-tools/code/:tool" against "/image-tools/code/abc" gives {tool: "abc"}. A
// pattern without parameters that fits gives an empty hash, which is still a match; only nullopt
// means a mismatch.
std::optional<QHash<QString, QString>> matchPattern(const QString& pattern, const QString& path)
{
    const QStringList expected = segmentsOf(pattern);
    const QStringList actual = segmentsOf(path);
    // A parameter stands for exactly one segment, so "/invite" and "/invite/a/b" both fail here
    // against "/invite/:code". The check also keeps `actual[i]` below within range.
    if (expected.size() != actual.size()) {
        return std::nullopt;
    }
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].startsWith(QLatin1Char(':'))) {
            parameters.insert(expected[i].mid(1), actual[i]);
        } else if (expected[i] != actual[i]) {
            return std::nullopt;
        }
    }
    return parameters;
}

}  // namespace

// The first route listed for a branch is the one the branch opens with, so "/task-monitor" has to
// stay ahead of "/file-processor" in branch 8. A literal path that a parameter pattern of the same
// length also fits would have to be listed before that pattern.
const QList<RouteDefinition>& appRoutes()
{
    // Built once and never changed afterwards, which keeps the route pointers handed out in
    // matches valid.
    static const QList<RouteDefinition> routes = {
        route("/space-invite/:token", "", -1, "SpaceInviteEntryPage", pathParameter("token")),
        route("/invite/:code", "", -1, "ReferralEntryPage", pathParameter("code")),
        route("/", "home", 0, "HomePage"),
        route("/file-index", "file-index", 1, "SearchPage"),
        route("/image-tools", "image-tools", 2, "ImageToolsPage"),
        route("/image-tools/code/:tool", "image-code-tool", 2, "ImageCodeToolPage", pathParameter("tool")),
        route("/document-tools", "document-tools", 3, "DocumentToolsPage"),
        route("/document-tools/text/:tool", "text-tool", 3, "TextToolPage", pathParameter("tool")),
        route("/video-tools", "video-tools", 4, "VideoToolsPage"),
        route("/convert", "convert", 5, "ConvertPage"),
        route("/llm", "llm", 6, "LLMChatPage", llmChat),
        route("/knowledge-base", "knowledge-base", 7, "KnowledgeIndexPage"),
        route("/task-monitor", "task-monitor", 8, "TaskMonitorPage", taskMonitor),
        route("/file-processor", "file-processor", 8, "TaskMonitorPage",
              fixed({{QStringLiteral("initialTab"), 0}})),
        route("/lan-sharing", "lan-sharing", 9, "LanPeersPage"),
        route("/meeting", "meeting", 10, "MeetingPage"),
        route("/voice-production", "voice-production", 11, "VoiceProductionPage"),
        route("/translation", "translation", 12, "TranslationPage"),
        route("/text-analysis", "text-analysis", 13, "TextAnalysisPage",
              fixed({{QStringLiteral("initialTab"), QStringLiteral("resources")}})),
        route("/text-analysis/classifier", "classifier", 13, "TextAnalysisPage",
              fixed({{QStringLiteral("initialTab"), QStringLiteral("classifier")}})),
        route("/environment", "environment", 14, "EnvironmentPage"),
        route("/environment/gpu", "env-gpu", 14, "GpuEnvPage"),
        route("/environment/cpu", "env-cpu", 14, "CpuEnvPage"),
        route("/environment/memory", "env-memory", 14, "MemoryEnvPage"),
        route("/environment/disk", "env-disk", 14, "DiskEnvPage"),
        route("/environment/os", "env-os", 14, "OsEnvPage"),
        route("/settings", "settings", 15, "SettingsPage"),
        route("/settings/referral/records/:bindingId", "referral-record", 15, "ReferralRecordPage",
              pathParameter("bindingId")),
        route("/settings/referral", "referral", 15, "ReferralPage", queryTexts({"code"})),
        route("/settings/credits", "credit-ledger", 15, "CreditLedgerPage"),
        route("/settings/support", "support", 15, "SupportPage"),
        route("/settings/profile", "profile-edit", 15, "ProfileEditPage"),
        route("/settings/spaces", "space-management", 15, "SpaceManagementPage"),
        route("/settings/persona", "persona", 15, "PersonaPage"),
        route("/settings/self-profile", "self-profile", 15, "SelfProfilePage"),
        route("/settings/speech-routing", "speech-routing", 15, "SpeechRoutingSettingsPage"),
        route("/settings/developer", "developer-settings", 15, "DeveloperSettingsPage"),
        route("/settings/plugins", "plugin-manager", 15, "PluginManagerPage"),
        route("/settings/promotions", "promotion-settings", 15, "PromotionSettingsPage"),
        route("/settings/lifecycle-hooks", "lifecycle-hooks", 15, "LifecycleHookSettingsPage"),
        route("/settings/connectors", "connectors", 15, "ConnectorSettingsPage"),
        route("/settings/remote-control", "remote-control", 15, "RemoteControlSettingsPage"),
        route("/settings/mcp", "mcp-settings", 15, "MCPSettingsPage"),
        route("/settings/voice-guests", "voice-guests", 15, "VoiceGuestSettingsPage"),
        route("/settings/licenses", "open-source-licenses", 15, "OpenSourceLicensesPage"),
        route("/settings/scope", "version-scope", 15, "VersionScopeAndDataPage"),
        route("/settings/diagnostics", "node-agent-diagnostics", 15, "NodeAgentDiagnosticsPage"),
        route("/settings/logs", "log-settings", 15, "LogSettingsPage"),
        route("/settings/model-providers", "model-providers", 15, "ModelProviderSettingsPage"),
        // The network settings' LAN rows open the console (or its local shares or access rules,
        // "page") over the settings page, so that back returns there.
        route("/settings/lan", "settings-lan", 15, "SettingsLanPage"),
        route("/auth/required", "auth-required", 15, "AuthRequiredPage",
              queryTexts({"returnTo", "featureName"})),
        route("/earn-credits", "earn-credits", 16, "EarnCreditsPage"),
    };
    return routes;
}

std::optional<RouteMatch> matchRoute(const AppLocation& location)
{
    for (const RouteDefinition& candidate : appRoutes()) {
        if (auto parameters = matchPattern(candidate.pattern, location.path)) {
            // The settings start empty and are filled in the next step, because the settings
            // function reads the location and path parameters from the match itself.
            RouteMatch match{&candidate, location, std::move(*parameters), {}};
            match.settings = candidate.settings(match);
            return match;
        }
    }
    return std::nullopt;
}

// The pattern is returned as it stands, so the first route of a branch must have no ":" parameter.
// That holds for branches 0 to 16: branch 2, for example, gives "/image-tools", not the code tool
// route below it.
QString branchDefaultLocation(int branch)
{
    for (const RouteDefinition& candidate : appRoutes()) {
        if (candidate.branch == branch) {
            return candidate.pattern;
        }
    }
    // A number the table does not list, such as 17, leads to the home page.
    return QStringLiteral("/");
}

}  // namespace tolvane
