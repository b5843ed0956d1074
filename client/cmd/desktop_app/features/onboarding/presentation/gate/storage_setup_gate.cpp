/*
 * Chooses between the routed content and an overlay of setup screens, the two layers of a stacked
 * widget. Changes in storage status, recovery, onboarding or client update all lead to rebuild(),
 * which collects the inputs, asks decideStorageGateScreen for a screen and applies it. An overlay
 * page of the same kind is updated in place, and one of another kind replaces the base page. The
 * content widget stays in its layer throughout, so hiding it doesn't destroy the routed page.
 */
#include "features/onboarding/presentation/gate/storage_setup_gate.h"

#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/node_update_runtime_page.h"
#include "core/log/log.h"
#include "core/startup/recovery/runtime_repair_advice.h"
#include "core/startup/recovery/runtime_repair_page.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "features/onboarding/state/storage_recovery_controller.h"
#include "features/onboarding/presentation/gate/storage_setup_overlay.h"
#include "features/onboarding/presentation/gate/storage_setup_screens.h"
#include "features/onboarding/presentation/pages/startup_onboarding_page.h"
#include "features/onboarding/state/onboarding_controller.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using Kind = StorageGateScreen::Kind;

// Packs kind and advice into one number so that a change in either replaces the page: a kind of
// value 3 gives 6 without advice and 7 with it.
int overlayKind(const StorageGateScreen& screen)
{
    return static_cast<int>(screen.kind) * 2 + (screen.advised ? 1 : 0);
}

}  // namespace

