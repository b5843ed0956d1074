/*
 * Gives each self-profile choice the fixed name that ends its option key. The names are written
 * out by hand, so renaming an enumerator does not change a key.
 */
#include "features/identity/domain/self/self_profile_choices.h"

namespace tolvane {

QString selfChoiceName(SelfLanguagePolicy policy)
{
    // The enumerator carries a trailing underscore because explicit is a C++ keyword; the name
    // leaves it out.
    return policy == SelfLanguagePolicy::explicit_ ? QStringLiteral("explicit") : QStringLiteral("automatic");
}

QString selfChoiceName(SelfExpertiseLevel level)
{
    switch (level) {
    case SelfExpertiseLevel::beginner: return QStringLiteral("beginner");
    case SelfExpertiseLevel::intermediate: return QStringLiteral("intermediate");
    case SelfExpertiseLevel::advanced: return QStringLiteral("advanced");
    case SelfExpertiseLevel::expert: return QStringLiteral("expert");
    }
    // Reached only by a value outside the enumerators, such as one cast from a number; it then
    // reads as the level a new draft starts with.
    return QStringLiteral("intermediate");
}

QString selfChoiceName(SelfCommunicationPreference preference)
{
    switch (preference) {
    case SelfCommunicationPreference::balanced: return QStringLiteral("balanced");
    case SelfCommunicationPreference::concise: return QStringLiteral("concise");
    case SelfCommunicationPreference::detailed: return QStringLiteral("detailed");
    case SelfCommunicationPreference::stepByStep: return QStringLiteral("stepByStep");
    }
    return QStringLiteral("balanced");
}

} // namespace tolvane
