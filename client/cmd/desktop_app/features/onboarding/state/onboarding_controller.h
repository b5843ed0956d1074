#pragma once

// The onboarding progress of the app, loaded once when first read. Step saves and the completion
// are queued: each write starts after the previous one has finished, a failed write is logged and
// keeps the previous value, and the value published follows the order of the calls.
//
//   OnboardingController& onboarding = scope.read(onboardingControllerProvider);
//   launchGuarded(onboarding.saveStep(OnboardingStep::storageSetup));   // not awaited
//   auto completing = onboarding.complete(); co_await completing;       // never throws

#include "core/grpc/pending_value.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/onboarding/data/onboarding_preferences.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class OnboardingController : public AsyncValueNotifier<OnboardingProgress> {
public:
    explicit OnboardingController(std::shared_ptr<OnboardingPreferences> preferences);

    QCoro::Task<void> saveStep(OnboardingStep step);
    QCoro::Task<void> complete();

private:
    using Write = std::function<QCoro::Task<OnboardingProgress>()>;
    QCoro::Task<void> enqueueWrite(Write operation, QString failureMessage);

    std::shared_ptr<OnboardingPreferences> preferences_;
    // Set once the last queued write has finished.
    std::shared_ptr<PendingValue<bool>> pendingWrite_;
};

extern const Provider<std::shared_ptr<OnboardingPreferences>> onboardingPreferencesProvider;
extern const NotifierProvider<OnboardingController> onboardingControllerProvider;

}  // namespace tolvane
