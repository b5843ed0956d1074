// The run requests the app refuses to send, and the replies it refuses to follow.

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_input_context.h"
#include "features/llm/data/runs/run_start_requests.h"
#include "features/llm/data/skills/skill_secrets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvane {
namespace {

struct VoiceCase {
    const char* name;
    VoiceTurn turn;
    bool accepted;
};

// 64 characters of three bytes each: the limits count characters.
const std::string kWideGeneration = [] {
    // 64 characters come to 192 bytes in UTF-8, so a limit that counted bytes would refuse this
    // text.
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "代";
    return text;
}();

// The session and turn ids may have 128 characters and the generation 64. Each refused row breaks
// one rule in one field. The table copies kWideGeneration, so it has to be defined after it:
// globals of one file are initialised in order.
const VoiceCase kVoiceCases[] = {
    {"valid", {"session", "g1", "turn"}, true},
    {"limits exactly", {std::string(128, 's'), std::string(64, 'g'), std::string(128, 't')}, true},
    {"limits in characters, not bytes", {"session", kWideGeneration, "turn"}, true},
    {"generation of 65", {"session", std::string(65, 'g'), "turn"}, false},
    {"session id of 129", {std::string(129, 's'), "g", "turn"}, false},
    {"leading space", {" session", "g", "turn"}, false},
    {"trailing newline", {"session", "g", "turn\n"}, false},
    {"empty turn", {"session", "g", ""}, false},
};

class VoiceBinding : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceBinding, IsCheckedBeforeAnyCall)
{
    const auto& c = GetParam();
    if (c.accepted) {
        // The caller gives only the turn. Origin and output policy are fixed by the shape of a
        // spoken context.
        const auto context = RunInputContexts::spoken(c.turn);
        EXPECT_EQ(context.origin(), llm::RUN_INPUT_ORIGIN_VOICE);
        EXPECT_EQ(context.output_policy(), llm::RUN_OUTPUT_POLICY_AUTO_TTS);
        EXPECT_EQ(context.voice().input_turn_id(), c.turn.inputTurnId);
    } else {
        EXPECT_THROW(RunInputContexts::spoken(c.turn), LlmRequestError);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceBinding, ::testing::ValuesIn(kVoiceCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RunInputContext, OnlyTheTwoShapesAreSent)
{
    EXPECT_NO_THROW(RunInputContexts::validate(RunInputContexts::typed()));

    auto typedWithSession = RunInputContexts::typed();
    // Touching the voice part makes it present, and a typed context must not carry one.
    typedWithSession.mutable_voice()->set_media_session_id("s");
    EXPECT_THROW(RunInputContexts::validate(typedWithSession), LlmRequestError);

    llm::RunInputContext nativeAudio;
    nativeAudio.set_origin(llm::RUN_INPUT_ORIGIN_NATIVE_AUDIO);
    // The call is made for its effect: a mutable accessor marks the part as set. The context is
    // then well formed for its origin and is refused all the same.
    nativeAudio.mutable_native_audio();
    EXPECT_THROW(RunInputContexts::validate(nativeAudio), LlmRequestError);

    // A default context has no origin, so forgetting to choose a shape is caught here.
    EXPECT_THROW(RunInputContexts::validate(llm::RunInputContext()), LlmRequestError);
}

TEST(RunStartRequests, StartCarriesTheGoalOnlyWhenSelected)
{
    const auto plain = RunStartRequests::startRun({}, "req", RunInputContexts::typed());
    // An unset string field reads as empty, so this stands for a start without a goal.
    EXPECT_EQ(plain.goal_id(), "");
    EXPECT_TRUE(plain.has_input_context());

    const auto withGoal = RunStartRequests::startRun({}, "req", RunInputContexts::typed(),
        GoalSelection{"goal-1", 7});
    EXPECT_EQ(withGoal.goal_id(), "goal-1");
    EXPECT_EQ(withGoal.expected_goal_version(), 7);

    EXPECT_THROW(RunStartRequests::startRun({}, "  ", RunInputContexts::typed()), LlmRequestError);
}

TEST(RunStartRequests, RegenerationChecksTrimmedIdsAndSendsThemUntrimmed)
{
    // Trimming serves only the check for blank ids. The id itself goes out with its spaces,
    // exactly as it was given.
    const auto request = RunStartRequests::regenerateRun(" run-1 ", "req");
    EXPECT_EQ(request.source_run_id(), " run-1 ");
    EXPECT_THROW(RunStartRequests::regenerateRun(" \t", "req"), LlmRequestError);
    EXPECT_THROW(RunStartRequests::regenerateRun("run-1", ""), LlmRequestError);
}

TEST(RunStartRequests, NewRequestIdsAreVersion4Uuids)
{
    const auto first = RunStartRequests::newRequestId();
    EXPECT_EQ(first.size(), 36u);
    // A UUID is 32 hex digits and 4 hyphens. Index 14 opens the third group, after 8 + 1 + 4 + 1
    // characters, and holds the version digit.
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(first, RunStartRequests::newRequestId());
}

// Fills the three ids that decide whether a run belongs to a pending start.
llm::Run run(const char* id, const char* requestId, const char* threadId)
{
    llm::Run r;
    r.set_run_id(id);
    r.set_request_id(requestId);
    r.set_thread_id(threadId);
    return r;
}

TEST(RunStartReplies, AReplyIsFollowedOnlyWithARunId)
{
    llm::StartRunResponse response;
    response.set_success(true);
    EXPECT_EQ(RunStartRequests::acceptedRun(response), nullptr);
    // This makes the run present but leaves it empty, so checking for presence alone would not be
    // enough.
    response.mutable_run();
    EXPECT_EQ(RunStartRequests::acceptedRun(response), nullptr);
    *response.mutable_run() = run("run-1", "req", "t");
    EXPECT_NE(RunStartRequests::acceptedRun(response), nullptr);
    // The run is still complete, but without the success flag it must not be followed.
    response.set_success(false);
    EXPECT_EQ(RunStartRequests::acceptedRun(response), nullptr);
}

struct SettleCase {
    const char* name;
    // Changes a response that already names the right request and thread, so a row states only
    // what is special about it.
    std::function<void(llm::ResolveRunStartResponse&)> fill;
    PendingRunStart start;
    bool settles;
};

// An empty third field is a plain start. For a regeneration it names the source run, which the new
// run must have as its parent.
const PendingRunStart kStart{"req", "t", ""};
const PendingRunStart kRegeneration{"req", "t", "source"};

// A prevented answer settles the start even beside a run that does not fit. Otherwise the run
// needs an id and the same request and thread. An error beside a run leaves the start pending.
const SettleCase kSettleCases[] = {
    {"matching run", [](auto& r) { *r.mutable_run() = run("run-1", "req", "t"); }, kStart, true},
    {"prevented", [](auto& r) { r.set_prevented(true); }, kStart, true},
    {"prevented false", [](auto& r) { r.set_prevented(false); }, kStart, false},
    {"neither", [](auto&) {}, kStart, false},
    {"other request id", [](auto& r) {
         // Replaces the matching request id that the test filled in before.
         r.set_request_id("other");
         r.set_prevented(true); }, kStart, false},
    {"error beside a run", [](auto& r) {
         *r.mutable_run() = run("run-1", "req", "t");
         // Sets an error without a code; its presence is enough to keep the start pending.
         r.mutable_error(); }, kStart, false},
    {"run of another thread", [](auto& r) { *r.mutable_run() = run("run-1", "req", "u"); }, kStart, false},
    {"run without id", [](auto& r) { *r.mutable_run() = run("", "req", "t"); }, kStart, false},
    {"prevented beside another thread's run", [](auto& r) {
         *r.mutable_run() = run("run-1", "req", "u");
         r.set_prevented(true); }, kStart, true},
    {"prevented beside a run without id", [](auto& r) {
         *r.mutable_run() = run("", "req", "t");
         r.set_prevented(true); }, kStart, true},
    {"regeneration without branch", [](auto& r) {
         *r.mutable_run() = run("run-1", "req", "t");
         // The parent fits, but the branch kind is unset, so the run is not yet proven to be the
         // regeneration that was asked for.
         r.mutable_run()->set_parent_run_id("source"); }, kRegeneration, false},
    {"regeneration", [](auto& r) {
         *r.mutable_run() = run("run-1", "req", "t");
         r.mutable_run()->set_parent_run_id("source");
         r.mutable_run()->set_branch_kind(llm::RUN_BRANCH_KIND_REGENERATION); }, kRegeneration, true},
};

class ResolveRunStart : public ::testing::TestWithParam<SettleCase> {};

TEST_P(ResolveRunStart, SettlesOnlyTheAskedStart)
{
    llm::ResolveRunStartResponse response;
    // Set before the row's own changes, so that a row can overwrite them.
    response.set_request_id("req");
    response.set_thread_id("t");
    GetParam().fill(response);
    EXPECT_EQ(RunStartRequests::settles(response, GetParam().start), GetParam().settles);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveRunStart, ::testing::ValuesIn(kSettleCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SkillSecrets, WipingClearsEveryValueAndKeepsTheRest)
{
    llm::StartRunRequest request;
    auto* input = request.add_skill_secret_inputs();
    input->set_skill_id("skill");
    input->set_value("hunter2");
    request.add_skill_secret_inputs()->set_value("x");
    // Works in place on the request's own list, so the entries and their skill ids stay.
    wipeSkillSecretInputs(*request.mutable_skill_secret_inputs());
    EXPECT_EQ(request.skill_secret_inputs(0).value(), "");
    EXPECT_EQ(request.skill_secret_inputs(1).value(), "");
    EXPECT_EQ(request.skill_secret_inputs(0).skill_id(), "skill");
    // Searches the serialised request, to show that the value is gone from the whole message and
    // not just from the field read above.
    EXPECT_EQ(request.SerializeAsString().find("hunter2"), std::string::npos);
}

} // namespace
} // namespace tolvane
