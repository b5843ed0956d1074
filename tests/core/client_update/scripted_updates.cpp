#include "scripted_updates.h"

#include <utility>

namespace tolvane::testing {

void Gate::open()
{
    m_open = true;
    for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {})) {
        waiter.resume();
    }
}

ComponentUpdateCheckPtr offer(ClientComponent component, bool available)
{
    return std::make_shared<const ComponentUpdateCheck>(
        ComponentUpdateCheck{component, QStringLiteral("1.0.0"), QStringLiteral("2.0.0"), available});
}

QCoro::Task<bool> ScriptedUpdates::isReady() const
{
    ++readyCalls;
    co_return ready;
}

QCoro::Task<QList<ComponentUpdateCheckPtr>> ScriptedUpdates::checkAll() const
{
    ++checkCalls;
    co_await checkGate.wait();
    if (checkFailure) {
        std::rethrow_exception(checkFailure);
    }
    co_return checks;
}

QCoro::Task<void> ScriptedUpdates::install(ClientComponent component, UpdateProgressCallback onProgress) const
{
    installs << component;
    onProgress(installProgress);
    co_await installGate.wait();
    if (installFailure) {
        std::rethrow_exception(installFailure);
    }
}

QCoro::Task<void> ScriptedUpdates::applyUpdater(UpdateProgressCallback onProgress) const
{
    return install(ClientComponent::updater, std::move(onProgress));
}

QCoro::Task<void> ScriptedUpdates::applyNodeAgent(UpdateProgressCallback onProgress)
{
    return install(ClientComponent::nodeAgent, std::move(onProgress));
}

QCoro::Task<void> ScriptedUpdates::applyVelaroAndExit(UpdateProgressCallback onProgress)
{
    return install(ClientComponent::velaro, std::move(onProgress));
}

}  // namespace tolvane::testing
