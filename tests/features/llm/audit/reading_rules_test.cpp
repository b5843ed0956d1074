// Readers and builders of the agent facade that the app applies before a call or to a reply:
// approvals offered at a moment, run events, attachment processing, references, native audio,
// project memory, goal status changes, remote devices and kept request ids.

#include "features/llm/data/chat/attachment_processing.h"
#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/goals/goal_requests.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/projects/project_memory_rules.h"
#include "features/llm/data/remote/remote_device_requests.h"
#include "features/llm/data/common/request_id_memo.h"
#include "features/llm/data/runs/run_approval_rules.h"
#include "features/llm/data/runs/run_event_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tolvane {
namespace {

// --- approvals offered at a moment -------------------------------------------------------------

TEST(RunApprovalDecisionsAt, OnlyAPendingApprovalBeforeItsDeadlineIsDecided)
{
    // A pending question created at second 1000 and without automatic resolution, so no deadline
    // applies until the timed copy below adds one.
    llm::RunApproval approval;
    approval.set_type(llm::RUN_APPROVAL_TYPE_USER_INPUT);
    approval.set_status(llm::RUN_APPROVAL_STATUS_PENDING);
    approval.mutable_created_at()->set_seconds(1000);
    const auto created = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    const std::vector<llm::RunApprovalDecision> answerOrCancel
        = {llm::RUN_APPROVAL_DECISION_ANSWER, llm::RUN_APPROVAL_DECISION_CANCEL};

    // Vectors compare in order, so this fixes the sequence of the decisions as well as the set:
    // answer first, then cancel.
    EXPECT_EQ(RunApprovalRules::decisionsAt(approval, {}, created), answerOrCancel);

    auto answered = approval;
    answered.set_status(llm::RUN_APPROVAL_STATUS_ANSWERED);
    EXPECT_TRUE(RunApprovalRules::decisionsAt(answered, {}, created).empty());
    // An approval whose decision is already under way offers nothing either, so it can't be
    // decided twice.
    auto approving = approval;
    approving.set_status(llm::RUN_APPROVAL_STATUS_APPROVING);
    EXPECT_TRUE(RunApprovalRules::decisionsAt(approving, {}, created).empty());

    auto timed = approval;
    timed.mutable_auto_resolution()->set_action(
        llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
    timed.mutable_auto_resolution()->set_timeout_ms(5000);
    // The deadline is the creation time plus the timeout, here 1000 s + 5000 ms. At 4999 ms the
    // question is still open; at exactly 5000 ms it is closed, so the deadline itself no longer
    // counts as in time.
    EXPECT_EQ(RunApprovalRules::decisionsAt(timed, {}, created.addMSecs(4999)), answerOrCancel);
    EXPECT_TRUE(RunApprovalRules::decisionsAt(timed, {}, created.addMSecs(5000)).empty());
}

// --- run events --------------------------------------------------------------------------------

TEST(RunEventReading, AppliesInOrderDropsRepeatsAndRebuildsOnAJump)
{
    // The step depends on the last applied sequence. After 5, a repeat of 5 or an older 2 is
    // dropped, while 7 means that 6 was missed and the state must be rebuilt. The pair around 2^40
    // checks that numbers beyond 32 bits follow the same rule.
    llm::RunEvent event;
    const std::int64_t big = std::int64_t{1} << 40;
    struct Case { std::int64_t last; std::int64_t sequence; RunEventStep step; };
    for (const auto& c : std::vector<Case>{{0, 1, RunEventStep::apply}, {4, 5, RunEventStep::apply},
             {5, 5, RunEventStep::drop}, {5, 2, RunEventStep::drop}, {5, 7, RunEventStep::rebuild},
             {big, big + 1, RunEventStep::apply}}) {
        event.set_sequence(c.sequence);
        EXPECT_EQ(RunEventReading::stepAfter(c.last, event), c.step) << c.last << "->" << c.sequence;
    }
}

TEST(RunEventReading, TextArtifactsAndPhase)
{
    // The event first has only its final message to read from, then also gets a text delta and
    // artifacts of its own. The readers fall back to the message and prefer the event's own values
    // once they exist.
    llm::RunEvent event;
    event.set_type(llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    event.mutable_final_message()->set_content("final");
    event.mutable_final_message()->add_artifacts()->set_artifact_id("from-message");
    EXPECT_EQ(RunEventReading::replyText(event), "final");
    ASSERT_EQ(RunEventReading::artifacts(event).size(), 1u);
    event.set_text_delta("delta");
    event.add_artifacts()->set_artifact_id("own");
    EXPECT_EQ(RunEventReading::replyText(event), "delta");
    // The own artifact replaces the message's artifact at index 0; it isn't appended after it.
    EXPECT_EQ(RunEventReading::artifacts(event).at(0).artifact_id(), "own");
    // No stream phase was set on the event, so this one is derived from its type.
    EXPECT_EQ(RunEventReading::streamPhase(event), llm::STREAM_PHASE_LLM_DELTA);

    // The copy still holds the delta and the final message. Its type alone must keep that text out
    // of the reply and leave it without a phase.
    auto routes = event;
    routes.set_type(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED);
    EXPECT_TRUE(RunEventReading::replyText(routes).isEmpty());
    EXPECT_FALSE(RunEventReading::streamPhase(routes).has_value());

    // The end of a run can't be read from the phase alone: cancelled and interrupted runs end
    // without having one. A heartbeat maps to the same phase as a text delta and ends nothing.
    struct Case { llm::RunEventType type; std::optional<llm::StreamPhase> phase; bool ends; };
    for (const auto& c : std::vector<Case>{
             {llm::RUN_EVENT_TYPE_RUN_COMPLETED, llm::STREAM_PHASE_COMPLETED, true},
             {llm::RUN_EVENT_TYPE_RUN_FAILED, llm::STREAM_PHASE_ERROR, true},
             {llm::RUN_EVENT_TYPE_RUN_CANCELLED, std::nullopt, true},
             {llm::RUN_EVENT_TYPE_RUN_INTERRUPTED, std::nullopt, true},
             {llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED, llm::STREAM_PHASE_TOOL_CALLING, false},
             {llm::RUN_EVENT_TYPE_USER_INPUT_REQUESTED, llm::STREAM_PHASE_AWAITING_USER_INPUT, false},
             {llm::RUN_EVENT_TYPE_HEARTBEAT, llm::STREAM_PHASE_LLM_DELTA, false}}) {
        llm::RunEvent typed;
        typed.set_type(c.type);
        EXPECT_EQ(RunEventReading::streamPhase(typed), c.phase) << c.type;
        EXPECT_EQ(RunEventReading::endsRun(typed), c.ends) << c.type;
    }
    // A phase set on the event counts too: this type does not end a run by itself, but the
    // completed phase it carries does.
    llm::RunEvent ownPhase;
    ownPhase.set_type(llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    ownPhase.set_stream_phase(llm::STREAM_PHASE_COMPLETED);
    EXPECT_TRUE(RunEventReading::endsRun(ownPhase));
}

TEST(RunEventReading, ExecutionRoutesEventsAreCheckedStrictly)
{
    // The accepted baseline: it names the expected run, has a lowercase UUID as its operation id
    // and the lowest accepted receipt revision, 1.
    llm::RunEvent good;
    good.set_run_id("run");
    good.set_type(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED);
    good.mutable_execution_routes_changed()->set_operation_id("0f8fad5b-d9cb-469f-a165-70867728950e");
    good.mutable_execution_routes_changed()->set_receipt_revision(1);
    EXPECT_TRUE(RunEventReading::acceptsExecutionRoutes(good, "run"));

    // Each entry breaks one rule of the baseline: another run, no payload, an uppercase id, an id
    // one character short, revision 0, revision 2^63, which no longer fits a signed 64-bit
    // integer, and a payload under a type it does not belong to.
    const std::vector<std::function<void(llm::RunEvent&)>> broken = {
        [](auto& e) { e.set_run_id("other"); },
        [](auto& e) { e.clear_execution_routes_changed(); },
        [](auto& e) { e.mutable_execution_routes_changed()->set_operation_id("0F8FAD5B-D9CB-469F-A165-70867728950E"); },
        [](auto& e) { e.mutable_execution_routes_changed()->set_operation_id("0f8fad5b-d9cb-469f-a165-70867728950"); },
        [](auto& e) { e.mutable_execution_routes_changed()->set_receipt_revision(0); },
        [](auto& e) { e.mutable_execution_routes_changed()->set_receipt_revision(std::uint64_t{1} << 63); },
        [](auto& e) { e.set_type(llm::RUN_EVENT_TYPE_MESSAGE_DELTA); },
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // A fresh copy for each case, so that one broken field can't hide the effect of the next.
        auto event = good;
        broken[i](event);
        EXPECT_FALSE(RunEventReading::acceptsExecutionRoutes(event, "run")) << "case " << i;
    }
    // Events of other types pass as long as they carry no routes payload. The run id isn't
    // compared for them: this one has none and is still accepted.
    llm::RunEvent plain;
    plain.set_type(llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    EXPECT_TRUE(RunEventReading::acceptsExecutionRoutes(plain, "run"));
}

// --- attachments, references, native audio ----------------------------------------------------

CapabilityRoutingScope currentScope()
{
    // The policy below is built from these same values, so the two match until a test changes one
    // side.
    CapabilityRoutingScope scope;
    scope.profileId = QStringLiteral("profile");
    scope.profileGeneration = 2;
    scope.spaceId = QStringLiteral("space");
    scope.spaceRevision = 3;
    return scope;
}

// A policy that meets all conditions for cloud processing under currentScope(). Its space id and
// its scope both have to agree with that scope; the refused cases below break them one at a time.
llm::ProviderFilePolicy visionPolicy()
{
    llm::ProviderFilePolicy policy;
    policy.set_provider_id("cloud");
    policy.set_provider_revision(7);
    policy.set_space_id("space");
    policy.set_endpoint("https://api.example.test/v1");
    policy.set_supports_vision(true);
    policy.set_provider_config_sha256(std::string(32, 'c'));
    *policy.mutable_scope() = toRoutingScope(currentScope());
    return policy;
}

TEST(AttachmentProcessing, ProviderCloudIsBoundToACurrentVisionPolicyAndLocalClearsIt)
{
    // Images and files take the provider's values, while a folder is left without any processing
    // entry. The page entry on the image is there to see whether it survives the later switch to
    // local.
    std::vector<llm::Attachment> attachments(3);
    attachments[0].set_kind(llm::ATTACHMENT_KIND_IMAGE);
    attachments[0].mutable_processing()->add_pages(2);
    attachments[1].set_kind(llm::ATTACHMENT_KIND_FILE);
    attachments[2].set_kind(llm::ATTACHMENT_KIND_FOLDER);
    AttachmentProcessingChoice::chooseProviderCloud(attachments, visionPolicy(), currentScope());
    const auto& chosen = attachments[0].processing();
    EXPECT_EQ(chosen.mode(), llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
    EXPECT_EQ(chosen.provider_id(), "cloud");
    EXPECT_EQ(chosen.provider_revision(), 7);
    EXPECT_EQ(chosen.space_id(), "space");
    EXPECT_TRUE(chosen.has_scope());
    EXPECT_EQ(attachments[1].processing().provider_id(), "cloud");
    EXPECT_FALSE(attachments[2].has_processing());

    // This makes a copy, so resetting it leaves the attachment that `chosen` refers to as it was.
    auto local = chosen;
    AttachmentProcessingChoice::chooseLocal(local);
    EXPECT_EQ(local.mode(), llm::FILE_PROCESSING_MODE_LOCAL);
    // Everything that ties the attachment to a provider has to go, or a local choice would still
    // name a provider, a space and a scope.
    EXPECT_TRUE(local.provider_id().empty() && local.space_id().empty()
        && local.provider_config_sha256().empty() && !local.has_scope());
    EXPECT_EQ(local.provider_revision(), 0);
    // The page selection describes the attachment and not the provider, so it outlives the switch.
    EXPECT_EQ(local.pages_size(), 1);

    // One condition is broken per case: no vision support, an endpoint that isn't an address, a
    // scope at space revision 4 while the current one is 3, and a space id that differs from the
    // scope's.
    const std::vector<std::function<void(llm::ProviderFilePolicy&)>> refused = {
        [](auto& p) { p.set_supports_vision(false); },
        [](auto& p) { p.set_endpoint("not an address"); },
        [](auto& p) { p.mutable_scope()->set_space_revision(4); },
        [](auto& p) { p.set_space_id("other"); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        auto policy = visionPolicy();
        refused[i](policy);
        std::vector<llm::Attachment> untouched(1);
        EXPECT_THROW(AttachmentProcessingChoice::chooseProviderCloud(untouched, policy, currentScope()),
            LlmRequestError) << "case " << i;
        EXPECT_FALSE(untouched[0].has_processing());
    }
    // Without a current scope there is nothing to bind the policy to, so even a valid one is not
    // offered.
    EXPECT_FALSE(AttachmentProcessingChoice::offersProviderCloud(visionPolicy(), std::nullopt));
}

TEST(AttachmentProcessing, TypedValuesStayUnsigned)
{
    // Positions typed by a user count from 1 and the stored start counts from 0, so 10 becomes 9.
    // Zero and negative input is held at 0; a plain subtraction converted to unsigned would turn
    // it into a huge offset.
    EXPECT_EQ(AttachmentProcessingChoice::textStartFromPosition(1), 0u);
    EXPECT_EQ(AttachmentProcessingChoice::textStartFromPosition(0), 0u);
    EXPECT_EQ(AttachmentProcessingChoice::textStartFromPosition(-5), 0u);
    EXPECT_EQ(AttachmentProcessingChoice::textStartFromPosition(10), 9u);
    EXPECT_EQ(AttachmentProcessingChoice::regionValue(-3), 0u);
    const auto region = AttachmentProcessingChoice::newImageRegion();
    EXPECT_EQ(region.x() + region.y(), 0u);
    EXPECT_EQ(region.width(), 512u);
    EXPECT_EQ(region.height(), 512u);
}

TEST(ChatMessageReading, ReferencesCiteTheSameEvidenceDespiteNamesAndPeers)
{
    // The file name and the provider peers may differ between two references to the same evidence.
    // The local file id, the chunk id and the presence of a file may not.
    llm::Reference a;
    a.set_content("text");
    a.set_document_id("doc");
    a.mutable_file()->mutable_local()->set_file_id("f");
    a.mutable_file()->set_file_name("a.pdf");
    auto b = a;
    b.mutable_file()->set_file_name("b.pdf");
    b.mutable_file()->add_provider_peer_ids("peer");
    EXPECT_TRUE(ChatMessageReading::citeSameEvidence(a, b));
    // Starts from b, which was just found equal to a despite its other name and peer, so the file
    // id alone makes the difference.
    auto otherFile = b;
    otherFile.mutable_file()->mutable_local()->set_file_id("g");
    EXPECT_FALSE(ChatMessageReading::citeSameEvidence(a, otherFile));
    // A file on one side only counts as different, even though content and document id still
    // agree.
    auto withoutFile = a;
    withoutFile.clear_file();
    EXPECT_FALSE(ChatMessageReading::citeSameEvidence(a, withoutFile));
    auto otherChunk = a;
    otherChunk.set_chunk_id("c2");
    EXPECT_FALSE(ChatMessageReading::citeSameEvidence(a, otherChunk));
}

TEST(ChatMessageReading, NativeAudioBreakingItsRulesIsRefused)
{
    // The valid baseline: all three ids are set and the state and the transcript agree, since an
    // available transcript must have text in it.
    llm::NativeAudioMessage audio;
    audio.set_media_session_id("s");
    audio.set_media_session_generation("g");
    audio.set_input_turn_id("t");
    audio.set_transcript_state(llm::NATIVE_AUDIO_TRANSCRIPT_STATE_AVAILABLE);
    audio.set_transcript("hello");
    EXPECT_TRUE(ChatMessageReading::isValidNativeAudio(audio));

    // The first case shows that blank text does not count as a transcript. The second keeps
    // "hello" while the state says pending, which is refused because the text contradicts the
    // state. The last three each remove one required id.
    const std::vector<std::function<void(llm::NativeAudioMessage&)>> broken = {
        [](auto& a) { a.set_transcript("  "); },
        [](auto& a) { a.set_transcript_state(llm::NATIVE_AUDIO_TRANSCRIPT_STATE_PENDING); },
        [](auto& a) { a.set_transcript_state(llm::NATIVE_AUDIO_TRANSCRIPT_STATE_UNSPECIFIED); },
        [](auto& a) { a.clear_media_session_id(); },
        [](auto& a) { a.clear_media_session_generation(); },
        [](auto& a) { a.clear_input_turn_id(); },
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        auto message = audio;
        broken[i](message);
        EXPECT_FALSE(ChatMessageReading::isValidNativeAudio(message)) << "case " << i;
    }
    // The counterpart to the second broken case: pending is valid once the transcript is gone.
    auto pending = audio;
    pending.set_transcript_state(llm::NATIVE_AUDIO_TRANSCRIPT_STATE_PENDING);
    pending.clear_transcript();
    EXPECT_TRUE(ChatMessageReading::isValidNativeAudio(pending));
}

// --- project memory ----------------------------------------------------------------------------

llm::ProjectMemoryItem activeItem()
{
    // The update time 42 and the active status matter beyond validity: the correction test expects
    // to find both again in the request as expected values.
    llm::ProjectMemoryItem item;
    item.set_item_id("m1");
    item.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    item.set_status(llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    item.set_updated_at(42);
    item.set_target_text("target");
    return item;
}

TEST(ProjectMemoryRules, ItemsAndExpiry)
{
    EXPECT_TRUE(ProjectMemoryRules::isValidItem(activeItem()));
    // A revoked item has to account for its revocation with a time and a reason, and here, where
    // the reason is a correction, with the item that replaced it.
    auto revoked = activeItem();
    revoked.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    revoked.set_revoked_at(5);
    revoked.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED);
    revoked.set_superseded_by_item_id("m2");
    EXPECT_TRUE(ProjectMemoryRules::isValidItem(revoked));

    const std::vector<std::function<void(llm::ProjectMemoryItem&)>> broken = {
        [](auto& i) { i.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_UNSPECIFIED); },
        [](auto& i) { i.set_status(llm::WORKSPACE_MEMORY_STATUS_UNSPECIFIED); },
        [](auto& i) { i.set_revoked_at(0); },
        [](auto& i) { i.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_UNSPECIFIED); },
        [](auto& i) { i.clear_superseded_by_item_id(); },
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // Copied from the revoked item and not the active one, because the last three cases break
        // fields that belong to a revocation.
        auto item = revoked;
        broken[i](item);
        EXPECT_FALSE(ProjectMemoryRules::isValidItem(item)) << "case " << i;
    }

    auto expiring = activeItem();
    // An item without an expiry time does not expire, however late the moment asked about.
    EXPECT_FALSE(ProjectMemoryRules::isExpired(expiring, 1'000'000));
    expiring.set_expires_at(100);
    // The expiry time is itself expired: with 100 set, the item is still good at 99 and no longer
    // at 100.
    EXPECT_FALSE(ProjectMemoryRules::isExpired(expiring, 99));
    EXPECT_TRUE(ProjectMemoryRules::isExpired(expiring, 100));
}

TEST(ProjectMemoryRules, CorrectionsAndRevocationsOfActiveItemsOnly)
{
    // The typed text is trimmed, and the target text is carried over from the item since the
    // caller passes none. The item's update time and status go along as expected values, so the
    // request states which version of the item it was made from.
    const auto request = ProjectMemoryRules::correction("p", activeItem(), QStringLiteral("  new text "));
    EXPECT_EQ(request.corrected_text(), "new text");
    EXPECT_EQ(request.corrected_target_text(), "target");
    EXPECT_EQ(request.expected_updated_at(), 42);
    EXPECT_EQ(request.expected_status(), llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    EXPECT_FALSE(request.request_id().empty());
    // The request is addressed by project, so the workspace id stays empty.
    EXPECT_TRUE(request.workspace_id().empty());
    // The limit is 4096 characters: this length is accepted and 4097 is refused. Text that is
    // blank after trimming is refused as well.
    EXPECT_NO_THROW(ProjectMemoryRules::correction("p", activeItem(), QString(4096, 'x')));
    EXPECT_THROW(ProjectMemoryRules::correction("p", activeItem(), QString(4097, 'x')), LlmRequestError);
    EXPECT_THROW(ProjectMemoryRules::correction("p", activeItem(), QStringLiteral("   ")), LlmRequestError);

    // An item that is already revoked is turned down locally with an exception, so no request is
    // built for it.
    auto revoked = activeItem();
    revoked.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    EXPECT_THROW(ProjectMemoryRules::revocation("p", revoked,
        llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST), LlmRequestError);
    EXPECT_EQ(ProjectMemoryRules::revocation("p", activeItem(),
        llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST).expected_status(),
        llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
}

TEST(ProjectMemoryRules, ImportFilesAndPlans)
{
    llm::ProjectMemoryImportBundle bundle;
    // An entry that carries a kind and no text is enough for the bundle to be accepted here.
    bundle.add_memories()->set_kind(llm::EXTERNAL_PROJECT_MEMORY_KIND_FACT);
    const std::string bytes = bundle.SerializeAsString();
    EXPECT_EQ(ProjectMemoryRules::importBundle(QByteArray::fromStdString(bytes)).memories_size(), 1);
    EXPECT_THROW(ProjectMemoryRules::importBundle({}), LlmRequestError);
    // One byte more than 512 KiB, which is 524288 bytes.
    EXPECT_THROW(ProjectMemoryRules::importBundle(QByteArray(524289, '\0')), LlmRequestError);
    // Each of these bytes has its continuation bit set, so the first protobuf tag never ends and
    // parsing fails.
    EXPECT_THROW(ProjectMemoryRules::importBundle(QByteArray("\xff\xff\xff")), LlmRequestError);
    // These bytes parse without trouble. The refusal comes from the check on the entries, as a
    // memory without a kind can't be imported.
    llm::ProjectMemoryImportBundle kindless;
    kindless.add_memories()->set_label("x");
    EXPECT_THROW(ProjectMemoryRules::importBundle(QByteArray::fromStdString(kindless.SerializeAsString())),
        LlmRequestError);

    // A plan passes only if its result stays a candidate from an external resource, needs explicit
    // confirmation and has a limited lifetime. 365 days is the longest lifetime accepted.
    llm::ProjectMemoryImportPlan plan;
    plan.set_plan_sha256("abc");
    plan.set_resulting_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    plan.set_resulting_origin(llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE);
    plan.set_requires_explicit_confirmation(true);
    plan.set_candidate_ttl_days(365);
    EXPECT_TRUE(ProjectMemoryRules::isSafeImportPlan(plan));
    // Every case changes one field and is enough to refuse the plan. The last two sit just outside
    // the lifetime range, at 0 and 366 days.
    const std::vector<std::function<void(llm::ProjectMemoryImportPlan&)>> unsafe = {
        [](auto& p) { p.set_resulting_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED); },
        [](auto& p) { p.set_resulting_origin(llm::WorkspaceMemoryOrigin{}); },
        [](auto& p) { p.set_requires_explicit_confirmation(false); },
        [](auto& p) { p.set_candidate_ttl_days(0); },
        [](auto& p) { p.set_candidate_ttl_days(366); },
    };
    for (std::size_t i = 0; i < unsafe.size(); ++i) {
        auto changed = plan;
        unsafe[i](changed);
        EXPECT_FALSE(ProjectMemoryRules::isSafeImportPlan(changed)) << "case " << i;
    }
    EXPECT_TRUE(ProjectMemoryRules::matchesPreviewedPlan(plan, plan));
    // Only the digest differs, by one letter, and that already means the plan is no longer the one
    // the user was shown.
    auto drifted = plan;
    drifted.set_plan_sha256("abd");
    EXPECT_FALSE(ProjectMemoryRules::matchesPreviewedPlan(drifted, plan));

    llm::ProjectMemoryIndexRebuildReport report;
    // This digest is hexadecimal text, so a SHA-256 value takes 64 characters, unlike the raw
    // 32-byte digests used elsewhere in these tests.
    report.set_content_sha256(std::string(64, 'a'));
    EXPECT_TRUE(ProjectMemoryRules::isValidRebuildReport(report));
    report.set_content_sha256(std::string(63, 'a'));
    EXPECT_FALSE(ProjectMemoryRules::isValidRebuildReport(report));
}

// --- goals -------------------------------------------------------------------------------------

TEST(GoalRequests, StatusChangesAndCompletion)
{
    llm::Goal goal;
    goal.set_goal_id("g");
    goal.set_version(4);
    // The goal's version travels as the expected version, which ties the change to the state of
    // the goal it was made from.
    EXPECT_EQ(GoalRequests::setStatus(goal, llm::GOAL_STATUS_PAUSED).expected_version(), 4);
    EXPECT_FALSE(GoalRequests::setStatus(goal, llm::GOAL_STATUS_PAUSED).has_outcome());
    // Completion needs an outcome, which setStatus() does not build, so it is refused here and has
    // to go through complete().
    EXPECT_THROW(GoalRequests::setStatus(goal, llm::GOAL_STATUS_COMPLETED), LlmRequestError);
    // Two equal changes are two requests: each call makes its own id, unlike the device
    // revocations below, which repeat theirs.
    EXPECT_NE(GoalRequests::setStatus(goal, llm::GOAL_STATUS_ACTIVE).request_id(),
        GoalRequests::setStatus(goal, llm::GOAL_STATUS_ACTIVE).request_id());

    // A goal without criteria can be completed with a summary alone, which is trimmed.
    const auto bare = GoalRequests::complete(goal, QStringLiteral(" done "));
    EXPECT_EQ(bare.status(), llm::GOAL_STATUS_COMPLETED);
    EXPECT_TRUE(bare.outcome().verified());
    EXPECT_EQ(bare.outcome().summary(), "done");
    EXPECT_EQ(bare.outcome().criteria_size(), 0);

    // Two criteria that the system should verify: c1 gets a satisfied evaluation in the progress,
    // while c2 gets none and depends on the user's note.
    auto* system = goal.add_completion_criteria();
    system->set_criterion_id("c1");
    system->set_description(" tests pass ");
    system->set_verification(llm::GOAL_CRITERION_VERIFICATION_SYSTEM);
    auto* unevaluated = goal.add_completion_criteria();
    unevaluated->set_criterion_id("c2");
    unevaluated->set_verification(llm::GOAL_CRITERION_VERIFICATION_SYSTEM);
    auto* evaluation = goal.mutable_progress()->add_criteria();
    evaluation->set_criterion_id("c1");
    evaluation->set_status(llm::GOAL_CRITERION_STATUS_SATISFIED);
    evaluation->add_run_ids("run");
    // An evaluation without a criterion id matches neither c1 nor c2, so its failed status must
    // not affect the completion.
    goal.mutable_progress()->add_criteria()->set_status(llm::GOAL_CRITERION_STATUS_FAILED);

    // The notes are keyed by criterion id. c1 is reported from its evaluation, run ids included.
    // c2 has only the note, so it is reported as verified by the user although the goal asked for
    // the system.
    const auto completed = GoalRequests::complete(goal, {}, {{"c2", QStringLiteral(" checked ")}});
    ASSERT_EQ(completed.outcome().criteria_size(), 2);
    const auto& first = completed.outcome().criteria(0);
    EXPECT_EQ(first.description(), "tests pass");
    EXPECT_EQ(first.status(), llm::GOAL_CRITERION_STATUS_SATISFIED);
    EXPECT_EQ(first.verification(), llm::GOAL_CRITERION_VERIFICATION_SYSTEM);
    EXPECT_EQ(first.run_ids_size(), 1);
    const auto& second = completed.outcome().criteria(1);
    EXPECT_EQ(second.verification(), llm::GOAL_CRITERION_VERIFICATION_USER);
    EXPECT_EQ(second.evidence_summary(), "checked");

    // While the goal has no outcome, the lines take their evaluations from the progress, which
    // knows c1 and not c2.
    const auto lines = GoalRequests::criteriaShown(goal);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].evaluation.has_value());
    EXPECT_FALSE(lines[1].evaluation.has_value());
    // Once the outcome lists criteria, it replaces the progress as the source. It names c2 only,
    // so c2 gains an evaluation and c1 loses the one it had, although the progress still holds it.
    goal.mutable_outcome()->add_criteria()->set_criterion_id("c2");
    EXPECT_TRUE(GoalRequests::criteriaShown(goal)[1].evaluation.has_value());
    EXPECT_FALSE(GoalRequests::criteriaShown(goal)[0].evaluation.has_value());
}

// --- remote devices and kept request ids -------------------------------------------------------

TEST(RemoteDeviceRequests, RevocationsRepeatTheirIdAndForgetTheFirstDeviceBeyondTheBound)
{
    RemoteDeviceRequests devices;
    EXPECT_TRUE(RemoteDeviceRequests::list().include_revoked());
    // Repeating a revocation for the same device gives the same request id, so a retry can be
    // recognised as the same request.
    const std::string first = devices.revoke("d0").request_id();
    EXPECT_EQ(devices.revoke("d0").request_id(), first);
    EXPECT_THROW(devices.revoke("  "), LlmRequestError);
    // Together with d0 this fills the memory to exactly 1024 devices, so nothing has been dropped
    // yet.
    for (int i = 1; i < 1024; ++i)
        devices.revoke("d" + std::to_string(i));
    EXPECT_EQ(devices.revoke("d0").request_id(), first);
    // Device 1025 pushes out d0, although d0 was asked for just before. Age counts from the first
    // request, and later use does not renew it.
    devices.revoke("d1024");
    EXPECT_EQ(devices.rememberedDevices(), 1024u);
    // Forgotten devices get a new id. This call also remembers d0 again and so pushes out another
    // device, which is why the size is checked before it.
    EXPECT_NE(devices.revoke("d0").request_id(), first);

    llm::RemoteDevice device;
    device.set_device_id("dev");
    // The label falls back to the device id until the descriptor offers a display label, which is
    // then trimmed.
    EXPECT_EQ(RemoteDeviceRequests::label(device), "dev");
    device.mutable_device_descriptor()->set_display_label("  Phone ");
    EXPECT_EQ(RemoteDeviceRequests::label(device), "Phone");
    EXPECT_TRUE(RemoteDeviceRequests::canRevoke(device));
    device.set_state(llm::REMOTE_DEVICE_STATE_REVOKED);
    EXPECT_FALSE(RemoteDeviceRequests::canRevoke(device));
}

TEST(RequestIdMemo, KeepsAnIdUntilForgotten)
{
    // Room for two ids, the smallest bound at which one entry can be dropped while another has to
    // stay.
    RequestIdMemo<std::string> ids(2);
    const std::string a = ids.idFor("a");
    EXPECT_EQ(ids.idFor("a"), a);
    ids.forget("a");
    // This call also stores "a" again under its new id. That makes it the oldest entry, ahead of
    // "b", when "c" arrives.
    EXPECT_NE(ids.idFor("a"), a);
    ids.idFor("b");
    const std::string b = ids.idFor("b");
    ids.idFor("c");   // the bound drops "a", met first
    EXPECT_EQ(ids.size(), 2u);
    // Asked after the drop: an unchanged id shows that "b" was kept and not made anew.
    EXPECT_EQ(ids.idFor("b"), b);
}

} // namespace
} // namespace tolvane
