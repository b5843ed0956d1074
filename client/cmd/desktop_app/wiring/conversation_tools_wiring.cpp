#include "wiring/conversation_tools_wiring.h"

#include "core/async/guarded_launch.h"
#include "features/chat/presentation/composer/composer_services.h"
#include "features/conversation_tools/attachment_processing/attachment_processing_seam.h"
#include "features/conversation_tools/context_bar/composer_context_bar_seam.h"
#include "features/conversation_tools/diagnostics/diagnostic_export_dialog.h"
#include "features/conversation_tools/provider_files/provider_files_dialog.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_openers.h"
#include "features/model_config/remote_control/remote_control_settings_page.h"

namespace tolvane {

namespace {

ToolbarMenuOpeners productionToolbarMenuOpeners()
{
    ToolbarMenuOpeners openers;
    openers.diagnosticExport = [](QWidget* context) { return DiagnosticExportDialog::show(context); };
    openers.remoteControl = [](QWidget* context, ProviderContainer& scope, RemotePairingScope pairing) {
        launchGuarded(RemoteControlSettingsPage::show(context, scope, std::move(pairing)));
    };
    return openers;
}

} // namespace

Override toolbarMenuOpenersOverride()
{
    return toolbarMenuOpenersProvider.overrideWith([](Ref&) { return productionToolbarMenuOpeners(); });
}

void installConversationTools(ComposerServices& services, ProviderContainer& scope)
{
    installComposerContextBar(services, scope);
    installAttachmentProcessingPanel(services, scope,
        [&scope](QWidget* context, brivanta::facade::llm::ProviderFilePolicy policy) {
            launchGuarded(showProviderFilesDialog(context, scope, std::move(policy)));
        });
}

} // namespace tolvane
