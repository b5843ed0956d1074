/*
 * Retries recovery of the storage root and publishes progress, answer and failure as one state
 * value. retry() publishes its outcome first and asks for a reload after that;
 * acceptAuthoritativeStatus later clears or adjusts the outcome from a fresh status. A generation
 * number and a disposed flag decide whether an awaited answer may still be published.
 */
#include "features/onboarding/state/storage_recovery_controller.h"

#include "core/state/ref.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

namespace tolvane {

StorageRecoveryController::StorageRecoveryController(StorageRecoveryRetry retryOperation,
                                                     std::function<void()> reloadStatus)
    : retryOperation_(std::move(retryOperation)), reloadStatus_(std::move(reloadStatus))
{
}

StorageRecoveryController::~StorageRecoveryController()
{
    dispose();
}

void StorageRecoveryController::dispose()
{
    disposed_ = true;
    // Makes the number held by a retry in flight stale. The provider's dispose hook and the
    // destructor both come through here, so it has to bear a second call.
    ++generation_;
}

QCoro::Task<void> StorageRecoveryController::retry()
{
    if (state().isRetrying || disposed_) {
        co_return;
    }
    // If generation_ was 4, this retry holds 5; a dispose during the await makes it 6, and the
    // answer is dropped.
    const quint64 generation = ++generation_;
    QPointer<StorageRecoveryController> self(this);
    setState({true, std::nullopt, std::nullopt});
    // Held in the frame so that the callable lives through the await even if the controller does
    // not.
    StorageRecoveryRetry operation = retryOperation_;
    std::optional<StorageSetupStatus> answer;
    try {
        QCoro::Task<StorageSetupStatus> retrying = operation();
        answer = co_await retrying;
    } catch (...) {
    }
    // self is tested first because the other two checks read through it.
    if (!self || self->disposed_ || self->generation_ != generation) {
        co_return;
    }
    if (!answer) {
        // An exception leaves answer empty; this path ends without a reload.
        self->setState({false, std::nullopt, StorageRecoveryActionFailure::requestFailed});
        co_return;
    }
    const bool stillUnavailable = answer->gatePhase() == StorageSetupGatePhase::recoveryRequired;
    // An answer that still asks for recovery is stored along with stillUnavailable, so both fields
    // can be set at once.
    self->setState({false, answer,
                    stillUnavailable ? std::optional(StorageRecoveryActionFailure::stillUnavailable) : std::nullopt});
    if (self->reloadStatus_) {
        self->reloadStatus_();
    }
}

void StorageRecoveryController::acceptAuthoritativeStatus(const StorageSetupStatus& fresh)
{
    const StorageRecoveryActionState& current = state();
    // Nothing to supersede. A running retry has both fields empty too, so a status arriving then
    // leaves isRetrying true.
    if (!current.authoritativeStatus && !current.failure) {
        return;
    }
    if (fresh.gatePhase() == StorageSetupGatePhase::recoveryRequired) {
        // An earlier requestFailed is kept; stillUnavailable fills in when the last retry had
        // ended without a failure.
        setState({false, std::nullopt, current.failure.value_or(StorageRecoveryActionFailure::stillUnavailable)});
        return;
    }
    setState(StorageRecoveryActionState{});
}

const Provider<StorageRecoveryRetry> storageRecoveryRetryGatewayProvider{
    "storageRecoveryRetryGatewayProvider", [](Ref& ref) {
        std::shared_ptr<StorageSetupOperations> operations = ref.read(storageSetupOperationsProvider);
        return StorageRecoveryRetry([operations] { return operations->retryRecovery(); });
    },
    {&storageSetupOperationsProvider}};

const NotifierProvider<StorageRecoveryController> storageRecoveryControllerProvider{
    "storageRecoveryControllerProvider",
    [](Ref& ref) {
        auto controller = std::make_unique<StorageRecoveryController>(ref.read(storageRecoveryRetryGatewayProvider),
                                                                      storageSetupStatusReloader(ref));
        QPointer<StorageRecoveryController> guard(controller.get());
        ref.onDispose([guard] {
            // The controller may already be gone when the hook runs.
            if (guard) {
                guard->dispose();
            }
        });
        return controller;
    },
    {&storageRecoveryRetryGatewayProvider, &storageSetupStatusHubProvider}};

}  // namespace tolvane
