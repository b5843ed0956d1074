#pragma once

// Reading permission profiles: which profile a reference names, and the decision that an ordered
// rule list gives for one access.

#include "brivanta/facade/llm/permissions.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class AgentPermissionRules {
public:
    // Exactly one member set: a built-in profile other than unspecified, or a non-blank id.
    static bool namesProfile(const llm::AgentPermissionProfileRef& reference);
    // A thread without a reference uses the standard built-in profile.
    static llm::AgentPermissionProfileRef effectiveProfile(const llm::AgentPermissionProfileRef* reference);
    // Walks the rules from the last to the first and takes the decision of the first rule whose
    // access equals `access`; an access that no rule matches is denied.
    static llm::AgentPermissionDecision evaluate(
        const google::protobuf::RepeatedPtrField<llm::AgentPermissionRule>& rules,
        const llm::AgentResourceAccess& access);
};

} // namespace tolvane
