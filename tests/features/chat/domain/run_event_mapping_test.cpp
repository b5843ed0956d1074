/*
 * Checks how mapRunEvent turns a protobuf RunEvent into the StreamEvent that the app works with.
 * The tests first settle the phase, which comes from the event's stream phase or else from its
 * type, and then the texts, artifacts, tool calls, failures and other payloads. Two ideas recur: a
 * payload is present when its message is present, even if empty, and a number the app does not
 * know falls back to a fixed value. Many tests keep changing one event and map it again, so the
 * order of their steps matters. The last one sends an event through serialised bytes.
 */
#include "features/chat/domain/run_event_mapping.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

// The phase is taken as an int so that callers can pass numbers without an enumerator, such as 999
// or 4000; the cast carries them into the message unchanged.
llm::RunEvent eventOf(llm::RunEventType type, int streamPhase = llm::STREAM_PHASE_UNSPECIFIED)
{
    llm::RunEvent event;
    event.set_type(type);
    event.set_stream_phase(static_cast<llm::StreamPhase>(streamPhase));
    return event;
}

// streamPhase is an int for the same reason as in eventOf, and it prints as a plain number when a
// row fails.
struct PhaseCase {
    int streamPhase;
    StreamPhase phase;
};

// Every protocol phase the app knows, whatever the type says.
const PhaseCase kStreamPhases[] = {
    {llm::STREAM_PHASE_INIT, StreamPhase::init},
    {llm::STREAM_PHASE_INTENT_ROUTING, StreamPhase::intentRouting},
    {llm::STREAM_PHASE_INTENT_RESULT, StreamPhase::intentResult},
    {llm::STREAM_PHASE_RAG_RETRIEVING, StreamPhase::ragRetrieving},
    {llm::STREAM_PHASE_RAG_DONE, StreamPhase::ragDone},
    {llm::STREAM_PHASE_TOOL_COLLECTING, StreamPhase::toolCollecting},
    {llm::STREAM_PHASE_LLM_STREAMING, StreamPhase::llmStreaming},
    {llm::STREAM_PHASE_LLM_DELTA, StreamPhase::llmDelta},
    {llm::STREAM_PHASE_TOOL_CALLING, StreamPhase::toolCalling},
    {llm::STREAM_PHASE_TOOL_RESULT, StreamPhase::toolResult},
    {llm::STREAM_PHASE_COMPLETED, StreamPhase::completed},
    {llm::STREAM_PHASE_ERROR, StreamPhase::error},
    {llm::STREAM_PHASE_PLANNING, StreamPhase::planning},
    {llm::STREAM_PHASE_PLAN_READY, StreamPhase::planReady},
    {llm::STREAM_PHASE_STEP_START, StreamPhase::stepStart},
    {llm::STREAM_PHASE_STEP_DONE, StreamPhase::stepDone},
    {llm::STREAM_PHASE_REFLECTING, StreamPhase::reflecting},
    {llm::STREAM_PHASE_AWAITING_APPROVAL, StreamPhase::awaitingApproval},
    {llm::STREAM_PHASE_WEB_SEARCHING, StreamPhase::webSearching},
    {llm::STREAM_PHASE_WEB_SEARCH_DONE, StreamPhase::webSearchDone},
    {llm::STREAM_PHASE_FILE_CHANGES_READY, StreamPhase::fileChangesReady},
    {llm::STREAM_PHASE_RAG_SKIPPED, StreamPhase::ragSkipped},
    {llm::STREAM_PHASE_HEARTBEAT, StreamPhase::heartbeat},
    {llm::STREAM_PHASE_SUB_AGENT_DISPATCHING, StreamPhase::subAgentDispatching},
    {llm::STREAM_PHASE_SUB_AGENT_PROGRESS, StreamPhase::subAgentProgress},
    {llm::STREAM_PHASE_SUB_AGENT_COMPLETED, StreamPhase::subAgentCompleted},
    {llm::STREAM_PHASE_SUB_AGENT_SUMMARIZING, StreamPhase::subAgentSummarizing},
    {llm::STREAM_PHASE_AWAITING_USER_INPUT, StreamPhase::awaitingUserInput},
    {llm::STREAM_PHASE_CONTEXT_WINDOW_UPDATED, StreamPhase::contextWindowUpdated},
    {llm::STREAM_PHASE_OPERATIONAL_NOTICE, StreamPhase::operationalNotice},
    {llm::STREAM_PHASE_TOOL_SOURCE_READINESS, StreamPhase::toolSourceReadiness},
};

