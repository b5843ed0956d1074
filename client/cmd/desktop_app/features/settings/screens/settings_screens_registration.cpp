/*
 * Registers factories that build the settings sub-pages when given a route match and a router. No
 * page is made during registration; each factory creates a fresh one and wires its back signal to
 * the router through leavesOnBack. The factories hold the provider container by reference, so it
 * has to outlive every use of them. The model provider page is wrapped in a stack of its own, so
 * that adding a provider happens inside the page without a route.
 */
#include "features/settings/screens/settings_screens_registration.h"

#include "features/settings/data_page/scope/version_scope_and_data_page.h"
#include "features/settings/developer/state/developer_settings.h"
#include "features/settings/diagnostics/view/node_agent_diagnostics_page.h"
#include "features/settings/logs/log_settings_page.h"
#include "features/settings/model_providers/page/model_provider_settings_page.h"

#include "features/settings/model_providers/view/add_provider_page.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/log/app_log_service.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/settings_rows/settings_back_route.h"
#include "core/state/provider_container.h"
#include "core/widgets/navigation/tool_page_stack.h"

#include <QPointer>

namespace tolvane {

namespace {

// Gives a page its two ways to navigate, push first and then go, without tying it to the router's
// lifetime. The guarded pointer turns null when the router is destroyed, and the callbacks then do
// nothing.
SettingsNavigation navigationOf(AppRouter& router)
{
    QPointer<AppRouter> target(&router);
    return {[target](const QString& location) {
                if (target) {
                    target->push(location);
                }
            },
        [target](const QString& location) {
            if (target) {
                target->go(location);
            }
        }};
}

} // namespace

void registerSettingsSubPages(ProviderContainer& scope)
{
    RoutePages& pages = RoutePages::instance();
    pages.registerScreen(QStringLiteral("NodeAgentDiagnosticsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        // The developer switch of the settings hub decides the plug-in manager's debug tab; reading it
        // here starts its load, so it is known by the time a button is pressed.
        scope.read(developerModeProvider);
        // Reads the switch at each call rather than once, so a change made while the page is open
        // is seen.
        auto developerMode = [&scope] { return settingFlagOn(scope.read(developerModeProvider).state()); };
        return leavesOnBack(new NodeAgentDiagnosticsPage(scope, navigationOf(router), developerMode), router);
    });
    pages.registerScreen(QStringLiteral("LogSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return leavesOnBack(new LogSettingsPage(AppLogService::instance(), scope.read(appFeedbackProvider)), router);
    });
    pages.registerScreen(QStringLiteral("VersionScopeAndDataPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        return leavesOnBack(new VersionScopeAndDataPage(scope), router);
    });
    pages.registerScreen(QStringLiteral("ModelProviderSettingsPage"), [&scope](const RouteMatch&, AppRouter& router) -> QWidget* {
        // The add provider page opens over the provider page and leaves by its own back or once created.
        auto* page = leavesOnBack(new ModelProviderSettingsPage(scope), router);
        auto* stack = new ToolPageStack(page);
        // The stack is the context object, so the connection ends with it and the captured stack
        // pointer is not used after its destruction.
        QObject::connect(page, &ModelProviderSettingsPage::addProviderRequested, stack, [&scope, stack] {
            auto* add = new AddProviderPage(scope);
            // Each add page is new and gets its own connection; closing it pops it and uncovers
            // the provider page beneath.
            QObject::connect(add, &AddProviderPage::closeRequested, stack, [stack] { stack->pop(); });
            stack->push(add);
        });
        // The stack is returned in place of the page because the page now sits inside it.
        return stack;
    });
}

} // namespace tolvane
