#pragma once

// The one place that knows the updater's command lines. It tells whether updates are configured
// and possible, asks the updater which component has a newer release, reads the installed
// node-agent and updater versions, and runs the three installations.
//
//   ClientUpdateService& service = ClientUpdateService::instance();
//   const QList<ComponentUpdateCheckPtr> checks = co_await service.checkAll();
//   co_await service.applyNodeAgent(onProgress);        // NodeUpdateFailure on failure
//   co_await service.applyVelaroAndExit(onProgress);    // ends the process once handed over
//
// Every updater run is a child process of its own; nothing is cached.

#include "core/client_update/client_update_config.h"
#include "core/client_update/component_update_check.h"
#include "core/client_update/client_update_operations.h"
#include "core/client_update/node_agent_control.h"
#include "core/client_update/update_process.h"
#include "core/client_update/updater_handoff.h"
#include "core/client_update/updater_self_update.h"
#include "core/update/component_paths.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace tolvane {

template <typename T>
class SharedOutcome;

struct ClientUpdateServiceOptions {
    ClientUpdateConfig config = ClientUpdateConfig::fromBuild();
    ProcessStarter startProcess = defaultProcessStarter();
    BoundedProcessRunner runBounded = runBoundedProcess;
    // Ends the client once the updater has taken over (lets the log flush, then exits with 0).
    std::function<void()> exitProcess;
    std::function<qint64()> processId;
    // `check` and `status` wait long for a slow release server, but not for ever: a hung updater
    // must not keep the controller in "checking".
    std::chrono::milliseconds onlineCommandTimeout{std::chrono::minutes(10)};
};

class ClientUpdateService : public ClientUpdateOperations {
public:
    static constexpr std::chrono::seconds kVersionTimeout{10};

    ClientUpdateService(ComponentPaths paths, std::shared_ptr<NodeAgentControl> nodeAgent,
                        ClientUpdateServiceOptions options = {});
    ~ClientUpdateService() override;
    ClientUpdateService(const ClientUpdateService&) = delete;
    ClientUpdateService& operator=(const ClientUpdateService&) = delete;

    // The process-wide service: this process's component paths and the node-agent control that
    // the production wiring installs (see setNodeAgentControlFactory).
    static ClientUpdateService& instance();
    static void setNodeAgentControlFactory(std::function<std::shared_ptr<NodeAgentControl>()> factory);

    bool isEnabled() const override;
    QCoro::Task<bool> isReady() const override;
    QCoro::Task<QString> updaterVersion() const;
    // Never fails: the build's product version stands in for anything unreadable.
    QCoro::Task<QString> installedVersion() const;
    QCoro::Task<ComponentUpdateCheckPtr> check(ClientComponent component, QString currentVersion) const;
    QCoro::Task<QList<ComponentUpdateCheckPtr>> checkAll() const override;

    QCoro::Task<void> applyUpdater(UpdateProgressCallback onProgress) const override;
    // Single-flight: callers while one runs share its outcome.
    QCoro::Task<void> applyNodeAgent(UpdateProgressCallback onProgress) override;
    QCoro::Task<void> applyVelaroAndExit(UpdateProgressCallback onProgress) override;

    // The 13 arguments of `check` and `apply`.
    QStringList onlineArguments(const QString& command, ClientComponent component,
                                const QString& currentVersion) const;
    QString installTarget(ClientComponent component) const;
    QString updaterPath() const { return m_paths.updaterPath(); }

private:
    QCoro::Task<void> installNodeAgent(UpdateProgressCallback onProgress);
    QCoro::Task<void> installVelaro(UpdateProgressCallback onProgress);
    QCoro::Task<void> joinSingleFlight(std::shared_ptr<SharedOutcome<void>>& slot, std::function<QCoro::Task<void>()> work);

    ComponentPaths m_paths;
    std::shared_ptr<NodeAgentControl> m_nodeAgent;
    ClientUpdateServiceOptions m_options;
    UpdateProcess m_updateProcess;
    UpdaterHandoff m_handoff;
    std::shared_ptr<SharedOutcome<void>> m_pendingVelaro;
    std::shared_ptr<SharedOutcome<void>> m_pendingNodeAgent;
};

// Lets the log queue flush (2 s at most, without blocking the UI thread), then ends the process
// with exit code 0, running no clean-up.
void exitAfterHandoff();

}  // namespace tolvane