// Holds no stream phase, because the test runs each row with several phase numbers that must all
// give way to the type.
struct TypeCase {
    llm::RunEventType type;
    StreamPhase phase;
};

// The phase of an event whose own phase is unset (or a number the app does not know).
const TypeCase kTypePhases[] = {
    {llm::RUN_EVENT_TYPE_RUN_COMPLETED, StreamPhase::completed},
    {llm::RUN_EVENT_TYPE_RUN_FAILED, StreamPhase::error},
    {llm::RUN_EVENT_TYPE_RUN_CANCELLED, StreamPhase::cancelled},
    {llm::RUN_EVENT_TYPE_RUN_INTERRUPTED, StreamPhase::interrupted},
    {llm::RUN_EVENT_TYPE_REASONING_DELTA, StreamPhase::llmDelta},
    {llm::RUN_EVENT_TYPE_PLAN_UPDATED, StreamPhase::planReady},
    {llm::RUN_EVENT_TYPE_STEP_UPDATED, StreamPhase::stepStart},
    {llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED, StreamPhase::toolCalling},
    {llm::RUN_EVENT_TYPE_SUB_AGENT_UPDATED, StreamPhase::subAgentProgress},
    {llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED, StreamPhase::awaitingApproval},
    {llm::RUN_EVENT_TYPE_USER_INPUT_REQUESTED, StreamPhase::awaitingUserInput},
    {llm::RUN_EVENT_TYPE_RAG_UPDATED, StreamPhase::ragDone},
    {llm::RUN_EVENT_TYPE_WEB_SEARCH_UPDATED, StreamPhase::webSearchDone},
    {llm::RUN_EVENT_TYPE_FILE_CHANGESET_UPDATED, StreamPhase::fileChangesReady},
    {llm::RUN_EVENT_TYPE_CONTEXT_WINDOW_UPDATED, StreamPhase::contextWindowUpdated},
    {llm::RUN_EVENT_TYPE_OPERATIONAL_NOTICE, StreamPhase::operationalNotice},
    {llm::RUN_EVENT_TYPE_TOOL_SOURCE_READINESS, StreamPhase::toolSourceReadiness},
    {llm::RUN_EVENT_TYPE_RUN_STARTED, StreamPhase::llmDelta},
    {llm::RUN_EVENT_TYPE_MESSAGE_DELTA, StreamPhase::llmDelta},
    {llm::RUN_EVENT_TYPE_UNSPECIFIED, StreamPhase::llmDelta},
};

