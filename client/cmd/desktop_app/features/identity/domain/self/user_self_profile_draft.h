#pragma once

// What the user tells the assistant about themselves, as edited:
//
//   UserSelfProfileDraft draft{...};
//   if (const QString key = draft.validate(); !key.isEmpty()) showInvalid(key);   // "time_zone", ...
//   gateway.update(scope, draft, revision, requestId);   // sends draft.normalized()

#include "features/identity/domain/self/self_profile_choices.h"

#include <QString>

namespace tolvane {

struct UserSelfProfileDraft {
    bool contextEnabled = false;
    QString commonName;
    SelfLanguagePolicy languagePolicy = SelfLanguagePolicy::automatic;
    QString explicitLanguage;  // a language tag, empty under the automatic policy
    QString timeZone;
    QString occupationRole;
    SelfExpertiseLevel expertiseLevel = SelfExpertiseLevel::intermediate;
    SelfCommunicationPreference communicationPreference = SelfCommunicationPreference::balanced;
    QString selfDescription;

    static constexpr qsizetype kMaxNameBytes = 128;
    static constexpr qsizetype kMaxLanguageBytes = 32;
    static constexpr qsizetype kMaxTimeZoneBytes = 128;
    static constexpr qsizetype kMaxOccupationBytes = 256;
    static constexpr qsizetype kMaxDescriptionBytes = 4096;

    // The four single-line texts trimmed; the description's line ends unified to LF, trimmed.
    UserSelfProfileDraft normalized() const;
    // Normalises first; empty for a valid draft, else the key of the first offending field:
    // "common_name", "explicit_language", "time_zone", "occupation_role", "self_description".
    QString validate() const;

    bool operator==(const UserSelfProfileDraft&) const = default;
};

} // namespace tolvane
