#pragma once

// Opens the plug-in worker channels once storage is set up and a user is signed in, and suspends
// them when the user signs out:
//
//   auto* initializer = new PluginChannelInitializer(scope, rootView);
//
// The calls run on the next event-loop turn, not inside the change that caused them. A failed
// initialisation is logged and tried again on the next change.

#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace tolvane {

class PluginChannelControl {
public:
    virtual ~PluginChannelControl() = default;
    virtual QCoro::Task<void> initialize() = 0;
    virtual QCoro::Task<void> suspend() = 0;
};

// The plug-in channel manager as the root view drives it; nothing until the production wiring
// installs the real one.
extern const Provider<std::shared_ptr<PluginChannelControl>> pluginChannelControlProvider;

class PluginChannelInitializer : public QObject {
    Q_OBJECT
public:
    PluginChannelInitializer(ProviderContainer& scope, QObject* parent = nullptr);

    bool initialized() const { return initialized_; }

private:
    void update();
    QCoro::Task<void> initializeChannels(std::shared_ptr<PluginChannelControl> control);

    ProviderContainer& scope_;
    bool initialized_ = false;
    Subscription storage_;
    Subscription signIn_;
};

}  // namespace tolvane