TEST(RunEventMapping, EveryPhaseComesFromTheStreamPhaseOrTheType)
{
    // Collects each phase that some input produced, so that the final count can show whether a
    // StreamPhase has been left without a way to reach it.
    std::set<StreamPhase> reached;
    for (const auto& c : kStreamPhases) {
        // The own phase wins even over a type that would say otherwise.
        const auto event = mapRunEvent(eventOf(llm::RUN_EVENT_TYPE_RUN_CANCELLED, c.streamPhase));
        // RUN_CANCELLED alone would give cancelled, which is not expected by any row of this
        // table, so a mapper that looked at the type first would fail on each row.
        EXPECT_EQ(event.phase, c.phase) << c.streamPhase;
        reached.insert(event.phase);
    }
    for (const auto& c : kTypePhases) {
        // Besides the unset phase, 999 and 13 have to be ignored in favour of the type. For
        // example, RUN_FAILED with phase 13 must give error, just as it does with no phase at all.
        for (const int unknownOrUnset : {int(llm::STREAM_PHASE_UNSPECIFIED), 999, 13}) {
            const auto event = mapRunEvent(eventOf(c.type, unknownOrUnset));
            EXPECT_EQ(event.phase, c.phase) << c.type << " phase " << unknownOrUnset;
            reached.insert(event.phase);
        }
    }
    // Two phases appear in neither table: the route invalidation, which belongs to one event type,
    // and the interrupted connection, which comes from a StreamEvent factory and not from a
    // protocol event.
    reached.insert(mapRunEvent(eventOf(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED)).phase);
    reached.insert(StreamEvent::connectionInterrupted({}).phase);
    // The first table gives 31 distinct phases, the second adds cancelled and interrupted, and the
    // two lines above add one each, so the count has to be 35. A new phase that raises the
    // constant needs a row here as well.
    EXPECT_EQ(int(reached.size()), kStreamPhaseCount);
}

TEST(RunEventMapping, RouteChangeIsOnlyAnInvalidation)
{
    // This type is the exception to the rule that the event's own phase wins: COMPLETED is set and
    // must still lose. Otherwise a route change could be taken for the end of a run.
    auto routes = eventOf(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED, llm::STREAM_PHASE_COMPLETED);
    routes.set_text_delta("ignored");
    routes.set_message_id("m-1");
    // Text, message id, failure and artifact are all filled in to show that the mapping discards
    // them instead of passing on whatever the event happens to carry.
    routes.mutable_failure()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    routes.add_artifacts()->set_artifact_id("a");
    const auto event = mapRunEvent(routes);
    EXPECT_EQ(event.phase, StreamPhase::routeInvalidation);
    EXPECT_TRUE(event.content.isEmpty());
    EXPECT_TRUE(event.messageId.isEmpty());
    EXPECT_FALSE(event.failure);
    EXPECT_TRUE(event.artifacts.isEmpty());
    EXPECT_EQ(event.snapshotProjection, SnapshotProjection::none);
}

TEST(RunEventMapping, AnEmptyEventHasEmptyTextsAndNoPayloads)
{
    const auto event = mapRunEvent(llm::RunEvent());
    // Goes through pointers to the members so that one check covers the six texts without copying
    // them.
    for (const QString* text : {&event.content, &event.reasoningDelta, &event.finalContent,
             &event.finalReasoning, &event.messageId, &event.providerId})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_FALSE(event.runStarted);
    // No final message means no list at all. A final message without tool calls gives an empty
    // list instead, which a later test checks, so the two states must stay distinct.
    EXPECT_FALSE(event.messageToolCalls);
    EXPECT_TRUE(event.artifacts.isEmpty());
    // The payloads are optionals tested together, so a failure here says that at least one is set
    // but not which.
    EXPECT_FALSE(event.failure || event.intentRouteResult || event.ragResult || event.toolCallInfo
        || event.toolCallDelta || event.usage || event.agentPlan || event.agentStep || event.webSearchResult
        || event.fileChangeset || event.subAgentInfo || event.userQuestion || event.operationalNotice
        || event.toolSourceReadiness || event.cancellation || event.interruption);
}

