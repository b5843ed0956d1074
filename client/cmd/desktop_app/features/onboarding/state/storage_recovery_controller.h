#pragma once

// The retry of a data root the node agent cannot reach. After a retry the gate shows the view of
// the retry's answer at once (its authoritative status), and the next fresh status from the node
// agent replaces it. Single-flight; an answer that arrives after disposal or a newer retry is
// dropped.
//
//   launchGuarded(scope.read(storageRecoveryControllerProvider).retry());

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/storage_setup/domain/models/storage_root_validation.h"
#include "features/storage_setup/domain/models/storage_setup_status.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

namespace tolvane {

class StorageSetupStatusHub;

struct StorageRecoveryActionState {
    bool isRetrying = false;
    std::optional<StorageSetupStatus> authoritativeStatus;
    std::optional<StorageRecoveryActionFailure> failure;

    bool operator==(const StorageRecoveryActionState&) const = default;
};

using StorageRecoveryRetry = std::function<QCoro::Task<StorageSetupStatus>()>;

class StorageRecoveryController : public Notifier<StorageRecoveryActionState> {
    Q_OBJECT
public:
    // `reloadStatus` reads the storage status again.
    StorageRecoveryController(StorageRecoveryRetry retryOperation, std::function<void()> reloadStatus);
    ~StorageRecoveryController() override;

    QCoro::Task<void> retry();
    void acceptAuthoritativeStatus(const StorageSetupStatus& fresh);
    // Called when the controller's provider lets it go: a retry in flight is dropped.
    void dispose();

private:
    StorageRecoveryRetry retryOperation_;
    std::function<void()> reloadStatus_;
    quint64 generation_ = 0;
    bool disposed_ = false;
};

// The retry operation; by default StorageSetupGrpcService's retryRecovery.
extern const Provider<StorageRecoveryRetry> storageRecoveryRetryGatewayProvider;
extern const NotifierProvider<StorageRecoveryController> storageRecoveryControllerProvider;

}  // namespace tolvane
