/*
 * Builds the list of permission profiles on offer, finds the one for a remembered key and names it
 * for display. Keys identify a choice within the page, while the reference inside it is what a
 * request carries. The list starts with the built-in profiles, and select() relies on the standard
 * one being there as its fallback.
 */
#include "features/connector_settings/connector_profile_choices.h"

#include "core/i18n/tr.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane::ConnectorProfileChoices {

namespace llm = brivanta::facade::llm;

std::vector<ProfileChoice> choices(const std::vector<llm::AgentConfiguredPermissionProfile>& profiles)
{
    std::vector<ProfileChoice> made;
    const std::pair<const char*, llm::AgentBuiltInPermissionProfile> builtIns[] = {
        {"built-in:restricted", llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED},
        {"built-in:standard", llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD},
        {"built-in:autonomous", llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS},
    };
    for (const auto& [key, profile] : builtIns) {
        // The label stays unset, so label() translates a built-in name at each call and can follow
        // the language.
        ProfileChoice choice{QString::fromLatin1(key), {}, std::nullopt};
        choice.reference.set_built_in(profile);
        made.push_back(std::move(choice));
    }
    for (const llm::AgentConfiguredPermissionProfile& profile : profiles) {
        const QString id = QString::fromStdString(profile.profile_id());
        const QString name = QString::fromStdString(profile.display_name());
        // The prefix keeps the two sorts of key apart: a configured profile with the id "standard"
        // becomes "configured:standard" and does not clash with the built-in one.
        ProfileChoice choice{QStringLiteral("configured:") + id, {}, name.isEmpty() ? id : name};
        choice.reference.set_configured_profile_id(profile.profile_id());
        made.push_back(std::move(choice));
    }
    return made;
}

// The result refers into `choices`, so copy it if it has to outlive that vector.
const ProfileChoice& select(const std::vector<ProfileChoice>& choices, const QString& key)
{
    // The wanted key is tried first, then the standard one: a deleted "configured:a" ends at
    // "built-in:standard".
    for (const QString& wanted : {key, kStandardKey}) {
        const auto found = std::find_if(choices.begin(), choices.end(),
            [&wanted](const ProfileChoice& choice) { return choice.key == wanted; });
        if (found != choices.end())
            return *found;
    }
    // Reached only with a list that was not made by choices(), which adds the standard profile
    // unconditionally.
    throw std::logic_error("the built-in standard profile is always a choice");
}

QString label(const ProfileChoice& choice)
{
    if (choice.label)
        return *choice.label;
    if (choice.key == QStringLiteral("built-in:restricted"))
        return tolvane::tr(QStringLiteral("connector.profile.restricted"));
    if (choice.key == QStringLiteral("built-in:autonomous"))
        return tolvane::tr(QStringLiteral("connector.profile.autonomous"));
    return tolvane::tr(QStringLiteral("connector.profile.standard"));
}

} // namespace tolvane::ConnectorProfileChoices
