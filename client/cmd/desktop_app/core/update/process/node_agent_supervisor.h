#pragma once

// The single owner of the node agent's life: it refreshes the installed components, starts the
// node agent as a background service (the default) or as a detached process (process mode, while
// the marker file exists), waits until it is ready, stops it and switches between the two modes.
//
//   co_await NodeAgentSupervisor::instance().ensureStarted();   // single-flight
//   if (co_await supervisor.isRunning()) ...
//   co_await supervisor.stopOnClientExit();                      // stops only in process mode
//
// The readiness wait is injected (the connection's waitForLocalReadiness in production), so the
// supervisor is tested against real management processes without a network.

#include "core/update/component_paths.h"
#include "core/update/node_process_record.h"
#include "core/update/process/node_agent_background_service_status.h"
#include "core/update/process/node_process_control.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

template <typename T>
class SharedOutcome;
struct ProcessResult;

using NodeProcessRecordReader = std::function<QCoro::Task<std::optional<NodeProcessRecord>>()>;
using NodeProcessLivenessTest = std::function<QCoro::Task<bool>(const NodeProcessRecord&)>;
// Completes once the recorded node agent is alive, its port file valid and its health proof
// passed; fails with the readiness time-out otherwise.
using NodeAgentReadinessWait = std::function<QCoro::Task<void>(
    const ComponentPaths& paths, NodeProcessRecordReader readRecord, NodeProcessLivenessTest isAlive,
    std::chrono::milliseconds timeout)>;

class NodeAgentSupervisor {
public:
    struct Options {
        NodeAgentReadinessWait waitForReadiness;
        // Runs before every start; empty means prepareRuntimeComponents().
        std::function<QCoro::Task<void>()> prepareComponents;
    };

    static constexpr std::chrono::seconds kServiceReadyWait{30};
    static constexpr std::chrono::seconds kReadyWait{60};
    static constexpr std::chrono::seconds kStopWait{30};
    static constexpr std::chrono::milliseconds kExitPollInterval{200};

    NodeAgentSupervisor(ComponentPaths paths, Options options);
    ~NodeAgentSupervisor();
    NodeAgentSupervisor(const NodeAgentSupervisor&) = delete;
    NodeAgentSupervisor& operator=(const NodeAgentSupervisor&) = delete;

    // The process-wide supervisor (defined with the production wiring).
    static NodeAgentSupervisor& instance();

    const ComponentPaths& paths() const { return m_paths; }
    bool hasStartInFlight() const { return m_startInFlight != nullptr; }

    // Prepares the components and starts the node agent unless a verified one runs; concurrent
    // callers share one start and its outcome.
    QCoro::Task<void> ensureStarted();
    QCoro::Task<void> startIfNeeded();
    QCoro::Task<void> waitUntilReady(std::chrono::milliseconds timeout);
    // The start in flight if there is one, else the readiness wait with 60 s.
    QCoro::Task<void> waitForStartupOrReady();
    QCoro::Task<bool> isRunning();
    // The pid of the stopped process, when one was recorded.
    QCoro::Task<std::optional<qint64>> stop();
    QCoro::Task<void> stopOnClientExit();

    QCoro::Task<bool> isBackgroundServiceEnabled();
    QCoro::Task<void> setBackgroundServiceEnabled(bool enabled);
    QCoro::Task<std::optional<NodeAgentBackgroundServiceStatus>> backgroundServiceStatus(bool requireKnown = false);

    // Brings the installed node agent and updater up to date with the shipped ones and has the
    // updater reconcile its state (node_agent_supervisor_components.cpp).
    QCoro::Task<void> prepareRuntimeComponents();

    // The record reader that the readiness wait receives.
    QCoro::Task<std::optional<NodeProcessRecord>> readProcessRecord() const;

private:
    QCoro::Task<void> prepareAndStart(std::shared_ptr<SharedOutcome<void>> outcome);
    // True once the background service is ready; false: fall back to process mode.
    QCoro::Task<bool> tryBackgroundService();
    QCoro::Task<void> ensureBackgroundService();
    QCoro::Task<void> startFallbackProcess();
    QCoro::Task<void> restoreModeAfterFailedSwitch(bool wasEnabled);
    QCoro::Task<std::optional<ProcessResult>> runServiceCommand(QStringList arguments, bool throwOnFailure = true);
    QCoro::Task<void> waitForProcessExit(NodeProcessRecord record, std::chrono::milliseconds timeout);
    NodeProcessControl processControl() const;
    QString managementExecutable() const;
    bool processModeMarkerExists() const;
    void writeProcessModeMarker() const;
    void removeProcessModeMarker() const;

    // Shipped components (node_agent_supervisor_components.cpp).
    QCoro::Task<void> refreshBundledUpdater();
    QCoro::Task<void> refreshBundledNodeAgent();
    QCoro::Task<void> copyBundledExecutable(QString target, QString source);
    QCoro::Task<void> reconcileInstalledState(QString component, QString target, QString version);

    ComponentPaths m_paths;
    Options m_options;
    std::shared_ptr<SharedOutcome<void>> m_startInFlight;
};

}  // namespace tolvane