StorageSetupGate::StorageSetupGate(QWidget* routed, ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layers_(new QStackedWidget(this)),
      content_(new RuntimeRepairAdvice(routed ? routed : new QWidget, scope)),
      overlay_(new StorageSetupOverlay)
{
    setObjectName(QStringLiteral("storage_setup_gate"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(layers_);
    layers_->addWidget(content_);
    layers_->addWidget(overlay_);

    // Listening starts after both layers are in place, because the callbacks end in rebuild(),
    // which uses them. The subscriptions are kept as members so that they last as long as the
    // gate.
    status_ = scope_.listen(storageSetupStatusProvider, this, [this] { statusChanged(); });
    recovery_ = scope_.listen(storageRecoveryControllerProvider, this, [this] { rebuild(); });
    onboarding_ = scope_.listen(onboardingControllerProvider, this, [this] { rebuild(); });
    clientUpdate_ = scope_.listen(clientUpdateControllerProvider, this, [this] { rebuild(); });
    screen_.kind = Kind::content;  // so the first decision always applies
    screen_.advised = false;
    rebuild();
}

bool StorageSetupGate::showsContent() const
{
    return layers_->currentWidget() == content_;
}

void StorageSetupGate::statusChanged()
{
    const AsyncValue<StorageSetupStatus>& status = scope_.read(storageSetupStatusProvider).state();
    // Only a settled value is passed on; a reload that still holds an older value, or an error, is
    // not an authoritative status.
    if (status.kind() == AsyncValue<StorageSetupStatus>::Kind::Data) {
        scope_.read(storageRecoveryControllerProvider).acceptAuthoritativeStatus(status.value());
    }
    // Runs after the handover above, so it reads the recovery state that already took the new
    // status into account.
    rebuild();
}

void StorageSetupGate::rebuild()
{
    StorageGateInputs inputs;
    // While the node agent updates, the remaining inputs keep their defaults; the decision returns
    // on this flag before looking at them.
    inputs.nodeAgentUpdating = NodeUpdateRuntimePage::showsFor(scope_.read(clientUpdateControllerProvider).state());
    if (!inputs.nodeAgentUpdating) {
        inputs.status = scope_.read(storageSetupStatusProvider).state();
        inputs.recovery = scope_.read(storageRecoveryControllerProvider).state();
        // The onboarding state is left unread until the storage status itself says ready.
        const bool ready = inputs.status.hasValue() && !inputs.status.hasError()
            && inputs.status.value().gatePhase() == StorageSetupGatePhase::ready;
        if (ready) {
            inputs.onboarding = scope_.read(onboardingControllerProvider).state();
        }
    }
    // exception_ptr compares by identity, so one failure is logged once however many rebuilds see
    // it, while a new exception from a later read is logged again.
    if (inputs.status.hasError() && inputs.status.error() != loggedFailure_) {
        loggedFailure_ = inputs.status.error();
        Log::e(QStringLiteral("读取存储初始化状态失败"), {.error = inputs.status.error()});
    }
    const StorageGateScreen next = decideStorageGateScreen(inputs);
    if (next.kind == Kind::content) {
        // Removes pages opened above the base, such as the repair page, so they don't reappear
        // when the overlay is next shown. The base at depth 1 stays.
        while (overlay_->depth() > 1) {
            overlay_->pop();
        }
        screen_ = next;
        layers_->setCurrentWidget(content_);
        return;
    }
    // Replacing only on a different base kind keeps the widget, and whatever the user has done in
    // it, across repeated notifications.
    if (overlay_->baseKind() != overlayKind(next)) {
        // A failed runtime is re-read every second, with the loading screen in between: the
        // repair page opened from it stays on top meanwhile.
        const bool rereading = next.kind == Kind::loading || next.kind == Kind::runtimeStarting;
        overlay_->replaceBase(overlayKind(next), buildOverlayPage(next), rereading);
    } else {
        updateOverlayPage(next);
    }
    screen_ = next;
    layers_->setCurrentWidget(overlay_);
}

// Besides returning the new base page, this remembers the pages that updateOverlayPage later
// changes. They are kept as QPointers, so a page deleted on replacement reads as null.
QWidget* StorageSetupGate::buildOverlayPage(const StorageGateScreen& screen)
{
    switch (screen.kind) {
    case Kind::nodeUpdate:
        return new NodeUpdateRuntimePage(scope_);
    case Kind::loading:
        return new StorageSetupLoading;
    case Kind::runtimeRepair:
        return new RuntimeRepairPage(scope_);
    case Kind::onboarding: {
        auto* onboarding = new StartupOnboardingPage(scope_, screen.step);
        // Remembers the inner page, since the overlay may receive only the advice wrapper around
        // it.
        onboardingPage_ = onboarding;
        // The cast gives both branches a common type; the two page classes don't convert to each
        // other.
        return screen.advised ? static_cast<QWidget*>(new RuntimeRepairAdvice(onboarding, scope_)) : onboarding;
    }
    case Kind::runtimeStarting: {
        auto* starting = new StorageSetupRuntimeStarting(scope_, [this] { openRepairPage(); });
        starting->setStatus(screen.progress, screen.failed);
        startingPage_ = starting;
        return starting;
    }
    case Kind::recoveryRequired: {
        auto* recovery = new StorageSetupRecoveryRequired(scope_);
        recovery->setState(scope_.read(storageRecoveryControllerProvider).state());
        recoveryPage_ = recovery;
        return recovery;
    }
    case Kind::content:
        // Content has its own layer and rebuild() returns before reaching here, so the empty
        // widget below is only a fallback.
        break;
    }
    return new QWidget;
}

void StorageSetupGate::updateOverlayPage(const StorageGateScreen& screen)
{
    switch (screen.kind) {
    case Kind::onboarding:
        if (onboardingPage_) {
            // First setup (welcome) and unfinished onboarding on ready storage (localIntelligence)
            // are both advised onboarding, so they share a base kind. Going from one to the other
            // keeps this page and only passes it the new step.
            onboardingPage_->setInitialStep(screen.step);
        }
        break;
    case Kind::runtimeStarting:
        if (startingPage_) {
            startingPage_->setStatus(screen.progress, screen.failed);
        }
        break;
    case Kind::recoveryRequired:
        if (recoveryPage_) {
            // Read from the controller because StorageGateScreen doesn't carry the recovery state.
            recoveryPage_->setState(scope_.read(storageRecoveryControllerProvider).state());
        }
        break;
    default:
        break;
    }
}

void StorageSetupGate::openRepairPage()
{
    // Goes on top of the base page, which rebuild() can still update underneath.
    overlay_->push(new RuntimeRepairPage(scope_));
}

}  // namespace tolvane