TEST(RunEventMapping, TextsComeFromTheDeltaElseTheFinalMessage)
{
    // runStarted follows the RUN_STARTED type and not the phase: by the table above such an event
    // gets llmDelta, the same phase as an ordinary message delta.
    auto started = eventOf(llm::RUN_EVENT_TYPE_RUN_STARTED);
    EXPECT_TRUE(mapRunEvent(started).runStarted);

    auto completed = eventOf(llm::RUN_EVENT_TYPE_RUN_COMPLETED);
    completed.set_reasoning_delta("thinking");
    completed.set_message_id("m-1");
    // The final message is filled while text_delta is still unset, so content has to fall back to
    // "answer". The reasoning delta has its own field and must not be mixed with the final
    // reasoning.
    auto* final = completed.mutable_final_message();
    final->set_content("answer");
    final->set_reasoning_content("why");
    final->set_provider_id("p-1");
    // Only the id is set. Such a stored call must read as successful, with an unspecified source.
    final->add_tool_calls()->set_id("t-1");
    auto event = mapRunEvent(completed);
    EXPECT_EQ(event.content, QStringLiteral("answer"));
    EXPECT_EQ(event.finalContent, QStringLiteral("answer"));
    EXPECT_EQ(event.finalReasoning, QStringLiteral("why"));
    EXPECT_EQ(event.providerId, QStringLiteral("p-1"));
    EXPECT_EQ(event.reasoningDelta, QStringLiteral("thinking"));
    EXPECT_EQ(event.messageId, QStringLiteral("m-1"));
    EXPECT_FALSE(event.runStarted);
    // Fatal, because the lines below dereference the optional and take the front of its list.
    ASSERT_TRUE(event.messageToolCalls);
    ASSERT_EQ(event.messageToolCalls->size(), 1);
    // A reference into event's own list. Assigning a new result to event further down ends its
    // validity, so the checks on call have to stay above that assignment.
    const auto& call = event.messageToolCalls->front();
    EXPECT_EQ(call.id, QStringLiteral("t-1"));
    EXPECT_TRUE(call.success);
    EXPECT_EQ(call.source, ToolCallSource::unspecified);

    // Now the delta is set as well: content switches to "delta" while finalContent keeps "answer",
    // so a consumer can still replace streamed text with the complete one.
    completed.set_text_delta("delta");
    event = mapRunEvent(completed);
    EXPECT_EQ(event.content, QStringLiteral("delta"));
    EXPECT_EQ(event.finalContent, QStringLiteral("answer"));

    // A final message without tool calls gives an empty list, not none.
    completed.mutable_final_message()->clear_tool_calls();
    event = mapRunEvent(completed);
    ASSERT_TRUE(event.messageToolCalls);
    EXPECT_TRUE(event.messageToolCalls->isEmpty());
}

TEST(RunEventMapping, OwnArtifactsWinOverTheFinalMessages)
{
    auto event = eventOf(llm::RUN_EVENT_TYPE_RUN_COMPLETED);
    // Only the final message has an artifact at first, so the mapped list has to be taken from
    // there.
    auto* stored = event.mutable_final_message()->add_artifacts();
    stored->set_artifact_id("stored");
    stored->set_storage_kind(llm::ARTIFACT_STORAGE_KIND_WORKSPACE_FILE);
    auto mapped = mapRunEvent(event);
    ASSERT_EQ(mapped.artifacts.size(), 1);
    EXPECT_EQ(mapped.artifacts.front().artifactId, QStringLiteral("stored"));
    EXPECT_EQ(mapped.artifacts.front().storageKind, ArtifactStorageKind::workspaceFile);

    // With one artifact in each place the result still has a single entry, "own": the event's list
    // replaces the final message's list and the two are not merged.
    auto* own = event.add_artifacts();
    own->set_artifact_id("own");
    // The number 7 has no counterpart in the app and must read as unspecified, while the artifact
    // itself is kept with its other fields.
    own->set_storage_kind(static_cast<llm::ArtifactStorageKind>(7));
    own->set_read_page_max_bytes(4096);
    mapped = mapRunEvent(event);
    ASSERT_EQ(mapped.artifacts.size(), 1);
    EXPECT_EQ(mapped.artifacts.front().artifactId, QStringLiteral("own"));
    EXPECT_EQ(mapped.artifacts.front().storageKind, ArtifactStorageKind::unspecified);
    EXPECT_EQ(mapped.artifacts.front().readPageMaxBytes, 4096);
}

