/*
 * Loads and saves the onboarding progress through a store fetched anew from the opener in each
 * operation. Both saving operations go through saveInt, which turns a refused write into an
 * exception, and then return snapshot. The result is therefore read back from the store, not
 * assembled from the arguments.
 */
#include "features/onboarding/data/onboarding_preferences.h"

#include "core/persistence/app_preferences.h"
#include "core/persistence/preference_store.h"
#include "core/utils/app_errors.h"

namespace tolvane {

const QString OnboardingKeys::completedVersion = QStringLiteral("onboarding.completed_version");
const QString OnboardingKeys::currentStep = QStringLiteral("onboarding.current_step.v1");

SharedPreferencesOnboardingPreferences::SharedPreferencesOnboardingPreferences(OpenStore openStore)
    : openStore_(std::move(openStore))
{
    // Calling an empty std::function would throw, so the default is filled in here. The lambda
    // puts off appPreferences() until the first operation, and its explicit reference return type
    // keeps it from returning a copy.
    if (!openStore_) {
        openStore_ = []() -> PreferenceStore& { return appPreferences(); };
    }
}

QCoro::Task<OnboardingProgress> SharedPreferencesOnboardingPreferences::load()
{
    co_return snapshot(openStore_());
}

QCoro::Task<OnboardingProgress> SharedPreferencesOnboardingPreferences::saveStep(OnboardingStep step)
{
    PreferenceStore& store = openStore_();
    saveInt(store, OnboardingKeys::currentStep, onboardingStepNumber(step));
    co_return snapshot(store);
}

QCoro::Task<OnboardingProgress> SharedPreferencesOnboardingPreferences::complete()
{
    PreferenceStore& store = openStore_();
    // The step first: a completion is never recorded without its final step.
    saveInt(store, OnboardingKeys::currentStep, onboardingStepNumber(OnboardingStep::localIntelligence));
    // 1 is the smallest version isCompleted() accepts. If this write is refused, the step saved
    // above stays, and calling complete() again rewrites both.
    saveInt(store, OnboardingKeys::completedVersion, 1);
    co_return snapshot(store);
}

void SharedPreferencesOnboardingPreferences::saveInt(PreferenceStore& store, const QString& key, qint64 value)
{
    if (!store.setInt(key, value)) {
        throw StateError(QStringLiteral("首次引导进度写入本地偏好失败"));
    }
}

OnboardingProgress SharedPreferencesOnboardingPreferences::snapshot(const PreferenceStore& store)
{
    const std::optional<qint64> version = store.getInt(OnboardingKeys::completedVersion);
    // getInt gives an empty result for a missing key and for a value of another type; contains()
    // tells them apart. Only the missing key falls through to version 0, not completed.
    if (!version && store.contains(OnboardingKeys::completedVersion)) {
        throw FormatError(QStringLiteral("onboarding.completed_version is not an integer"));
    }
    return OnboardingProgress{version.value_or(0)};
}

}  // namespace tolvane
