/*
 * Answers permission questions from messages already in memory, with no calls and no state. The
 * profile functions check a reference or fill in a default; evaluate reads a rule list in which
 * later entries override earlier ones.
 */
#include "features/llm/data/permissions/agent_permission_rules.h"

#include <google/protobuf/util/message_differencer.h>

#include <QString>

namespace tolvane {

bool AgentPermissionRules::namesProfile(const llm::AgentPermissionProfileRef& reference)
{
    switch (reference.profile_case()) {
    case llm::AgentPermissionProfileRef::kBuiltIn:
        return reference.built_in() != llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED;
    case llm::AgentPermissionProfileRef::kConfiguredProfileId:
        return !QString::fromStdString(reference.configured_profile_id()).trimmed().isEmpty();
    default:
        return false;
    }
}

llm::AgentPermissionProfileRef AgentPermissionRules::effectiveProfile(
    const llm::AgentPermissionProfileRef* reference)
{
    // Only a reference with no member set falls back. One that holds an unspecified built-in or a
    // blank id is returned unchanged, so namesProfile is the check for those.
    if (reference && reference->profile_case() != llm::AgentPermissionProfileRef::PROFILE_NOT_SET)
        return *reference;
    llm::AgentPermissionProfileRef standard;
    standard.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    return standard;
}

llm::AgentPermissionDecision AgentPermissionRules::evaluate(
    const google::protobuf::RepeatedPtrField<llm::AgentPermissionRule>& rules,
    const llm::AgentResourceAccess& access)
{
    for (int i = rules.size() - 1; i >= 0; --i) {
        // The whole access message must be equal; there is no prefix or wildcard match. If rules 0
        // and 2 of three both match, rule 2 decides.
        if (google::protobuf::util::MessageDifferencer::Equals(rules[i].access(), access))
            return rules[i].decision();
    }
    return llm::AGENT_PERMISSION_DECISION_DENY;
}

} // namespace tolvane