// Builds a string argument, so that the nested arguments below can be assigned in one step.
llm::RunToolArgumentValue stringValue(const char* text)
{
    llm::RunToolArgumentValue value;
    value.set_string_value(text);
    return value;
}

TEST(RunEventMapping, ToolCallsCarryTheirTextsAndFallbacks)
{
    auto event = eventOf(llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED);
    auto* info = event.mutable_tool_call_info();
    info->set_id("c-1");
    info->set_name("shell");
    // Here an unknown source becomes unspecified, in contrast to the approval details, which keep
    // the raw number.
    info->set_source(static_cast<llm::ToolCallSource>(9));
    info->set_outcome(llm::TOOL_CALL_OUTCOME_BLOCKED);
    // A failure message with the success code still counts as a failure and has to map to
    // ERROR_CODE_INTERNAL_ERROR.
    info->mutable_failure()->set_code(common::ERROR_CODE_SUCCESS);
    // The four fields cover text, a number, a nested object and a list. They are flattened into
    // one line in the order they were added, with braces around objects and brackets around lists.
    auto* args = info->mutable_arguments();
    auto* path = args->add_fields();
    path->set_name("path");
    *path->mutable_value() = stringValue("a b");
    auto* depth = args->add_fields();
    depth->set_name("depth");
    depth->mutable_value()->set_integer_value(3);
    auto* opts = args->add_fields();
    opts->set_name("opts");
    auto* dry = opts->mutable_value()->mutable_object_value()->add_fields();
    dry->set_name("dry");
    dry->mutable_value()->set_bool_value(true);
    auto* tags = args->add_fields();
    tags->set_name("tags");
    auto* list = tags->mutable_value()->mutable_list_value();
    *list->add_values() = stringValue("x");
    list->add_values()->set_double_value(1.5);

    auto call = mapRunEvent(event).toolCallInfo;
    ASSERT_TRUE(call);
    // Strings are written without quotes, so "a b" appears as path=a b. The text is meant to be
    // read and cannot be split back into fields reliably.
    EXPECT_EQ(call->arguments, QStringLiteral("path=a b, depth=3, opts={dry=true}, tags=[x, 1.5]"));
    // No result has been sent yet, so the text is empty, the size is zero and the terminal part is
    // none.
    EXPECT_TRUE(call->result.isEmpty());
    EXPECT_FALSE(call->resultTruncated);
    EXPECT_EQ(call->resultOriginalBytes, 0);
    EXPECT_FALSE(call->terminal);
    EXPECT_FALSE(call->progress);
    EXPECT_EQ(call->failureCode, common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_EQ(call->source, ToolCallSource::unspecified);
    EXPECT_EQ(call->outcome, ToolCallOutcome::blocked);

    // info still points into event, so the same call now gains a result and is mapped a second
    // time.
    auto* result = info->mutable_result();
    result->set_truncated(true);
    result->set_original_bytes(70000);
    auto* terminal = result->mutable_terminal();
    // Only the error stream has text, so the result is exactly "boom", with no blank line in place
    // of the empty output.
    terminal->mutable_stderr()->set_text("boom");
    terminal->set_process_state(llm::TERMINAL_PROCESS_STATE_EXITED);
    // An unknown isolation mode falls back by itself; the process state, terminal mode and row
    // count next to it must keep their values.
    terminal->set_isolation_mode(static_cast<llm::TerminalIsolationMode>(42));
    terminal->set_terminal_mode(llm::TERMINAL_MODE_PTY);
    terminal->set_terminal_rows(24);
    // The call is made for its side effect: it creates an empty progress message, and being
    // present is enough for the mapped progress to be set.
    info->mutable_progress();
    // After clearing, failureCode must be none again, so the internal error seen before came from
    // the failure message and is not a default.
    info->clear_failure();
    call = mapRunEvent(event).toolCallInfo;
    EXPECT_EQ(call->result, QStringLiteral("boom"));
    EXPECT_TRUE(call->resultTruncated);
    EXPECT_EQ(call->resultOriginalBytes, 70000);
    EXPECT_FALSE(call->failureCode);
    EXPECT_TRUE(call->progress);
    ASSERT_TRUE(call->terminal);
    EXPECT_EQ(call->terminal->processState, TerminalProcessState::exited);
    EXPECT_EQ(call->terminal->isolationMode, TerminalIsolationMode::unspecified);
    EXPECT_EQ(call->terminal->terminalMode, TerminalMode::pty);
    EXPECT_EQ(call->terminal->terminalRows, 24);

    // With both streams filled, the output comes first and the error text follows after a line
    // break, although the error text was set earlier.
    terminal->mutable_stdout()->set_text("out");
    EXPECT_EQ(mapRunEvent(event).toolCallInfo->result, QStringLiteral("out\nboom"));
}

TEST(RunEventMapping, FailuresAreNormalised)
{
    // The inputs are plain ints so that rows can use numbers like 77 or 999999 next to real
    // enumerators; the want fields hold what the mapping must make of them.
    struct Case {
        int code;
        int origin;
        int action;
        bool retryable;
        common::ErrorCode wantCode;
        AgentFailureOrigin wantOrigin;
        AgentRecoveryAction wantAction;
        // Across these rows the retry flag survives only together with retryRun. The second row
        // asks for a retry but recommends checking the network, so its true becomes false; the
        // last row's action 42 first turns into contactSupport and loses the flag the same way.
        bool wantRetryable;
    };
    const Case cases[] = {
        {common::ERROR_CODE_SUCCESS, llm::AGENT_FAILURE_ORIGIN_NETWORK, llm::AGENT_RECOVERY_ACTION_RETRY_RUN, true,
            common::ERROR_CODE_INTERNAL_ERROR, AgentFailureOrigin::network, AgentRecoveryAction::retryRun, true},
        {common::ERROR_CODE_UNSPECIFIED, 0, llm::AGENT_RECOVERY_ACTION_CHECK_NETWORK, true,
            common::ERROR_CODE_INTERNAL_ERROR, AgentFailureOrigin::orchestration, AgentRecoveryAction::checkNetwork,
            false},
        {common::ERROR_CODE_CONNECTION_FAILED, 77, llm::AGENT_RECOVERY_ACTION_RESTART_NODE_AGENT, false,
            common::ERROR_CODE_CONNECTION_FAILED, AgentFailureOrigin::orchestration,
            AgentRecoveryAction::restartNodeAgent, false},
        {999999, llm::AGENT_FAILURE_ORIGIN_CONFIGURATION, llm::AGENT_RECOVERY_ACTION_CONTACT_SUPPORT, true,
            common::ERROR_CODE_INTERNAL_ERROR, AgentFailureOrigin::configuration, AgentRecoveryAction::contactSupport,
            false},
        {common::ERROR_CODE_INTERNAL_ERROR, llm::AGENT_FAILURE_ORIGIN_MODEL_PROVIDER, 0, false,
            common::ERROR_CODE_INTERNAL_ERROR, AgentFailureOrigin::modelProvider, AgentRecoveryAction::contactSupport,
            false},
        {common::ERROR_CODE_INTERNAL_ERROR, llm::AGENT_FAILURE_ORIGIN_TOOL_SOURCE, 42, true,
            common::ERROR_CODE_INTERNAL_ERROR, AgentFailureOrigin::toolSource, AgentRecoveryAction::contactSupport,
            false},
    };
    for (const auto& c : cases) {
        llm::AgentFailure failure;
        // Success, unspecified and the unknown 999999 all become the internal error, while
        // CONNECTION_FAILED passes unchanged.
        failure.set_code(static_cast<common::ErrorCode>(c.code));
        // Both 0 and 77 fall back to orchestration, and for the recovery action both 0 and 42 fall
        // back to contactSupport, so a mapped failure has a usable origin and advice.
        failure.set_origin(static_cast<llm::AgentFailureOrigin>(c.origin));
        failure.set_recovery_action(static_cast<llm::AgentRecoveryAction>(c.action));
        failure.set_retryable_without_changes(c.retryable);
        // The second argument says whether the sender included a failure. With false the result is
        // none whatever the message holds, which is checked after the loop.
        const auto mapped = mapStreamFailure(failure, true);
        ASSERT_TRUE(mapped);
        EXPECT_EQ(*mapped, (AgentFailureInfo{c.wantCode, c.wantOrigin, c.wantAction, c.wantRetryable}))
            << c.code << " " << c.origin << " " << c.action;
    }
    EXPECT_FALSE(mapStreamFailure(llm::AgentFailure(), false));

    common::Error error;
    // The code-only variant follows the same two rules: a present error never reads as success,
    // and an absent one gives nothing.
    error.set_code(common::ERROR_CODE_SUCCESS);
    EXPECT_EQ(mapStreamFailureCode(error, true), common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_FALSE(mapStreamFailureCode(error, false));

    auto failed = eventOf(llm::RUN_EVENT_TYPE_RUN_FAILED);
    // Creates an empty failure on the event. It must map to a default-constructed
    // AgentFailureInfo, so the defaults of that struct and the fallbacks of the mapping have to be
    // changed together.
    failed.mutable_failure();
    EXPECT_EQ(mapRunEvent(failed).failure, (AgentFailureInfo{}));
}

// Unknown numbers inside payloads read as the zero member (or the protocol's UNSPECIFIED name).
TEST(RunEventMapping, PayloadsMapWhenPresentWithFallbacksForUnknownNumbers)
{
    auto event = eventOf(llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    // Only creates the message and leaves it empty; the mapped payload must be set all the same.
    // The user question, the notice and the tool source readiness below are treated alike.
    event.mutable_intent_route_result();
    auto* reference = event.mutable_rag_result()->add_references();
    reference->set_citation_id("1");
    reference->set_score(0.5F);
    reference->mutable_file()->set_file_name("a.pdf");
    // A reference without a file, next to one that has it, shows that file is optional for each
    // reference separately.
    event.mutable_rag_result()->add_references()->set_title("no file");
    event.mutable_tool_call_delta()->set_index(2);
    event.mutable_usage()->set_total_tokens(30);
    event.mutable_agent_step()->set_step_number(4);
    auto* search = event.mutable_web_search_result();
    // The provider is mapped to the protocol's enumerator name as text, so the unknown 99 has to
    // yield the name of the unspecified member, not an empty string or a bare number.
    search->set_provider(static_cast<llm::WebSearchProvider>(99));
    auto* hit = search->add_results();
    hit->set_url("https://example.org");
    auto* changes = event.mutable_file_changeset();
    changes->set_total_files(2);
    // The payload and the event name different runs, so the checks can tell which of the two ids
    // was taken.
    changes->set_run_id("run-of-payload");
    event.set_run_id("run-7");
    changes->add_changes()->set_action(llm::FILE_OVERLAY_CHANGE_ACTION_DELETE);
    // An unknown action stays in the list as unspecified. Dropping it would hide a changed file
    // from the user.
    changes->add_changes()->set_action(static_cast<llm::FileOverlayChangeAction>(42));
    event.mutable_sub_agent_info()->set_agent_id("s-1");
    event.mutable_user_question();
    event.mutable_operational_notice();
    event.mutable_tool_source_readiness();
    event.mutable_cancellation()->set_reason(static_cast<llm::RunCancellationReason>(99));
    event.mutable_interruption()->set_can_regenerate(true);
    event.mutable_agent_plan()->set_objective("goal");

    const auto mapped = mapRunEvent(event);
    EXPECT_TRUE(mapped.intentRouteResult && mapped.userQuestion && mapped.operationalNotice
        && mapped.toolSourceReadiness);
    ASSERT_TRUE(mapped.ragResult);
    ASSERT_EQ(mapped.ragResult->references.size(), 2);
    // 0.5 has an exact binary form, so widening the float does not disturb the comparison; a score
    // like 0.1F would not equal 0.1.
    EXPECT_EQ(mapped.ragResult->references[0].score, 0.5);
    ASSERT_TRUE(mapped.ragResult->references[0].file);
    // The file is handed on as the protobuf message itself, hence the generated file_name()
    // accessor here.
    EXPECT_EQ(mapped.ragResult->references[0].file->file_name(), "a.pdf");
    EXPECT_FALSE(mapped.ragResult->references[1].file);
    EXPECT_EQ(mapped.toolCallDelta->index, 2);
    EXPECT_EQ(mapped.usage->totalTokens, 30);
    EXPECT_EQ(mapped.agentStep->stepNumber, 4);
    EXPECT_EQ(mapped.webSearchResult->provider, QStringLiteral("WEB_SEARCH_PROVIDER_UNSPECIFIED"));
    EXPECT_EQ(mapped.webSearchResult->results.front().url, QStringLiteral("https://example.org"));
    ASSERT_EQ(mapped.fileChangeset->changes.size(), 2);
    EXPECT_EQ(mapped.fileChangeset->changes[0].action, FileChangeAction::remove);
    EXPECT_EQ(mapped.fileChangeset->changes[1].action, FileChangeAction::unspecified);
    // The event's run wins; the payload's own stands in only when the event names none.
    EXPECT_EQ(mapped.fileChangeset->runId, QStringLiteral("run-7"));
    // Changes the event after it was mapped. The earlier result is a separate value, so the checks
    // below can go on using it.
    event.clear_run_id();
    EXPECT_EQ(mapRunEvent(event).fileChangeset->runId, QStringLiteral("run-of-payload"));
    EXPECT_EQ(mapped.subAgentInfo->agentId, QStringLiteral("s-1"));
    EXPECT_EQ(mapped.cancellation->reason, RunCancellationReason::unspecified);
    EXPECT_TRUE(mapped.interruption->canRegenerate);
    EXPECT_EQ(mapped.agentPlan->objective, QStringLiteral("goal"));

    // Known numbers in the same two fields give their own name and reason, which shows that the
    // fallbacks above are not returned for every input.
    search->set_provider(llm::WEB_SEARCH_PROVIDER_TAVILY);
    event.mutable_cancellation()->set_reason(llm::RUN_CANCELLATION_REASON_VOICE_SESSION_ENDED);
    const auto known = mapRunEvent(event);
    EXPECT_EQ(known.webSearchResult->provider, QStringLiteral("WEB_SEARCH_PROVIDER_TAVILY"));
    EXPECT_EQ(known.cancellation->reason, RunCancellationReason::voiceSessionEnded);
}

// A message read from the wire with fields and numbers this app does not know still maps.
TEST(RunEventMapping, WireBytesWithUnknownContentStillMap)
{
    // Phase 4000 has no enumerator. It has to survive serialising and parsing and then give way to
    // the type, which makes the phase cancelled.
    llm::RunEvent original = eventOf(llm::RUN_EVENT_TYPE_RUN_CANCELLED, 4000);
    original.set_text_delta("partial");
    std::string bytes = original.SerializeAsString();
    // Protobuf accepts fields in any order, so extra bytes at the end still form a valid message.
    // The parser must not reject the field, and the mapping must not be disturbed by it.
    bytes += std::string("\xF8\x3F\x01", 3);   // field 1023, varint 1: unknown to the app
    llm::RunEvent parsed;
    // Fatal, because the checks below would otherwise judge a message that was not read
    // completely.
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    const auto event = mapRunEvent(parsed);
    EXPECT_EQ(event.phase, StreamPhase::cancelled);
    EXPECT_EQ(event.content, QStringLiteral("partial"));
}

} // namespace
} // namespace tolvane
