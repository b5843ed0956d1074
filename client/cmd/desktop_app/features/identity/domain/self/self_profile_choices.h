#pragma once

// The three choices of the self profile, in display order; the wire enums map one to one in the
// same order, starting at 1.

#include <QString>

#include <array>

namespace tolvane {

enum class SelfLanguagePolicy { automatic, explicit_ };
enum class SelfExpertiseLevel { beginner, intermediate, advanced, expert };
enum class SelfCommunicationPreference { balanced, concise, detailed, stepByStep };

inline constexpr std::array kSelfLanguagePolicies{SelfLanguagePolicy::automatic, SelfLanguagePolicy::explicit_};
inline constexpr std::array kSelfExpertiseLevels{SelfExpertiseLevel::beginner, SelfExpertiseLevel::intermediate,
    SelfExpertiseLevel::advanced, SelfExpertiseLevel::expert};
inline constexpr std::array kSelfCommunicationPreferences{SelfCommunicationPreference::balanced,
    SelfCommunicationPreference::concise, SelfCommunicationPreference::detailed,
    SelfCommunicationPreference::stepByStep};

// The names that end the option keys: "automatic", "explicit", "beginner", ..., "stepByStep".
QString selfChoiceName(SelfLanguagePolicy policy);
QString selfChoiceName(SelfExpertiseLevel level);
QString selfChoiceName(SelfCommunicationPreference preference);

} // namespace tolvane
