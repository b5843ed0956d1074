// Lifecycle hooks: the draft sent for preview, the sealed save and the settings' calls.

#include "features/llm/data/hooks/lifecycle_hook_requests.h"
#include "features/llm/data/common/llm_request_error.h"

#include "tests/features/llm/runs/runs_service_fixture.h"

#include "testing/coro/wait_for_task.h"

namespace tolvane {
namespace {

using testing::waitForTask;
using Kind = llm::LifecycleHookEventKind;

// Checks the lifecycle hook settings in two layers. The first tests call the static request
// builders directly, so they need no server and compare the built messages field by field. The
// later ones run the hook service on the runs fixture, where replies are scripted per call before
// the service is awaited and the recorded requests are read afterwards. Both layers draw on the
// two handlers made here: the builders pick defaults from them and reject choices against them,
// and the scripted handler reply carries the same pair.
std::vector<llm::LifecycleHookHandlerDescriptor> handlers()
{
    // The order matters: a draft that names no handler is expected to take the first one, and the
    // first event kind of that handler. Moving notify ahead of audit, or swapping the two kinds of
    // audit, breaks the defaults test.
    llm::LifecycleHookHandlerDescriptor audit;
    audit.set_handler_id("audit");
    audit.add_supported_event_kinds(llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE);
    audit.add_supported_event_kinds(llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED);
    llm::LifecycleHookHandlerDescriptor notify;
    notify.set_handler_id("notify");
    notify.add_supported_event_kinds(llm::LIFECYCLE_HOOK_EVENT_KIND_SESSION_STARTED);
    return {audit, notify};
}

TEST(LifecycleHookRequests, DraftsTakeTheEditorDefaults)
{
    // The hook id is padded to show that it is trimmed. The draft is copied out, because the
    // request that owns it is gone at the end of the statement.
    const auto draft = LifecycleHookRequests::previewRequest({.hookId = QStringLiteral("  h1 ")}, handlers()).draft();
    EXPECT_EQ(draft.hook_id(), "h1");
    EXPECT_EQ(draft.handler_id(), "audit");
    EXPECT_TRUE(draft.enabled());
    // Stops the test here on an empty list, since the next line reads element 0.
    ASSERT_EQ(draft.event_kinds_size(), 1);
    EXPECT_EQ(draft.event_kinds(0), llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE);
    EXPECT_EQ(draft.timeout_ms(), 1000u);
    EXPECT_EQ(draft.failure_policy(), llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    EXPECT_EQ(draft.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    // An unset number reads as 0 in protobuf, so this holds whether the builder writes 0 or leaves
    // the field alone.
    EXPECT_EQ(draft.expected_revision(), 0u);
}

// A failure policy that does not fit the event is replaced, not refused: FAIL_RUN stays for
// TOOL_BEFORE_EXECUTE and goes out as CONTINUE for RUN_COMPLETED.
TEST(LifecycleHookRequests, FailRunOnlyBeforeAToolExecutes)
{
    const struct {
        Kind kind;
        llm::LifecycleHookFailurePolicy sent;
    } cases[] = {
        {llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE, llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN},
        {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED, llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE},
    };
    for (const auto& c : cases) {
        // No handler is named, so audit is taken. It supports both kinds, which leaves the event
        // as the only difference between the two cases.
        LifecycleHookChoices choices{.hookId = QStringLiteral("h"), .eventKind = c.kind,
            .failurePolicy = llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN};
        EXPECT_EQ(LifecycleHookRequests::previewRequest(choices, handlers()).draft().failure_policy(), c.sent)
            << c.kind;
    }
}

TEST(LifecycleHookRequests, RefusesChoicesTheEditorNeverOffers)
{
    // Each case spoils one choice and leaves the others valid or at their defaults, so a throw can
    // be traced to that choice. RUN_COMPLETED, for example, is a kind audit supports, but notify
    // lists only SESSION_STARTED.
    const struct {
        const char* name;
        LifecycleHookChoices choices;
    } cases[] = {
        {"blank id", {.hookId = QStringLiteral("   ")}},
        {"unknown handler", {.hookId = QStringLiteral("h"), .handlerId = "nope"}},
        {"event of another handler",
            {.hookId = QStringLiteral("h"), .handlerId = "notify", .eventKind = llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED}},
        {"timeout not offered", {.hookId = QStringLiteral("h"), .timeoutMs = 2000}},
        {"configured profile",
            {.hookId = QStringLiteral("h"), .permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(LifecycleHookRequests::previewRequest(c.choices, handlers()), LlmRequestError) << c.name;
    // With no handlers there is nothing to take as the default, so even a good hook id is refused.
    EXPECT_THROW(LifecycleHookRequests::previewRequest({.hookId = QStringLiteral("h")}, {}), LlmRequestError);
}

TEST(LifecycleHookRequests, SavesTheSealedConfigurationUnderATimeId)
{
    llm::LifecycleHookConfigPreview preview;
    preview.mutable_sealed_config()->set_hook_id("h1");
    // A SHA-256 digest is held as its 32 raw bytes, not as 64 hex digits.
    preview.mutable_sealed_config()->set_definition_sha256(std::string(32, 'd'));
    // A fixed time makes the start of the request id predictable.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(4102444800123, Qt::UTC);

    const auto first = LifecycleHookRequests::saveRequest(preview, now);
    const auto second = LifecycleHookRequests::saveRequest(preview, now);
    // Comparing the serialized bytes covers the whole sealed configuration, including fields this
    // test does not name.
    EXPECT_EQ(first.sealed_config().SerializeAsString(), preview.sealed_config().SerializeAsString());
    // The id is the prefix plus 16 characters. The first 11 must be the leading digits of
    // 4102444800123; the last five are left open, because two ids built for the same time have to
    // differ somewhere.
    EXPECT_TRUE(first.request_id().starts_with("hook-save-41024448001"));
    EXPECT_EQ(first.request_id().size(), std::string("hook-save-").size() + 16);
    EXPECT_NE(first.request_id(), second.request_id());
    // A preview without a sealed configuration has nothing to save, so the builder throws and no
    // request comes out.
    EXPECT_THROW(LifecycleHookRequests::saveRequest({}, now), LlmRequestError);

    EXPECT_FALSE(LifecycleHookRequests::configsRequest().enabled_only());
    const auto audits = LifecycleHookRequests::firstAuditsRequest();
    EXPECT_EQ(audits.page_size(), 50u);
    EXPECT_EQ(audits.page_offset(), 0u);
    EXPECT_TRUE(audits.hook_id().empty());
}

llm::ListLifecycleHookHandlersResponse handlerReply()
{
    llm::ListLifecycleHookHandlersResponse reply;
    reply.set_success(true);
    for (const auto& handler : handlers())
        *reply.add_handlers() = handler;
    return reply;
}

// The flag passed here surfaces as earlierAuditsExist in the loaded overview, which lets a test
// tell one load from the next.
llm::ListLifecycleHookAuditsResponse auditReply(bool more)
{
    llm::ListLifecycleHookAuditsResponse reply;
    reply.set_success(true);
    reply.add_records()->mutable_config()->set_hook_id("h1");
    reply.set_has_more(more);
    return reply;
}

// Walks the whole settings path: load, preview a draft, save what the preview sealed, then load
// again.
TEST_F(RunsServiceTest, HookSettingsLoadPreviewAndSaveThenReload)
{
    llm::ListLifecycleHookConfigsResponse configs;
    configs.set_success(true);
    configs.add_configs()->set_hook_id("h1");
    // Handlers and configurations are asked for by the first load and again by the reload, so they
    // get a standing reply. The audits are queued instead, because the two loads must see
    // different answers.
    hooks.handlers.setFallback(UnaryReply<llm::ListLifecycleHookHandlersResponse>::success(handlerReply()));
    hooks.configs.setFallback(UnaryReply<llm::ListLifecycleHookConfigsResponse>::success(configs));
    hooks.audits.push(UnaryReply<llm::ListLifecycleHookAuditsResponse>::success(auditReply(true)));
    hooks.audits.push(UnaryReply<llm::ListLifecycleHookAuditsResponse>::success(auditReply(false)));

    const auto overview = waitForTask(hookService.loadLifecycleHooks());
    EXPECT_EQ(overview.handlers.size(), 2u);
    EXPECT_EQ(overview.configs.size(), 1u);
    EXPECT_EQ(overview.audits.size(), 1u);
    EXPECT_TRUE(overview.earlierAuditsExist);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(hooks.auditRequests().size(), 1u);
    EXPECT_EQ(hooks.auditRequests()[0].page_size(), 50u);

    llm::PreviewLifecycleHookConfigResponse preview;
    preview.set_success(true);
    preview.mutable_preview()->mutable_sealed_config()->set_hook_id("h2");
    preview.mutable_preview()->set_executable_without_escalation(true);
    hooks.preview.push(UnaryReply<llm::PreviewLifecycleHookConfigResponse>::success(preview));
    // The draft is built from the handlers the service returned, so the loaded list also has to be
    // good enough to supply the defaults.
    const auto previewed = waitForTask(hookService.previewLifecycleHook(
        LifecycleHookRequests::previewRequest({.hookId = QStringLiteral("h2")}, overview.handlers)));
    EXPECT_TRUE(previewed.executable_without_escalation());

    llm::SaveLifecycleHookConfigResponse saved;
    saved.set_success(true);
    *saved.mutable_config() = previewed.sealed_config();
    hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(saved));
    // The save request is made from the preview reply, since only that holds the sealed
    // configuration.
    const auto reloaded = waitForTask(hookService.saveAndReload(
        LifecycleHookRequests::saveRequest(previewed, QDateTime::currentDateTimeUtc())));
    // The first load gave true, so false proves that this overview comes from the second audit
    // reply and is not the earlier one handed back.
    EXPECT_FALSE(reloaded.earlierAuditsExist);
    ASSERT_EQ(hooks.saveRequests().size(), 1u);
    EXPECT_EQ(hooks.saveRequests()[0].sealed_config().hook_id(), "h2");
    // One call from the first load and one from the reload after the save.
    EXPECT_EQ(server.callsTo("/brivanta.facade.llm.LifecycleHookService/ListLifecycleHookHandlers").size(), 2u);
}

// A reply can fail in three ways here: success without the expected record, a refusal with an
// error code, and a failed gRPC call. The first two surface as CommonPublicFailure, the last as
// GrpcPublicFailure.
TEST_F(RunsServiceTest, HookRepliesWithoutTheirResultFail)
{
    llm::PreviewLifecycleHookConfigResponse noPreview;
    noPreview.set_success(true);
    hooks.preview.push(UnaryReply<llm::PreviewLifecycleHookConfigResponse>::success(noPreview));
    llm::SaveLifecycleHookConfigResponse noConfig;
    noConfig.set_success(true);
    // The two save replies are used in the order they are queued: the first save below meets the
    // missing configuration, the second the conflict.
    hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(noConfig));
    hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(
        refused<llm::SaveLifecycleHookConfigResponse>(brivanta::client::common::ERROR_CODE_CONFLICT)));
    hooks.handlers.push(UnaryReply<llm::ListLifecycleHookHandlersResponse>::failure(unavailable()));

    EXPECT_THROW(waitForTask(hookService.previewLifecycleHook({})), CommonPublicFailure);
    EXPECT_THROW(waitForTask(hookService.saveLifecycleHook({})), CommonPublicFailure);
    // Caught by hand because the kind of the failure is checked as well as its type. FAIL leaves
    // the test at once if nothing is thrown.
    try {
        waitForTask(hookService.saveLifecycleHook({}));
        FAIL() << "a refused save was accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::conflict);
    }
    EXPECT_THROW(waitForTask(hookService.loadLifecycleHooks()), GrpcPublicFailure);
}

} // namespace
} // namespace tolvane
