// The demo's hook and connector settings through the gateways and state their pages read: the
// lists load, a hook previewed and saved is listed from then on, and every permission profile the
// page offers finds the demo's connector accounts.

#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include "features/chat/operations/llm_connector_gateway.h"
#include "features/chat/operations/llm_permission_profile_operations.h"
#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"
#include "features/connector_settings/connector_profile_choices.h"
#include "features/lifecycle_hooks/state/lifecycle_hook_notifier.h"
#include "features/lifecycle_hooks/data/lifecycle_hook_service_gateway.h"

#include "testing/coro/wait_for_task.h"

#include <algorithm>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Keeps the order of state.configs, so comparing the result with a written list checks the order
// of the hooks as well as which ones are there.
std::vector<std::string> hookIds(const LifecycleHookState& state)
{
    std::vector<std::string> ids;
    for (const auto& config : state.configs)
        ids.push_back(config.hook_id());
    return ids;
}

TEST_F(DemoAgentTest, TheHookListsLoadAndAPreviewedHookIsSavedAsSealed)
{
    // Each object is built on the one before it: the gateway takes the service and the notifier a
    // pointer to the gateway. Declared in this order, they are destroyed in reverse, so the
    // pointer stays good for the notifier's whole life.
    LifecycleHookGrpcService service{channels};
    LifecycleHookServiceGateway gateway{service};
    LifecycleHookNotifier hooks{&gateway};
    waitForTask(hooks.load());
    // The message dereferences the optional error, which is sound because the streamed part is
    // evaluated only when the assertion has failed, that is, when an error is there.
    ASSERT_FALSE(hooks.state().error.has_value()) << hooks.state().error->toStdString();
    EXPECT_EQ(hooks.state().handlers.size(), 2u);
    EXPECT_EQ(hookIds(hooks.state()), std::vector<std::string>{"audit-tools"});
    EXPECT_EQ(hooks.state().audits.size(), 2u);

    llm::LifecycleHookConfigDraft draft;
    draft.set_hook_id("notify-done");
    draft.set_handler_id("host.notify");
    draft.set_enabled(true);
    draft.add_event_kinds(llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED);
    draft.set_timeout_ms(1500);
    draft.set_failure_policy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    // The preview answers the draft with a sealed config that carries a digest. 32 is the length
    // of a raw SHA-256; written as hex it would be 64 characters.
    const llm::LifecycleHookConfigPreview preview = waitForTask(hooks.preview(draft));
    EXPECT_EQ(preview.sealed_config().hook_id(), "notify-done");
    EXPECT_EQ(preview.sealed_config().definition_sha256().size(), 32u);
    EXPECT_TRUE(preview.executable_without_escalation());

    // What is saved is the preview, not the draft, so the digest listed afterwards can be held
    // against the sealed one. The test calls load() only once, before this, so save() itself has
    // to bring the state up to date.
    waitForTask(hooks.save(preview));

    ASSERT_FALSE(hooks.state().error.has_value());
    // The second set of parentheses keeps the comma between the two ids from splitting the macro's
    // arguments.
    EXPECT_EQ(hookIds(hooks.state()), (std::vector<std::string>{"audit-tools", "notify-done"}));
    const auto saved = std::find_if(hooks.state().configs.begin(), hooks.state().configs.end(),
        [](const auto& config) { return config.hook_id() == "notify-done"; });
    // Stops the test before an end iterator is dereferenced below.
    ASSERT_NE(saved, hooks.state().configs.end());
    EXPECT_EQ(saved->definition_sha256(), preview.sealed_config().definition_sha256());
}

TEST_F(DemoAgentTest, EveryPermissionProfileTheConnectorSettingsOfferFindsTheConnectorAccounts)
{
    LlmPermissionProfileOperations profiles{channels};
    LlmConnectorGateway connectors{channels};
    const std::vector<ProfileChoice> choices =
        ConnectorProfileChoices::choices(waitForTask(profiles.listConfiguredPermissionProfiles()));
    // A fatal check, as an empty list would let the loop below pass without having asked about a
    // single profile.
    ASSERT_EQ(choices.size(), 4u) << "the three built-in profiles and the demo host's own";
    for (const ProfileChoice& choice : choices) {
        // The checks in the loop are the same for each profile; the trace adds the profile's key
        // to a failure, which tells them apart.
        SCOPED_TRACE(choice.key.toStdString());
        const llm::ListConnectorCapabilitiesResponse listed = waitForTask(connectors.listCapabilities(choice.reference));
        // Has to be fatal: the next lines index the entries 0 and 1.
        ASSERT_EQ(listed.capabilities_size(), 2);
        EXPECT_EQ(listed.capabilities(0).kind(), llm::AGENT_INTEGRATION_KIND_EMAIL);
        EXPECT_EQ(listed.capabilities(1).state(), llm::CONNECTOR_ACCOUNT_STATE_REAUTHENTICATION_REQUIRED);
        EXPECT_GT(listed.permission_profile_revision(), 0);
    }
}

} // namespace
} // namespace tolvane::test
