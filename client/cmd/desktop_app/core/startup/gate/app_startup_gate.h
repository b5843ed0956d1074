#pragma once

// The first view of the window: the splash while the loader runs, the failure page with a retry
// when it failed, and the root view in a scope holding what start-up loaded once it succeeded.
//
//   auto* gate = new AppStartupGate(root, loader, [](ProviderContainer& scope) {
//       return new TolvaneApp(scope);
//   });

#include "core/startup/gate/startup_gate_controller.h"
#include "core/state/provider_container.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace tolvane {

class AppStartupGate : public QWidget {
    Q_OBJECT
public:
    using RootViewBuilder = std::function<QWidget*(ProviderContainer& scope)>;

    AppStartupGate(ProviderContainer& root, StartupGateController::Loader loader,
                   RootViewBuilder buildRootView,
                   qint64 minimumSplashMs = StartupGateController::kMinimumSplashMs,
                   qint64 startupTimeoutMs = StartupGateController::kStartupTimeoutMs,
                   QWidget* parent = nullptr);
    ~AppStartupGate() override;

    StartupGateController& controller() { return controller_; }
    // The scope of the root view, once start-up succeeded.
    ProviderContainer* scope() const { return scope_.get(); }

private:
    void sync();
    void showPage(QWidget* page);

    ProviderContainer& root_;
    RootViewBuilder buildRootView_;
    StartupGateController controller_;
    QStackedLayout* stack_;
    QWidget* page_ = nullptr;
    std::unique_ptr<ProviderContainer> scope_;
};

}  // namespace tolvane
