#pragma once

// The set-up page's verdicts, kept as long as the app: the last validation (with the path it
// answers) and the last initialisation, or the failure of a call as a whole. The calls never
// throw; a failed call leaves a request failure and a placeholder answer.
//
//   StorageSetupNotifier& setup = scope.read(storageSetupNotifierProvider);
//   auto validating = setup.validateRoot(path); co_await validating;

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/storage_setup/data/services/storage_setup_operations.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct StorageSetupActionState {
    bool isLoading = false;
    std::optional<StorageSetupRequestFailure> requestFailure;
    std::optional<InitializeStorageRootResult> initialization;
    std::optional<StorageRootValidation> validation;
    std::optional<QString> validatedInputPath;

    struct Changes {
        std::optional<bool> isLoading;
        std::optional<StorageSetupRequestFailure> requestFailure;
        std::optional<InitializeStorageRootResult> initialization;
        std::optional<StorageRootValidation> validation;
        std::optional<QString> validatedInputPath;
        bool clearRequestFailure = false;
        bool clearInitialization = false;
        bool clearValidation = false;
    };
    // A failure is never carried over: without a new one the copy has none.
    StorageSetupActionState copyWith(const Changes& changes) const;

    bool operator==(const StorageSetupActionState&) const = default;
};

class StorageSetupNotifier : public Notifier<StorageSetupActionState> {
public:
    StorageSetupNotifier(std::shared_ptr<StorageSetupOperations> operations, std::function<void()> onRootInitialized);

    QCoro::Task<StorageRootValidation> validateRoot(QString path);
    QCoro::Task<InitializeStorageRootResult> initializeRoot(QString path);
    void clearValidation();

private:
    std::shared_ptr<StorageSetupOperations> operations_;
    std::function<void()> onRootInitialized_;
};

// How many data roots were initialised successfully in this run. The profile storage providers
// watch it, so an initialisation makes them read again.
extern const NotifierProvider<StateHolder<int>> storageRootInitializationsProvider;

// Called after a data root was initialised successfully; by default it counts the initialisation
// in storageRootInitializationsProvider.
extern const Provider<std::function<void()>> storageRootInitializedListenerProvider;
extern const NotifierProvider<StorageSetupNotifier> storageSetupNotifierProvider;

// The user-triggered reconnect of the node-agent connection (NodeAgentConnector::reconnect);
// tests replace it.
extern const Provider<std::function<QCoro::Task<bool>()>> storageSetupReconnectProvider;

}  // namespace tolvane
