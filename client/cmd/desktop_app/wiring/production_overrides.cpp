/*
 * Assembles the root scope for production: the list of provider overrides, the services started
 * once that scope exists, and the node agent's stop on exit. Start-up steps, telemetry and plug-in
 * channels are thin coroutines over process-wide singletons, reached through providers so that the
 * features don't name those singletons. The overrides have to be in the scope before
 * startRootServices runs, since that function reads providers from it and registers builders that
 * keep a reference to it.
 */
#include "wiring/production_overrides.h"

#include "core/i18n/language_settings_gateway.h"

#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/ai_workspace/data/user_settings_grpc_service.h"

#include "wiring/chat_page_assembly.h"
#include "wiring/conversation_tools_wiring.h"
#include "wiring/global_speech_wake_wiring.h"
#include "wiring/project_memory_wiring.h"
#include "wiring/spaces_referral_credits_wiring.h"
#include "wiring/video_format_convert_tool.h"

#include "core/async/delay.h"
#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_providers.h"
#include "core/connection/plugin/plugin_channel_manager.h"
#include "core/connection/recovery/node_agent_shortcuts.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/startup/gate/bootstrap_loader.h"
#include "core/startup/root/plugin_channel_initializer.h"
#include "core/startup/root/root_content_layer.h"
#include "core/telemetry/telemetry_reporter.h"
#include "core/update/process/node_agent_supervisor.h"
#include "features/auth/presentation/auth_screen_registration.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/chat/presentation/page/chat_screen_registration.h"
#include "features/conversation_tools/reference_files/action/register_reference_file_action.h"
#include "features/environment/environment_page/environment_screen_registration.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/identity/presentation/pages/identity_screen_registration.h"
#include "features/settings/hub/settings_screen_registration.h"
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/convert/presentation/navigation/convert_page.h"
#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/video/presentation/pages/video_tools_page.h"
#include "features/knowledge/presentation/index/knowledge_screen_registration.h"
#include "features/search/presentation/page/search_screen_registration.h"
#include "features/lan_share/presentation/peers/lan_sharing_screen_registration.h"
#include "features/search/state/search_overrides.h"
#include "features/promotion/data/node/node_promotion_gateway.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/onboarding/presentation/gate/storage_setup_gate.h"
#include "features/support/presentation/support_page.h"
#include "features/task_monitor/presentation/screens/task_monitor_wiring.h"
#include "features/translation/presentation/pages/translation_page.h"
#include "features/voice_production/presentation/pages/voice_production_page.h"
#include "features/meeting/presentation/pages/meeting_page.h"
#include "features/document_tools/text/pages/text_tool_pages.h"
#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "wiring/local_preparation_wiring.h"
#include "features/settings/screens/settings_screens_registration.h"
#include "features/plugin_settings/plugin_settings_pages.h"
#include "features/analysis_assets/presentation/page/text_analysis_page.h"
#include "features/analysis_console/presentation/analysis_settings_page.h"

