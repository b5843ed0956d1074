/*
 * Connects the runtime-repair page to the storage retry and client update controllers.
 * StorageRepairEnvironment answers its queries from the controllers' current state and passes
 * their change signals on as its own, so a listener needs to watch only this object.
 * storageSetupGateOverrides builds it from the scope's controllers and installs it together with
 * the other providers the gate replaces.
 */
#include "features/onboarding/presentation/gate/storage_repair_environment.h"

#include "core/async/guarded_launch.h"
#include "core/client_update/client_update_controller.h"
#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/show_client_updates.h"
#include "core/startup/recovery/runtime_repair_providers.h"
#include "core/state/provider_container.h"
#include "features/onboarding/state/storage_connection_retry_controller.h"
#include "features/onboarding/presentation/gate/storage_setup_gate.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

namespace tolvane {

StorageRepairEnvironment::StorageRepairEnvironment(StorageConnectionRetryController& retry,
                                                   ClientUpdateController& updates)
    : retry_(&retry), updates_(&updates)
{
    // Both sources end in the same signal, which doesn't say which controller changed; listeners
    // have to query again.
    connect(&retry, &NotifierBase::changed, this, &RuntimeRepairEnvironment::changed);
    connect(&updates, &NotifierBase::changed, this, &RuntimeRepairEnvironment::changed);
}

bool StorageRepairEnvironment::storageRetrying() const
{
    // QPointer turns null when the controller is destroyed, so this and the other queries then
    // answer false.
    return retry_ && retry_->state();
}

void StorageRepairEnvironment::retryStorage()
{
    if (retry_) {
        launchGuarded(retry_->retry());
    }
}

bool StorageRepairEnvironment::clientUpdatesEnabled() const
{
    return updates_ && updates_->state().enabled;
}

bool StorageRepairEnvironment::clientUpdateBusy() const
{
    return updates_ && updates_->state().busy();
}

bool StorageRepairEnvironment::clientUpdateCheckedBefore() const
{
    // Any recorded check counts, however long ago it was.
    return updates_ && updates_->state().lastCheckedAt.has_value();
}

void StorageRepairEnvironment::showClientUpdates(QWidget* context, bool check)
{
    // The scope is looked up from the widget that asks; if none is found, nothing opens.
    ProviderContainer* scope = ProviderContainer::of(context);
    if (scope) {
        // The tolvane:: prefix is needed: inside this method the plain name finds the member
        // function, which hides the free one.
        launchGuarded(tolvane::showClientUpdates(context, *scope, check));
    }
}

std::vector<Override> storageSetupGateOverrides()
{
    return {
        storageSetupReadyOverride(),
        runtimeRepairEnvironmentProvider.overrideWith([](Ref& ref) -> std::shared_ptr<RuntimeRepairEnvironment> {
            return std::make_shared<StorageRepairEnvironment>(ref.read(storageConnectionRetryControllerProvider),
                                                              ref.read(clientUpdateControllerProvider));
        }),
        runtimeRepairRecoveredProvider.overrideWith([](Ref& ref) { return storageSetupStatusReloader(ref); }),
    };
}

}  // namespace tolvane
