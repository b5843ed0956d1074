/*
 * Creates the update panel, shows it and suspends the caller's task until it closes, optionally
 * launching a check beforehand.
 */
#include "core/client_update/presentation/show_client_updates.h"

#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/client_update_panel.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/dialog_answer.h"

namespace tolvane {

QCoro::Task<void> showClientUpdates(QWidget* parent, ProviderContainer& container, bool check)
{
    if (check) {
        launchGuarded(container.read(clientUpdateControllerProvider).check());
    }
    auto* panel = new ClientUpdatePanel(parent, container);
    // The panel deletes itself on closing, so the pointer must not be used after the await below.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->show();
    DialogAnswer closing(panel);
    co_await closing;
}

}  // namespace tolvane
