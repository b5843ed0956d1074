/*
 * Converts onboarding steps to and from page indexes, and to text keys.
 */
#include "features/onboarding/domain/onboarding_progress.h"

namespace tolvane {

int onboardingStepIndex(OnboardingStep step)
{
    return static_cast<int>(step);
}

int onboardingStepNumber(OnboardingStep step)
{
    // This number is written to the preferences, so reordering the enum would change the meaning
    // of numbers already saved.
    return static_cast<int>(step);
}

QString onboardingStepKey(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::welcome:
        return QStringLiteral("welcome");
    case OnboardingStep::storageExplanation:
        return QStringLiteral("storage_explanation");
    case OnboardingStep::storageSetup:
        return QStringLiteral("storage_setup");
    case OnboardingStep::localIntelligence:
        return QStringLiteral("local_intelligence");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an unhandled new step.
    return QStringLiteral("welcome");
}

OnboardingStep onboardingStepAt(int index)
{
    switch (index) {
    case 1:
        return OnboardingStep::storageExplanation;
    case 2:
        return OnboardingStep::storageSetup;
    case 3:
        return OnboardingStep::localIntelligence;
    default:
        return OnboardingStep::welcome;
    }
}

}  // namespace tolvane
