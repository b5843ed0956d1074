/*
 * Cleans and checks an edited self profile. validate() judges the copy that normalized() makes, so
 * the draft itself keeps what the user typed, and the checks stop at the first field that fails.
 */
#include "features/identity/domain/self/user_self_profile_draft.h"

#include "core/identity/identity_text_rules.h"

namespace tolvane {

UserSelfProfileDraft UserSelfProfileDraft::normalized() const
{
    // Starting from a full copy carries over the context switch and the three choices, which need
    // no cleaning.
    UserSelfProfileDraft result = *this;
    result.commonName = commonName.trimmed();
    result.explicitLanguage = explicitLanguage.trimmed();
    result.timeZone = timeZone.trimmed();
    result.occupationRole = occupationRole.trimmed();
    result.selfDescription = normalizedMultiLine(selfDescription);
    return result;
}

QString UserSelfProfileDraft::validate() const
{
    const UserSelfProfileDraft d = normalized();
    if (!isSingleLineText(d.commonName, kMaxNameBytes)) {
        return QStringLiteral("common_name");
    }
    // A tag left behind under the automatic policy would be stored but never used.
    const bool languageOk = d.languagePolicy == SelfLanguagePolicy::automatic
        ? d.explicitLanguage.isEmpty()
        : !d.explicitLanguage.isEmpty() && isSingleLineText(d.explicitLanguage, kMaxLanguageBytes);
    // A language of only spaces trims to empty: it passes under the automatic policy and fails
    // under the explicit one, which needs a tag of at most 32 bytes.
    if (!languageOk) {
        return QStringLiteral("explicit_language");
    }
    if (!isSingleLineText(d.timeZone, kMaxTimeZoneBytes)) {
        return QStringLiteral("time_zone");
    }
    if (!isSingleLineText(d.occupationRole, kMaxOccupationBytes)) {
        return QStringLiteral("occupation_role");
    }
    if (!isMultiLineText(d.selfDescription, kMaxDescriptionBytes)) {
        return QStringLiteral("self_description");
    }
    return {};
}

} // namespace tolvane
