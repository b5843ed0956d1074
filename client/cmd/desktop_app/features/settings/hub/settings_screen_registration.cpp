/*
 * Registers one builder per settings screen in the shared RoutePages table, keyed by the screen's
 * name. A builder is handed the route match and the router and returns a new page, which, for the
 * screens below the hub, first goes through leavesOnBack to be tied to the router. Switches in the
 * location's query become constructor arguments by way of flag(). Screens that exist as dialogs
 * are given to a DialogRoutePage as a function that opens them.
 */
#include "features/settings/hub/settings_screen_registration.h"

#include "features/settings/developer/view/developer_settings_page.h"
#include "features/settings/hub/dialog_route_page.h"
#include "features/settings/hub/open_source_licenses_page.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_routes.h"
#include "features/settings/speech_routing/speech_routing_settings_page.h"

#include "features/connector_settings/connector_settings_page.h"
#include "features/lifecycle_hooks/lifecycle_hook_settings_page.h"
#include "features/mcp/presentation/settings_page/mcp_settings_page.h"
#include "features/remote_control/remote_control_settings_page.h"
#include "features/plugins/presentation/plugin_manager_page.h"
#include "features/promotion/presentation/settings/promotion_settings_page.h"

#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_back_route.h"

#include "core/router/app_router.h"
#include "core/router/route_pages.h"

namespace tolvane {

namespace {

// An empty title leaves the heading to the content, as both callers here want. The frame, not the
// content, is what gets tied to the router.
QWidget* framed(const QString& title, QWidget* content, AppRouter& router)
{
    auto* frame = new SettingsSubPage(title);
    frame->setContent(content);
    return leavesOnBack(frame, router);
}

// Only the exact value "1" counts as on; "0", "true" or a parameter that is absent all read as
// false, so a location without a query opens the page with its switches off.
bool flag(const RouteMatch& match, const char* name)
{
    return match.location.queryValue(QString::fromLatin1(name)) == QStringLiteral("1");
}

} // namespace

// The builders keep the container by reference and run after this function has returned, so the
// container must outlive every use of the registered screens.
void registerSettingsScreens(ProviderContainer& scope)
{
    RoutePages& pages = RoutePages::instance();
    // The hub is the one screen returned without leavesOnBack.
    pages.registerScreen(QStringLiteral("SettingsPage"),
        [&scope](const RouteMatch&, AppRouter& router) -> QWidget* { return new SettingsPage(scope, router); });
    pages.registerScreen(QStringLiteral("SpeechRoutingSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        // The page gets a callback instead of the router itself; the callback holds the router by
        // reference, so the router has to outlive the page.
        return leavesOnBack(new SpeechRoutingSettingsPage(scope, [&router] { router.push(settingsRoutes::voiceGuests); }), router);
    });
    pages.registerScreen(QStringLiteral("DeveloperSettingsPage"),
        [](const RouteMatch&, AppRouter& router) -> QWidget* { return leavesOnBack(new DeveloperSettingsPage, router); });
    pages.registerScreen(QStringLiteral("OpenSourceLicensesPage"), [](const RouteMatch&, AppRouter& router) -> QWidget* {
        // The version passed on is the UI's own constant, not the node agent's installed version
        // that the hub reads at run time.
        return leavesOnBack(new OpenSourceLicensesPage(t("app.title", "Tolvane"),
            QString::fromLatin1(SettingsPage::kUiVersion)), router);
    });
    pages.registerScreen(QStringLiteral("PluginManagerPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        // With "?developer=1&diagnostics=0" the page gets the debug tab and no instance tab.
        return leavesOnBack(new PluginManagerPage(scope, {.showDebugTab = flag(match, "developer"),
            .showInstanceTab = flag(match, "diagnostics")}), router);
    });
    pages.registerScreen(QStringLiteral("PromotionSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return framed(QString(), new PromotionSettingsPage(scope), router);
    });
    pages.registerScreen(QStringLiteral("MCPSettingsPage"), [&scope](const RouteMatch& match, AppRouter& router) -> QWidget* {
        // The page carries its own title ("MCP 中心"), as the promotion page does.
        return framed(QString(), new MCPSettingsPage(scope, flag(match, "market")), router);
    });
    pages.registerScreen(QStringLiteral("LifecycleHookSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        // Nothing is opened here: the route page receives a function and supplies the parent
        // widget when it calls it. The same holds for the connector and remote control screens
        // below.
        return leavesOnBack(new DialogRoutePage(t("settings.lifecycle_hooks.title", "Agent 生命周期 Hook"),
            [&scope](QWidget* parent) { return LifecycleHookSettingsPage::show(parent, scope); }), router);
    });
    pages.registerScreen(QStringLiteral("ConnectorSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return leavesOnBack(new DialogRoutePage(t("connector.title"),
            [&scope](QWidget* parent) { return ConnectorSettingsPage::show(parent, scope); }), router);
    });
    pages.registerScreen(QStringLiteral("RemoteControlSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return leavesOnBack(new DialogRoutePage(t("remote_control.title"),
            [&scope](QWidget* parent) { return RemoteControlSettingsPage::show(parent, scope, std::nullopt); }), router);
    });
}

} // namespace tolvane