namespace tolvane {

namespace {

// Completes once the started event has been handled, and hands back the function that closes the
// operation. The caller has to call that function with the outcome of the start-up, or the
// operation is neither completed nor failed.
QCoro::Task<StartupTelemetryFinish> startStartupTelemetry()
{
    // The gate starts loading before the start-up body shows the window; storing the started
    // event (synced preference writes) waits for the next turn, after the window is shown.
    co_await delay(0);
    QCoro::Task<std::optional<TelemetryOperation>> starting = TelemetryReporter::instance().start();
    const std::optional<TelemetryOperation> operation = co_await std::move(starting);
    // The operation is captured by value because this function is called after the coroutine has
    // finished and its locals are gone. It may be empty, and is then passed to the reporter as it
    // is. Only one of the two tasks is created, and it is launched without being awaited, so
    // closing the operation doesn't hold up the caller.
    co_return [operation](bool succeeded) {
        TelemetryReporter& reporter = TelemetryReporter::instance();
        launchGuarded(succeeded ? reporter.complete(operation) : reporter.fail(operation));
    };
}

QCoro::Task<void> ensureNodeAgentStarted()
{
    QCoro::Task<void> starting = NodeAgentSupervisor::instance().ensureStarted();
    co_await std::move(starting);
}

QCoro::Task<void> recordRouteVisit(TelemetryRouteId routeId)
{
    QCoro::Task<void> recording = TelemetryReporter::instance().visitRoute(routeId);
    co_await std::move(recording);
}

// Holds no state of its own: both calls go to the one PluginChannelManager, so a second instance
// of this class would still control the same channels.
class ManagedPluginChannels final : public PluginChannelControl {
public:
    QCoro::Task<void> initialize() override
    {
        QCoro::Task<void> initializing = PluginChannelManager::instance().initialize();
        co_await std::move(initializing);
    }
    QCoro::Task<void> suspend() override
    {
        QCoro::Task<void> suspending = PluginChannelManager::instance().suspend();
        co_await std::move(suspending);
    }
};

// Besides building the steps, this installs two process-wide hooks, the telemetry channel provider
// and the language gateway. Both are set before the steps are returned, so no step taken from the
// result can run without them.
BootstrapLoaderSteps productionBootstrapLoaderSteps()
{
    TelemetryReporter::useChannelProvider(&NodeAgentConnector::instance());
    // The interface language is one of the node agent's user settings: read at start-up, written
    // on every change (the service lives as long as the process).
    setLanguageSettingsGateway(std::shared_ptr<LanguageSettingsGateway>(
        &UserSettingsGrpcService::instance(), [](LanguageSettingsGateway*) {}));
    // Starts from the defaults and replaces three steps, so any other step keeps its default
    // behaviour.
    BootstrapLoaderSteps steps = defaultBootstrapLoaderSteps();
    steps.startTelemetry = startStartupTelemetry;
    steps.ensureNodeAgentStarted = ensureNodeAgentStarted;
    steps.initializeNodeAgent = initializeNodeAgent;
    return steps;
}

}  // namespace

std::vector<Override> productionOverrides()
{
    // Building this list does not yet install the telemetry and language hooks: that call sits
    // inside the first builder and happens when the provider's value is made. Entries given with
    // overrideWithValue are, by contrast, evaluated right here.
    std::vector<Override> overrides = {
        bootstrapLoaderStepsProvider.overrideWith([](Ref&) { return productionBootstrapLoaderSteps(); }),
        routeVisitRecorderProvider.overrideWithValue(RouteVisitRecorder(recordRouteVisit)),
        pluginChannelControlProvider.overrideWith([](Ref&) -> std::shared_ptr<PluginChannelControl> {
            return std::make_shared<ManagedPluginChannels>();
        }),
        rootContentLayerProvider.overrideWithValue([](QWidget* routed, ProviderContainer& scope) -> QWidget* {
            // The wrappers nest from the inside out: the referral link listener is next to the
            // routed content, then come the storage gate, the sign-in listener and, outermost, the
            // wake listener. Changing the nesting changes what the storage gate covers; at present
            // both outer listeners surround it.
            return wrapInGlobalSpeechWakeListener(
                wrapInAuthRequiredListener(new StorageSetupGate(wrapInReferralLinkListener(routed, scope), scope), scope),
                scope);
        }),
        localPreparationPanelOverride(),
        promotionGatewayFactoryProvider.overrideWithValue(PromotionGatewayFactory([] {
            return std::make_shared<NodePromotionGateway>(NodeAgentConnector::instance());
        })),
        authStatusProviderOverride(),
        // The AI workspace folder is read and saved through the node agent's user settings.
        userSettingsGatewayProvider.overrideWithValue(&UserSettingsGrpcService::instance()),
        earnReferralStateOverride(),
    };
    // The returned vector lives until its loop ends, so its elements can be moved out instead of
    // copied. The loops below rely on the same rule.
    for (Override& search : searchOverrides()) {
        overrides.push_back(std::move(search));
    }
    for (Override& tools : conversationToolsOverrides()) {
        overrides.push_back(std::move(tools));
    }
    // The run workspace's memory views reload after a change in the memory history.
    for (Override& memory : projectMemoryOverrides()) {
        overrides.push_back(std::move(memory));
    }
    for (Override& gate : storageSetupGateOverrides()) {
        overrides.push_back(std::move(gate));
    }
    // The status bar's ticker follows the live task map.
    for (Override& groups : taskMonitorStatusBarOverrides()) {
        overrides.push_back(std::move(groups));
    }
    return overrides;
}

// Has to be awaited before the process ends, since the stop is complete only when this task is.
QCoro::Task<void> stopNodeAgentOnClientExit()
{
    QCoro::Task<void> stopping = NodeAgentSupervisor::instance().stopOnClientExit();
    co_await std::move(stopping);
}

// Runs on the thread that owns the widgets, once per root scope. The shell builder below keeps a
// reference to the scope, which is why the scope has to outlive the registered pages.
void startRootServices(ProviderContainer& scope)
{
    registerHomeScreen(scope);
    registerEarnCreditsScreen(scope);
    registerIdentityScreens(scope);
    registerSettingsScreens(scope);
    registerEnvironmentScreens(scope);
    registerKnowledgeScreen(scope);
    registerSearchScreen(scope);
    registerLanSharingScreen(scope);
    registerAuthScreens(scope);
    registerTranslationScreen(scope);
    registerVoiceProductionScreen(scope);
    registerMeetingScreen(scope);
    // The chat page's parts are assembled here and passed in, which keeps the chat feature from
    // depending on the wiring.
    registerChatScreen(scope, productionChatPageParts());
    registerTaskMonitorScreen(scope);
    registerImageToolsScreen(scope);
    registerConvertScreen(scope);
    registerDocumentToolsScreen(scope);
    // The format converter is passed as a function, so the video page can build the tool without
    // knowing where it comes from.
    registerVideoToolsScreen(scope, buildVideoFormatConvertTool);
    registerTextToolsScreen(scope);
    registerImageCodeToolsScreen(scope);
    registerSettingsSubPages(scope);
    registerSupportScreen(scope);
    registerSpacesReferralAndCreditsScreens(scope);
    registerPluginSettingsPages();
    registerAnalysisConsolePages();
    registerTextAnalysisScreen(scope);
    // Unlike the shell builder, this reads its provider at once, so the feedback provider has to
    // be usable by the time the root services start.
    registerRAGReferenceFileAction(scope.read(appFeedbackProvider));
    // The builder runs when a shell is needed, not here, and reads the router at that moment.
    RoutePages::instance().setShell([&scope](NavigationShell& shell) -> QWidget* {
        return buildShellPage(shell, *scope.read(appRouterProvider), scope);
    });
    // The result is dropped on purpose: reading the provider is what creates the update
    // controller, and without this line its checks would wait until something else read it.
    scope.read(clientUpdateControllerProvider);
}

}  // namespace tolvane
