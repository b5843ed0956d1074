#pragma once

// In front of every routed page: until the node agent reports the data root set up and its
// runtime ready, and the first-run onboarding is completed, the gate shows instead the node-agent
// update screen, loading, the onboarding, runtime starting or failed, recovery, or the runtime
// repair page. Then the routed content itself, inside the runtime-repair advice.
//
//   QWidget* gated = new StorageSetupGate(routerView, scope);

#include "core/state/subscription.h"
#include "features/onboarding/presentation/gate/storage_setup_gate_screen.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <vector>

class QStackedWidget;

namespace tolvane {

class ProviderContainer;
class StartupOnboardingPage;
class StorageSetupOverlay;
class StorageSetupRecoveryRequired;
class StorageSetupRuntimeStarting;
struct Override;

class StorageSetupGate : public QWidget {
    Q_OBJECT
public:
    // `routed` may be null (an empty box is gated then).
    StorageSetupGate(QWidget* routed, ProviderContainer& scope, QWidget* parent = nullptr);

    const StorageGateScreen& screen() const { return screen_; }
    StorageSetupOverlay* overlay() const { return overlay_; }
    // The routed page inside its advice wrapper.
    QWidget* content() const { return content_; }
    bool showsContent() const;

private:
    void statusChanged();
    void rebuild();
    QWidget* buildOverlayPage(const StorageGateScreen& screen);
    void updateOverlayPage(const StorageGateScreen& screen);
    void openRepairPage();

    ProviderContainer& scope_;
    QStackedWidget* layers_;
    QWidget* content_;
    StorageSetupOverlay* overlay_;
    StorageGateScreen screen_;
    QPointer<StartupOnboardingPage> onboardingPage_;
    QPointer<StorageSetupRuntimeStarting> startingPage_;
    QPointer<StorageSetupRecoveryRequired> recoveryPage_;
    std::exception_ptr loggedFailure_;
    Subscription status_;
    Subscription recovery_;
    Subscription onboarding_;
    Subscription clientUpdate_;
};

// What the gate needs of the root scope: the real storageSetupReadyProvider, the repair page's
// storage retry and update actions, and a status read after a successful repair.
std::vector<Override> storageSetupGateOverrides();

}  // namespace tolvane
