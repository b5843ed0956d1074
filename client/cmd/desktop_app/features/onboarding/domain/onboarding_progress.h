#pragma once

// The first-run onboarding: its four pages in order and the stored completion.

#include <QString>

namespace tolvane {

enum class OnboardingStep { welcome, storageExplanation, storageSetup, localIntelligence };

inline constexpr int kOnboardingStepCount = 4;

// The page index (0 to 3), which is also the number stored when the step is reached.
int onboardingStepIndex(OnboardingStep step);
int onboardingStepNumber(OnboardingStep step);
// "welcome", "storage_explanation", "storage_setup", "local_intelligence".
QString onboardingStepKey(OnboardingStep step);
// The step of a page index; welcome for any index outside 1 to 3.
OnboardingStep onboardingStepAt(int index);

struct OnboardingProgress {
    // 0 when onboarding was never completed; 1 or more counts as completed.
    qint64 completedVersion = 0;

    bool isCompleted() const { return completedVersion >= 1; }
    bool operator==(const OnboardingProgress&) const = default;
};

}  // namespace tolvane
