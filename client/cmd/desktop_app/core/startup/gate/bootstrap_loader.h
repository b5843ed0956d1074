#pragma once

// The start-up loader: makes sure the node agent runs, connects to it, resolves the initial
// language and loads its translations.
//
//   AppBootstrapSnapshot snapshot = co_await loadApplicationBootstrap(container.read(bootstrapLoaderStepsProvider));
//
// The node-agent and connection steps are best effort (logged, start-up goes on offline); a
// failure of the language or translation step fails the load. Each step is a function so the
// supervisor, the connector and telemetry plug in as they exist, and tests replace them.

#include "core/log/log_event.h"
#include "core/startup/gate/app_bootstrap_snapshot.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

// Ends the start-up telemetry operation: true for completed, false for failed.
using StartupTelemetryFinish = std::function<void(bool succeeded)>;

struct BootstrapLoaderSteps {
    static constexpr qint64 kNodeAgentStartBoundMs = 120'000;

    // Records the started event; the returned function ends the operation (empty: telemetry off).
    std::function<QCoro::Task<StartupTelemetryFinish>()> startTelemetry;
    std::function<QCoro::Task<void>()> ensureNodeAgentStarted;
    std::function<QCoro::Task<void>()> initializeNodeAgent;
    std::function<QCoro::Task<Language>()> resolveInitialLanguage;
    std::function<QCoro::Task<I18nServicePtr>(Language)> loadI18n;
    std::function<void(const QString& message, const LogDetails& details)> logError;
};

// The steps without outside services: the real language and translation steps; telemetry, the
// node-agent start and the connection answer at once (tests, and the base the production wiring
// in wiring/ extends).
BootstrapLoaderSteps defaultBootstrapLoaderSteps();

extern const Provider<BootstrapLoaderSteps> bootstrapLoaderStepsProvider;

QCoro::Task<AppBootstrapSnapshot> loadApplicationBootstrap(BootstrapLoaderSteps steps);

}  // namespace tolvane
