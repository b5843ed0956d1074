#pragma once

// Where the onboarding progress is kept: "onboarding.completed_version" (1 once completed) and
// "onboarding.current_step.v1" (the number of the last step reached, written but never read
// back). A write the store refuses throws StateError "首次引导进度写入本地偏好失败"; a stored
// completion that is not an integer makes load() fail.

#include "features/onboarding/domain/onboarding_progress.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class PreferenceStore;

struct OnboardingKeys {
    static const QString completedVersion;
    static const QString currentStep;
};

class OnboardingPreferences {
public:
    virtual ~OnboardingPreferences() = default;
    virtual QCoro::Task<OnboardingProgress> load() = 0;
    virtual QCoro::Task<OnboardingProgress> saveStep(OnboardingStep step) = 0;
    virtual QCoro::Task<OnboardingProgress> complete() = 0;
};

class SharedPreferencesOnboardingPreferences : public OnboardingPreferences {
public:
    using OpenStore = std::function<PreferenceStore&()>;

    // Without an opener, the app's preference store.
    explicit SharedPreferencesOnboardingPreferences(OpenStore openStore = {});

    QCoro::Task<OnboardingProgress> load() override;
    QCoro::Task<OnboardingProgress> saveStep(OnboardingStep step) override;
    QCoro::Task<OnboardingProgress> complete() override;

private:
    static void saveInt(PreferenceStore& store, const QString& key, qint64 value);
    static OnboardingProgress snapshot(const PreferenceStore& store);

    OpenStore openStore_;
};

}  // namespace tolvane
