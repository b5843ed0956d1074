/*
 * Joins the conversation tools to dialogs that live in other areas, by two routes. Provider
 * overrides supply the toolbar menu's openers, the context bar's services and the install plan
 * prompt to whoever reads those providers, while the composer's services are extended in place
 * before a composer is built. Most callbacks start a dialog coroutine through launchGuarded and
 * return at once; the install plan review is awaited instead, because its caller needs the typed
 * secrets.
 */
#include "wiring/conversation_tools_wiring.h"

#include "core/async/guarded_launch.h"
#include "features/chat/presentation/composer/composer_services.h"
#include "features/conversation_tools/attachment_processing/attachment_processing_seam.h"
#include "features/conversation_tools/context_bar/composer_context_bar_seam.h"
#include "features/conversation_tools/context_bar/context_bar_services.h"
#include "features/conversation_tools/diagnostics/diagnostic_export_dialog.h"
#include "features/conversation_tools/provider_files/provider_files_dialog.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_openers.h"
#include "features/knowledge/picker/knowledge_base_picker_dialog.h"
#include "features/chat_settings/chat_settings_dialog.h"
#include "features/mcp/data/mcp_market_conversion.h"
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/remote_control/remote_control_settings_page.h"
#include "features/skills/picker/mcp_install_plan_prompt.h"
#include "features/skills/picker/skill_picker_dialog.h"
#include "features/usage_analytics/usage_analytics_route.h"

namespace tolvane {

namespace {

// The openers capture nothing: the widget and the scope come with each call, so one set can serve
// any number of menus.
ToolbarMenuOpeners productionToolbarMenuOpeners()
{
    ToolbarMenuOpeners openers;
    openers.usageAnalytics = [](QWidget* context, ProviderContainer& scope) {
        launchGuarded(showUsageAnalyticsPage(context, scope));
    };
    openers.chatSettings = [](QWidget* context, ProviderContainer& scope, ChatProject project) {
        launchGuarded(showChatSettingsDialog(context, scope, std::move(project)));
    };
    // Here the result of show() is returned to the caller, whereas the other openers launch a
    // coroutine and return nothing.
    openers.diagnosticExport = [](QWidget* context) { return DiagnosticExportDialog::show(context); };
    openers.remoteControl = [](QWidget* context, ProviderContainer& scope, RemotePairingScope pairing) {
        launchGuarded(RemoteControlSettingsPage::show(context, scope, std::move(pairing)));
    };
    return openers;
}

// Only the two pickers are replaced; everything else in the services stays as the defaults have
// it.
ContextBarServices productionContextBarServices()
{
    ContextBarServices services = defaultContextBarServices();
    services.openSkillPicker = [](QWidget* context, ProviderContainer& scope) {
        launchGuarded(showSkillPicker(context, scope));
    };
    services.openKnowledgeBasePicker = [](QWidget* context, ProviderContainer& scope) {
        launchGuarded(showKnowledgeBasePicker(context, scope));
    };
    return services;
}

// The skill's dependency plan reviewed in the MCP install plan dialog; the typed secrets go into
// the request and are wiped from the dialog's copy.
QCoro::Task<std::optional<McpInstallSecrets>> reviewMcpInstallPlan(QWidget* parent,
    brivanta::facade::llm::MCPServerInstallPlan plan)
{
    QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
        MCPInstallPlanDialog::ask(parent, installPlanFromProto(plan));
    std::optional<std::vector<MCPInstallSecretInput>> typed = co_await asking;
    // Nullopt means that the dialog was left without an answer and is passed on as such. A
    // confirmed plan that needs no secrets is a different case: it gives an empty list, and the
    // function returns an empty list too.
    if (!typed)
        co_return std::nullopt;
    McpInstallSecrets secrets;
    // The loop takes a non-const reference so that the fill below reaches the dialog's own entries
    // and not a copy made for the loop.
    for (MCPInstallSecretInput& input : *typed) {
        brivanta::facade::llm::MCPInstallSecretInput& secret = secrets.emplace_back();
        secret.set_key(input.key.toStdString());
        secret.set_value(input.value.toStdString());
        // Must come after set_value: the other order would put null characters into the request in
        // place of the secret.
        input.value.fill(QChar(u'\0'));
    }
    co_return secrets;
}

} // namespace

std::vector<Override> conversationToolsOverrides()
{
    return {
        toolbarMenuOpenersProvider.overrideWith([](Ref&) { return productionToolbarMenuOpeners(); }),
        contextBarServicesProvider.overrideWith([](Ref&) { return productionContextBarServices(); }),
        mcpInstallPlanPromptProvider.overrideWithValue(McpInstallPlanPrompt(reviewMcpInstallPlan)),
    };
}

// Both calls add to the same `services` object, so the caller must still own it here and move it
// into the composer afterwards.
void installConversationTools(ComposerServices& services, ProviderContainer& scope)
{
    installComposerContextBar(services, scope);
    installAttachmentProcessingPanel(services, scope,
        [&scope](QWidget* context, brivanta::facade::llm::ProviderFilePolicy policy) {
            launchGuarded(showProviderFilesDialog(context, scope, std::move(policy)));
        });
}

} // namespace tolvane
