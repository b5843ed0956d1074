/*
 * Turns two watched values, storage readiness and sign-in, into calls on the channel control. Each
 * change runs update(), which compares them with the initialized_ flag and queues at most one
 * call, to initialise or to suspend.
 */
#include "core/startup/root/plugin_channel_initializer.h"

#include "core/async/guarded_launch.h"
#include "core/log/log.h"
#include "core/router/route_sources.h"

#include <QPointer>

namespace tolvane {

namespace {

class NoPluginChannels final : public PluginChannelControl {
public:
    QCoro::Task<void> initialize() override { co_return; }
    QCoro::Task<void> suspend() override { co_return; }
};

// A value that is reloading counts as not ready, even if it still holds an earlier true.
bool storageReady(ProviderContainer& scope)
{
    const AsyncValue<bool>& ready = scope.read(storageSetupReadyProvider).state();
    return !ready.isLoading() && !ready.hasError() && ready.hasValue() && ready.value();
}

// Runs after the current turn of the event loop, unless `owner` is gone by then.
void afterThisTurn(QObject* owner, std::function<void()> call)
{
    QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
}

}  // namespace

const Provider<std::shared_ptr<PluginChannelControl>> pluginChannelControlProvider{
    "pluginChannelControlProvider",
    [](Ref&) -> std::shared_ptr<PluginChannelControl> { return std::make_shared<NoPluginChannels>(); }};

PluginChannelInitializer::PluginChannelInitializer(ProviderContainer& scope, QObject* parent)
    : QObject(parent), scope_(scope)
{
    storage_ = scope_.listen(storageSetupReadyProvider, this, [this] { update(); });
    signIn_ = scope_.listen(isLoggedInProvider, this, [this] { update(); });
    // Covers the case where storage is ready and the user signed in before this object exists.
    update();
}

void PluginChannelInitializer::update()
{
    const bool ready = storageReady(scope_);
    const bool signedIn = scope_.read(isLoggedInProvider);
    const std::shared_ptr<PluginChannelControl> control = scope_.read(pluginChannelControlProvider);
    // The flag is set before the queued call runs, so a second change in the same turn does not
    // initialise twice. Storage becoming unready while signed in matches neither branch and leaves
    // the channels open.
    if (ready && signedIn && !initialized_) {
        initialized_ = true;
        afterThisTurn(this, [this, control] { launchGuarded(initializeChannels(control)); });
    } else if (!signedIn && initialized_) {
        initialized_ = false;
        afterThisTurn(this, [control] { launchGuarded(control->suspend()); });
    }
}

QCoro::Task<void> PluginChannelInitializer::initializeChannels(std::shared_ptr<PluginChannelControl> control)
{
    // The object can be destroyed while the initialisation is awaited, so the flag is touched only
    // through this guard.
    QPointer<PluginChannelInitializer> self(this);
    try {
        QCoro::Task<void> initializing = control->initialize();
        co_await std::move(initializing);
    } catch (...) {
        if (self) {
            self->initialized_ = false;
        }
        Log::e(QStringLiteral("PluginChannelManager 初始化失败"), {.error = LogError(std::current_exception())});
    }
}

}  // namespace tolvane
