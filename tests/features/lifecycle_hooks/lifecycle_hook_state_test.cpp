// The shared hook state against the fake node agent: a load applies all three lists or none, the
// audit listing asks for the first 50 of all hooks, a save sends exactly the sealed configuration
// under a new id each time, and failures end in the state (and, for a save, to the caller).

#include "hooks_fixture.h"

namespace tolvane::test {
namespace {

using Status = grpc::Status;

// Each test drives the notifier and waits for its task to finish before reading the state, so the
// assertions see the end of a load or save and never a moment in the middle.
class LifecycleHookStateTest : public HooksTest {
protected:
    void load() { testing::waitForTask(notifier().load()); }

    // Built afresh on each call with equal content, so a test can pass one copy to save() and
    // compare what arrived with another.
    llm::LifecycleHookConfigPreview sealedPreview()
    {
        llm::LifecycleHookConfigPreview preview;
        *preview.mutable_sealed_config() = config("audit-tools", true, {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED});
        // The digest field holds 32 raw bytes, the length of a SHA-256 value, and not its
        // hexadecimal text.
        preview.mutable_sealed_config()->set_permission_profile_sha256(std::string(32, '\x07'));
        return preview;
    }

    void pushSaved()
    {
        // The reply has to carry the configuration back: a successful reply without one counts as
        // a failed save, as the last test here shows.
        auto saved = ok<llm::SaveLifecycleHookConfigResponse>();
        *saved.mutable_config() = sealedPreview().sealed_config();
        hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(saved));
    }
};

TEST_F(LifecycleHookStateTest, LoadAppliesTheListsAndAsksForTheFirstAuditPageOfAllHooks)
{
    serveLists({handler("host.audit", {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED})},
        {config("a", true, {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED})},
        {audit("i1", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED)}, true);
    load();
    const LifecycleHookState& state = notifier().state();
    EXPECT_FALSE(state.isLoading);
    EXPECT_FALSE(state.error);
    ASSERT_EQ(state.handlers.size(), 1u);
    ASSERT_EQ(state.configs.size(), 1u);
    ASSERT_EQ(state.audits.size(), 1u);
    EXPECT_TRUE(state.hasMoreAudits);
    ASSERT_EQ(hooks.auditRequests().size(), 1u);
    const auto asked = hooks.auditRequests().front();   // a copy: the list is returned by value
    EXPECT_EQ(asked.hook_id(), "");
    EXPECT_EQ(asked.page_size(), 50u);
    EXPECT_EQ(asked.page_offset(), 0u);
}

// One failing listing keeps every previous list, also those whose calls succeeded this time.
TEST_F(LifecycleHookStateTest, AnyFailedListingKeepsThePreviousListsUnderAnError)
{
    serveLists({handler("host.audit", {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED})},
        {config("a", true, {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED})},
        {audit("i1", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED)}, true);
    load();

    serveLists({}, {}, {}, true);
    // Only the configuration listing fails. The handler and audit listings are served empty, so if
    // their results were applied one by one, the sizes of 1 expected below would drop to 0.
    hooks.configs.push(UnaryReply<llm::ListLifecycleHookConfigsResponse>::failure(Status(grpc::StatusCode::UNAVAILABLE, "down")));
    load();
    const LifecycleHookState& state = notifier().state();
    EXPECT_FALSE(state.isLoading);
    ASSERT_TRUE(state.error);
    EXPECT_FALSE(state.error->isEmpty());
    EXPECT_EQ(state.handlers.size(), 1u);
    EXPECT_EQ(state.configs.size(), 1u);
    EXPECT_EQ(state.audits.size(), 1u);
    // This flag does not survive with the lists: although the kept audits came with more to
    // follow, a failed load ends with it false.
    EXPECT_FALSE(state.hasMoreAudits);
}

TEST_F(LifecycleHookStateTest, WithoutAConnectionLoadEndsWithAnErrorAndNoCall)
{
    // The gateway is built on the service and the notifier on the gateway. Declared in this order,
    // they are destroyed in reverse, so none outlives what it uses.
    LifecycleHookGrpcService offline{unconnected};
    LifecycleHookServiceGateway offlineGateway{offline};
    LifecycleHookNotifier hooksOffline(&offlineGateway);
    testing::waitForTask(hooksOffline.load());
    EXPECT_FALSE(hooksOffline.state().isLoading);
    ASSERT_TRUE(hooksOffline.state().error);
    EXPECT_FALSE(hooksOffline.state().error->isEmpty());
    EXPECT_TRUE(server.callsTo("/brivanta.facade.llm.LifecycleHookService/ListLifecycleHookHandlers").empty());
}

TEST_F(LifecycleHookStateTest, SaveSendsTheSealedConfigurationUnchangedUnderANewIdEachTimeAndReloads)
{
    serveLists({}, {config("audit-tools", true, {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED})}, {});
    pushSaved();
    pushSaved();
    // Both saves carry equal content and each uses up one pushed reply, so a difference in their
    // ids can't come from the configuration.
    testing::waitForTask(notifier().save(sealedPreview()));
    testing::waitForTask(notifier().save(sealedPreview()));

    const auto sent = hooks.saveRequests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        // Comparing the serialized bytes covers every set field, the digest included, so a field
        // lost or rewritten on the way shows up.
        EXPECT_EQ(request.sealed_config().SerializeAsString(), sealedPreview().sealed_config().SerializeAsString());
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // test for the prefix.
        EXPECT_EQ(request.request_id().rfind("hook-save-", 0), 0u) << request.request_id();
    }
    EXPECT_NE(sent[0].request_id(), sent[1].request_id());
    // Still one entry after two saves: the list is the one served on reload, not a list that grows
    // with each save.
    EXPECT_EQ(notifier().state().configs.size(), 1u);
    EXPECT_FALSE(notifier().state().isLoading);
}

TEST_F(LifecycleHookStateTest, ASaveWhoseReloadFailsCompletesWithTheReloadError)
{
    serveLists({}, {}, {});
    pushSaved();
    // The save itself succeeds and the first reload call then fails, with an empty message. The
    // error must be set even though the server gave no text for it.
    hooks.handlers.push(UnaryReply<llm::ListLifecycleHookHandlersResponse>::failure(Status(grpc::StatusCode::UNAVAILABLE, "")));
    // Throwing here would tell the caller that the save failed although the server accepted it, so
    // the reload's failure shows only in the state.
    EXPECT_NO_THROW(testing::waitForTask(notifier().save(sealedPreview())));
    EXPECT_TRUE(notifier().state().error);
    EXPECT_FALSE(notifier().state().isLoading);
}

// A reply that says success but carries no configuration did not save anything.
TEST_F(LifecycleHookStateTest, ASaveReplyWithoutItsConfigurationFailsWithoutAReload)
{
    serveLists({}, {}, {});
    hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(ok<llm::SaveLifecycleHookConfigResponse>()));
    EXPECT_ANY_THROW(testing::waitForTask(notifier().save(sealedPreview())));
    EXPECT_TRUE(notifier().state().error);
    EXPECT_FALSE(notifier().state().isLoading);
    // No listing call was made, so the error in the state comes from the save reply and not from a
    // reload.
    EXPECT_TRUE(server.callsTo("/brivanta.facade.llm.LifecycleHookService/ListLifecycleHookConfigs").empty());
}

} // namespace
} // namespace tolvane::test
