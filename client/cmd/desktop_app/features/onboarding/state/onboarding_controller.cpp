/*
 * Publishes the onboarding progress and runs its writes one after another. Each write waits on the
 * PendingValue of the one before it and sets its own when done, forming a chain whose tail is
 * pendingWrite_.
 */
#include "features/onboarding/state/onboarding_controller.h"

#include "core/log/log.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

OnboardingController::OnboardingController(std::shared_ptr<OnboardingPreferences> preferences)
    : preferences_(std::move(preferences)), pendingWrite_(std::make_shared<PendingValue<bool>>())
{
    // Marks the chain as free, or the first write would wait forever.
    pendingWrite_->set(true);
    load(preferences_->load());
}

QCoro::Task<void> OnboardingController::saveStep(OnboardingStep step)
{
    // The lambda shares ownership of the preferences, so a queued write can still run after the
    // controller is gone.
    auto preferences = preferences_;
    return enqueueWrite([preferences, step] { return preferences->saveStep(step); },
                        QStringLiteral("保存首次引导步骤失败"));
}

QCoro::Task<void> OnboardingController::complete()
{
    auto preferences = preferences_;
    return enqueueWrite([preferences] { return preferences->complete(); }, QStringLiteral("标记首次引导完成失败"));
}

QCoro::Task<void> OnboardingController::enqueueWrite(Write operation, QString failureMessage)
{
    std::shared_ptr<PendingValue<bool>> previous = pendingWrite_;
    auto mine = std::make_shared<PendingValue<bool>>();
    // The tail is swapped before the first co_await, so call order fixes write order: with A
    // running, B waits for A and C for B.
    pendingWrite_ = mine;
    QPointer<OnboardingController> self(this);

    co_await PendingValue<bool>::Awaiter(previous);
    try {
        QCoro::Task<OnboardingProgress> writing = operation();
        OnboardingProgress progress = co_await writing;
        // The controller may be destroyed during the wait; the result is then stored but not
        // published.
        if (self) {
            self->setState(AsyncValue<OnboardingProgress>::data(progress));
        }
    } catch (const std::exception& error) {
        Log::w(failureMessage, {.error = error});
    } catch (...) {
        Log::w(failureMessage, {.error = std::current_exception()});
    }
    // Reached after a failure too, so one failed write doesn't block those behind it.
    mine->set(true);
}

const Provider<std::shared_ptr<OnboardingPreferences>> onboardingPreferencesProvider{
    "onboardingPreferencesProvider",
    [](Ref&) -> std::shared_ptr<OnboardingPreferences> {
        return std::make_shared<SharedPreferencesOnboardingPreferences>();
    }};

const NotifierProvider<OnboardingController> onboardingControllerProvider{
    "onboardingControllerProvider",
    [](Ref& ref) { return std::make_unique<OnboardingController>(ref.read(onboardingPreferencesProvider)); },
    {&onboardingPreferencesProvider}};

}  // namespace tolvane
