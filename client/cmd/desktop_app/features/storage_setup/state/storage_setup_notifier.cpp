/*
 * Runs the set-up page's validate and initialise calls against the storage operations and keeps
 * their outcome in one StorageSetupActionState. Each call first publishes a loading state, awaits
 * the operation, then publishes either the answer or a request failure, deriving each new state
 * from the current one through copyWith. A successful initialisation also invokes the injected
 * listener, which by default raises a counter in a separate provider, so other parts can react
 * without knowing this notifier. The providers at the end wire these pieces together and expose
 * the reconnect call.
 */
#include "features/storage_setup/state/storage_setup_notifier.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include <QPointer>

namespace tolvane {

StorageSetupActionState StorageSetupActionState::copyWith(const Changes& changes) const
{
    StorageSetupActionState next;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.requestFailure = changes.clearRequestFailure ? std::nullopt : changes.requestFailure;
    next.initialization = changes.clearInitialization
        ? std::nullopt
        : (changes.initialization ? changes.initialization : initialization);
    // One flag drops the verdict and the path it answers together, so no path is left behind
    // without its verdict.
    if (changes.clearValidation) {
        next.validation = std::nullopt;
        next.validatedInputPath = std::nullopt;
    } else {
        next.validation = changes.validation ? changes.validation : validation;
        next.validatedInputPath = changes.validatedInputPath ? changes.validatedInputPath : validatedInputPath;
    }
    return next;
}

StorageSetupNotifier::StorageSetupNotifier(std::shared_ptr<StorageSetupOperations> operations,
                                           std::function<void()> onRootInitialized)
    : operations_(std::move(operations)), onRootInitialized_(std::move(onRootInitialized))
{
}

// The path is taken by value because the coroutine needs it again after the await, to store it
// beside the verdict.
QCoro::Task<StorageRootValidation> StorageSetupNotifier::validateRoot(QString path)
{
    // The notifier can be destroyed while the call is suspended, so after the await it is reached
    // only through this pointer. The caller gets the answer either way.
    QPointer<StorageSetupNotifier> self(this);
    // The coroutine holds its own share of the operations, so it does not depend on the member
    // once the notifier is gone.
    auto operations = operations_;
    setState(state().copyWith({.isLoading = true, .clearRequestFailure = true, .clearInitialization = true,
                               .clearValidation = true}));
    try {
        QCoro::Task<StorageRootValidation> validating = operations->validateRoot(path);
        StorageRootValidation validation = co_await validating;
        if (self) {
            self->setState(self->state().copyWith({.isLoading = false, .validation = validation,
                                                   .validatedInputPath = path, .clearRequestFailure = true}));
        }
        co_return validation;
    } catch (...) {
    }
    // Reached only after an exception, since the successful path has already returned. The caller
    // then gets a default-constructed validation, and requestFailure is what marks the call itself
    // as failed.
    if (self) {
        self->setState(self->state().copyWith(
            {.isLoading = false, .requestFailure = StorageSetupRequestFailure::validationUnavailable,
             .clearValidation = true}));
    }
    co_return StorageRootValidation{};
}

// Works like validateRoot, but leaves the stored validation and its path in place, so the verdict
// on the path stays available during and after the initialisation.
QCoro::Task<InitializeStorageRootResult> StorageSetupNotifier::initializeRoot(QString path)
{
    QPointer<StorageSetupNotifier> self(this);
    auto operations = operations_;
    setState(state().copyWith({.isLoading = true, .clearRequestFailure = true, .clearInitialization = true}));
    try {
        QCoro::Task<InitializeStorageRootResult> initializing = operations->initializeRoot(path);
        InitializeStorageRootResult result = co_await initializing;
        if (self) {
            self->setState(self->state().copyWith(
                {.isLoading = false, .initialization = result, .clearRequestFailure = true}));
            // An answer may arrive and still report no success. It is stored like any other, but
            // the listener is not called. The state is set first, so the listener already finds
            // the result in it.
            if (result.success() && self->onRootInitialized_) {
                self->onRootInitialized_();
            }
        }
        co_return result;
    } catch (...) {
    }
    if (self) {
        self->setState(self->state().copyWith(
            {.isLoading = false, .requestFailure = StorageSetupRequestFailure::initializationUnavailable}));
    }
    co_return InitializeStorageRootResult{};
}

void StorageSetupNotifier::clearValidation()
{
    // With nothing to clear, no new state is set. Otherwise the verdicts and the failure go, while
    // isLoading is carried over, so a running call still shows as loading.
    const StorageSetupActionState& current = state();
    if (!current.validation && !current.requestFailure && !current.initialization) {
        return;
    }
    setState(current.copyWith({.clearRequestFailure = true, .clearInitialization = true, .clearValidation = true}));
}

const NotifierProvider<StateHolder<int>> storageRootInitializationsProvider{
    "storageRootInitializationsProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

const Provider<std::function<void()>> storageRootInitializedListenerProvider{
    "storageRootInitializedListenerProvider",
    [](Ref& ref) {
        // The returned function can outlive the counter's holder; after that, calling it does
        // nothing.
        QPointer<StateHolder<int>> initializations(&ref.read(storageRootInitializationsProvider));
        return std::function<void()>([initializations] {
            if (initializations) {
                initializations->setState(initializations->state() + 1);
            }
        });
    },
    {&storageRootInitializationsProvider}};

const NotifierProvider<StorageSetupNotifier> storageSetupNotifierProvider{
    "storageSetupNotifierProvider",
    [](Ref& ref) {
        return std::make_unique<StorageSetupNotifier>(ref.read(storageSetupOperationsProvider),
                                                      ref.read(storageRootInitializedListenerProvider));
    },
    {&storageSetupOperationsProvider, &storageRootInitializedListenerProvider}};

const Provider<std::function<QCoro::Task<bool>()>> storageSetupReconnectProvider{
    "storageSetupReconnectProvider",
    [](Ref& ref) {
        // The connection notifier is looked up once, when the provider is built. If it is gone by
        // the time of the call, the answer is false, as no reconnect was attempted.
        QPointer<ConnectionNotifier> connection(&ref.read(connectionNotifierProvider));
        return std::function<QCoro::Task<bool>()>([connection]() -> QCoro::Task<bool> {
            if (!connection) {
                co_return false;
            }
            QCoro::Task<bool> reconnecting = connection->reconnect();
            co_return co_await reconnecting;
        });
    },
    {&connectionNotifierProvider}};

}  // namespace tolvane
