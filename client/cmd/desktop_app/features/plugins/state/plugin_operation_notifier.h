#pragma once

// The one place the UI changes plug-ins: install, upgrade, uninstall, rollback, start, stop,
// restart, automatic start, device preference, and the GPU runtime acceptances; it also fetches
// install plans. The manager page watches its single state.
//
//   PluginOperationNotifier& operations = ref.read(pluginOperationProvider);
//   bool installed = co_await operations.installMarketPluginWithConfirmation(entry, preference, consent);
//   if (operations.state().canRetry) co_await operations.retryLastOperation();
//
// Refusals before anything happens (not connected, worker type not yet known, no signed-in user)
// fail the returned task and leave the state as it was; every later failure becomes state.
// Install, upgrade and uninstall remember themselves for retryLastOperation. After a change the
// installed list (and the market, where a change touches it) is loaded again.

#include "features/plugins/domain/plugin_gpu_acceptance.h"
#include "features/plugins/domain/plugin_info.h"
#include "features/plugins/domain/plugin_install_plan.h"
#include "features/plugins/domain/plugin_operation_state.h"
#include "features/plugins/state/installed_plugins_notifier.h"
#include "features/plugins/state/plugin_session.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tolvane {

struct PluginUninstallOptions {
    bool deleteData = false;
    bool deleteConfig = false;
};

class PluginInstallTerminalException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginOperationNotifier : public Notifier<PluginOperationState> {
public:
    PluginOperationNotifier(const PluginGrpcService& service, PluginSession session,
        InstalledPluginsNotifier& installed, std::function<void()> reloadMarket = {});

    QCoro::Task<bool> installMarketPluginWithConfirmation(MarketPlugin plugin, PluginDevicePreference preference,
        std::optional<PluginGPUInstallConfirmation> confirmation);
    QCoro::Task<bool> updateMarketPlugin(MarketPlugin plugin);
    QCoro::Task<bool> uninstallMarketPlugin(MarketPlugin plugin, PluginUninstallOptions options);
    QCoro::Task<bool> rollbackPlugin(QString pluginId, bool restartIfRunning, WorkerType workerType);
    QCoro::Task<bool> startPlugin(QString pluginId);
    QCoro::Task<bool> stopPlugin(QString pluginId);
    QCoro::Task<bool> restartPlugin(QString pluginId);
    QCoro::Task<bool> setAutoStart(QString pluginId, bool enabled);
    QCoro::Task<bool> setDevicePreference(QString pluginId, PluginDevicePreference preference, bool restartIfRunning);

    // These hand every failure to the caller; only a successful revoke changes the state.
    QCoro::Task<PluginInstallPlan> getInstallPlan(MarketPlugin plugin, PluginDevicePreference preference);
    QCoro::Task<std::vector<PluginGPUAcceptanceAuditRecord>> listGPUAcceptances(QString pluginId = {});
    QCoro::Task<bool> revokeGPUAcceptance(PluginGPUAcceptanceAuditRecord record);

    // Runs the remembered install, upgrade or uninstall again; false when there is none or an
    // operation is running.
    QCoro::Task<bool> retryLastOperation();
    void clearError();
    void clearMessage();

    // Set by the market's provider once it exists.
    void setMarketReload(std::function<void()> reload) { reloadMarket_ = std::move(reload); }
    // Set by the runtime status providers: (plug-in id, worker type) whose status changed.
    void setRuntimeStatusReload(std::function<void(const QString&, WorkerType)> reload)
    {
        reloadRuntimeStatus_ = std::move(reload);
    }

private:
    void requireConnected() const;
    WorkerType requireWorkerType(const QString& pluginId) const;
    QString requireUserId() const;
    void reloadAfterChange(bool market);
    // The fetched runtime status would otherwise keep showing the run state from before a start,
    // stop, restart, rollback or device change.
    void refreshRuntimeStatus(const QString& pluginId, WorkerType type);
    QCoro::Task<bool> runInstall(MarketPlugin plugin, PluginDevicePreference preference,
        std::optional<PluginGPUInstallConfirmation> confirmation);
    QCoro::Task<bool> runUpgrade(MarketPlugin plugin);
    void failStreamed(std::exception_ptr error);

    // The texts of a stop or a restart: the success and the refusal, each a key and its default,
    // used where the reply has no message of its own.
    struct LifecycleTexts {
        const char* doneKey;
        const char* done;
        const char* failedKey;
        const char* failed;
    };
    // A stop or a restart: one call, then the reply's message (or the texts') and a fresh run state.
    // `call` makes the service call: `(const PluginGrpcService&, WorkerType, const QString&)`. A plain
    // callable, not a member function pointer: this compiler misplaces `this` in a member
    // coroutine that takes one (the sanitizers caught it reading outside the frame).
    template <class Call>
    QCoro::Task<bool> runLifecycle(QString pluginId, Call call, LifecycleTexts texts);

    const PluginGrpcService& service_;
    PluginSession session_;
    InstalledPluginsNotifier& installed_;
    std::function<void()> reloadMarket_;
    std::function<void(const QString&, WorkerType)> reloadRuntimeStatus_;
    std::function<QCoro::Task<bool>()> lastOperation_;
};

} // namespace tolvane
