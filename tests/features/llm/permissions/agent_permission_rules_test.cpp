// Permission profile references and rule evaluation.

#include "features/llm/data/permissions/agent_permission_rules.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Rules and queries built here share the project workspace scope and differ only in operation. The
// number is cast to the enum unchecked, so plain integers serve.
llm::AgentResourceAccess fileAccess(int operation)
{
    llm::AgentResourceAccess access;
    access.mutable_file_system()->set_operation(static_cast<llm::AgentFileSystemOperation>(operation));
    access.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    return access;
}

TEST(AgentPermissionRules, TheLastMatchingRuleDecidesAndNoMatchDenies)
{
    // Operation 1 is ruled on twice, ALLOW first and ASK last. Evaluating it must give ASK;
    // stopping at the first match would give ALLOW.
    google::protobuf::RepeatedPtrField<llm::AgentPermissionRule> rules;
    auto add = [&](int operation, llm::AgentPermissionDecision decision) {
        auto* rule = rules.Add();
        *rule->mutable_access() = fileAccess(operation);
        rule->set_decision(decision);
    };
    add(1, llm::AGENT_PERMISSION_DECISION_ALLOW);
    add(2, llm::AGENT_PERMISSION_DECISION_ASK);
    add(1, llm::AGENT_PERMISSION_DECISION_ASK);

    EXPECT_EQ(AgentPermissionRules::evaluate(rules, fileAccess(1)), llm::AGENT_PERMISSION_DECISION_ASK);
    EXPECT_EQ(AgentPermissionRules::evaluate(rules, fileAccess(2)), llm::AGENT_PERMISSION_DECISION_ASK);
    // Neither an operation without a rule nor an access with no resource set matches anything, so
    // both end in DENY.
    EXPECT_EQ(AgentPermissionRules::evaluate(rules, fileAccess(3)), llm::AGENT_PERMISSION_DECISION_DENY);
    EXPECT_EQ(AgentPermissionRules::evaluate(rules, llm::AgentResourceAccess()),
        llm::AGENT_PERMISSION_DECISION_DENY);
}

TEST(AgentPermissionRules, AReferenceNamesOneRealProfile)
{
    llm::AgentPermissionProfileRef reference;
    EXPECT_FALSE(AgentPermissionRules::namesProfile(reference));
    // Setting the unspecified value explicitly counts no more than leaving the reference empty.
    reference.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED);
    EXPECT_FALSE(AgentPermissionRules::namesProfile(reference));
    reference.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    EXPECT_TRUE(AgentPermissionRules::namesProfile(reference));
    // A blank id names nothing, even though a real built-in profile was set just before.
    reference.set_configured_profile_id("  ");
    EXPECT_FALSE(AgentPermissionRules::namesProfile(reference));
    reference.set_configured_profile_id("custom");
    EXPECT_TRUE(AgentPermissionRules::namesProfile(reference));

    // No reference at all falls back to STANDARD, while a reference that names a profile comes
    // back with its id.
    EXPECT_EQ(AgentPermissionRules::effectiveProfile(nullptr).built_in(),
        llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    EXPECT_EQ(AgentPermissionRules::effectiveProfile(&reference).configured_profile_id(), "custom");
}

} // namespace
} // namespace tolvane
