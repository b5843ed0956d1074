#pragma once

// A scripted update service for the controller and view tests: checks and installations
// complete at once, or wait until the test opens their gate.

#include "core/client_update/client_update_operations.h"

#include <QList>
#include <QStringList>

#include <coroutine>
#include <exception>

namespace tolvane::testing {

// Holds coroutines until opened; open by default.
class Gate {
public:
    struct Awaiter {
        Gate* gate;
        bool await_ready() const noexcept { return gate->m_open; }
        void await_suspend(std::coroutine_handle<> awaiting) { gate->m_waiters.push_back(awaiting); }
        void await_resume() const noexcept {}
    };

    Awaiter wait() { return Awaiter{this}; }
    void close() { m_open = false; }
    void open();

private:
    bool m_open = true;
    QList<std::coroutine_handle<>> m_waiters;
};

ComponentUpdateCheckPtr offer(ClientComponent component, bool available = true);

class ScriptedUpdates : public ClientUpdateOperations {
public:
    bool isEnabled() const override { return enabled; }
    QCoro::Task<bool> isReady() const override;
    QCoro::Task<QList<ComponentUpdateCheckPtr>> checkAll() const override;
    QCoro::Task<void> applyUpdater(UpdateProgressCallback onProgress) const override;
    QCoro::Task<void> applyNodeAgent(UpdateProgressCallback onProgress) override;
    QCoro::Task<void> applyVelaroAndExit(UpdateProgressCallback onProgress) override;

    bool enabled = true;
    bool ready = true;
    QList<ComponentUpdateCheckPtr> checks;
    std::exception_ptr checkFailure;
    std::exception_ptr installFailure;
    UpdateProgress installProgress{UpdateStage::downloading, 524288, 1048576};
    mutable Gate checkGate;
    mutable Gate installGate;
    mutable int readyCalls = 0;
    mutable int checkCalls = 0;
    mutable QList<ClientComponent> installs;

private:
    QCoro::Task<void> install(ClientComponent component, UpdateProgressCallback onProgress) const;
};

}  // namespace tolvane::testing
