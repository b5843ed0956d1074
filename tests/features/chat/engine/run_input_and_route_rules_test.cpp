// Run input bindings and execution-route invalidations: the rules that refuse what may not be
// sent or trusted.

#include "features/chat/engine/run_input_binding.h"
#include "features/chat/engine/run_route_invalidation.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// Checks two mappers that refuse bad data by throwing. A run input binding is tested for validity
// and then mapped to the protobuf context, where an invalid binding raises a request error. A run
// event is mapped to a route invalidation, where a wrong run, a malformed payload or a mismatched
// type raises a reply error. The tests compare exact messages, so they also pin down which rule
// refused the input.
struct BindingCase {
    const char* name;
    RunInputBinding binding;
    bool valid;
};

void PrintTo(const BindingCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class RunInputBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(RunInputBindingTest, ValidityDecidesWhetherARunCanStart)
{
    const auto& scenario = GetParam();
    EXPECT_EQ(scenario.binding.isValid(), scenario.valid);
    // Mapping checks validity itself, so a caller that skips isValid() still cannot send a bad
    // binding.
    if (!scenario.valid) {
        try {
            mapRunInputContext(scenario.binding);
            FAIL() << "an invalid binding was mapped";
        } catch (const LlmRequestError& error) {
            EXPECT_STREQ(error.what(), "Run 输入绑定不符合冻结协议");
        }
    }
}

// A text binding must carry no voice ids, and a voice binding needs its session. A turn id may
// have 128 characters but not 129, and a generation of 65 is too long. A leading blank is refused,
// not trimmed.
INSTANTIATE_TEST_SUITE_P(Bindings, RunInputBindingTest,
    ::testing::Values(BindingCase{"text", {}, true},
        BindingCase{"textWithAnId", {RunInputOrigin::text, "", "", "turn"}, false},
        BindingCase{"voice", {RunInputOrigin::voice, "s", "1", "turn"}, true},
        BindingCase{"voiceTurnIdOf128", {RunInputOrigin::voice, "s", "1", std::string(128, 't')}, true},
        BindingCase{"voiceTurnIdOf129", {RunInputOrigin::voice, "s", "1", std::string(129, 't')}, false},
        BindingCase{"voiceGenerationOf65", {RunInputOrigin::voice, "s", std::string(65, '1'), "t"}, false},
        BindingCase{"voiceLeadingBlank", {RunInputOrigin::voice, " s", "1", "turn"}, false},
        BindingCase{"voiceMissingSession", {RunInputOrigin::voice, "", "1", "turn"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunInputContextMapping, TextAndVoiceMapAndNativeAudioNeverDoes)
{
    // A default binding is a text run, so empty braces are enough here.
    const auto text = mapRunInputContext({});
    EXPECT_EQ(text.origin(), llm::RUN_INPUT_ORIGIN_TEXT);
    EXPECT_EQ(text.output_policy(), llm::RUN_OUTPUT_POLICY_TEXT_ONLY);
    const auto voice = mapRunInputContext({RunInputOrigin::voice, "s", "1", "turn"});
    EXPECT_EQ(voice.output_policy(), llm::RUN_OUTPUT_POLICY_AUTO_TTS);
    EXPECT_EQ(voice.voice().input_turn_id(), "turn");

    // Being valid is not enough to be mapped: this binding is well formed, yet its origin is
    // refused with a message of its own.
    const RunInputBinding native{RunInputOrigin::nativeAudio, "s", "1", "turn"};
    EXPECT_TRUE(native.isValid());
    try {
        mapRunInputContext(native);
        FAIL() << "a native-audio run was mapped";
    } catch (const LlmRequestError& error) {
        EXPECT_STREQ(error.what(), "原生音频 Run 只可由 Node 创建");
    }
}

llm::RunEvent routesEvent(const char* runId, const char* operationId, std::uint64_t revision)
{
    // The type and the payload are set separately, and protobuf does not tie one to the other. The
    // last checks in the rules test depend on this.
    llm::RunEvent event;
    event.set_run_id(runId);
    event.set_type(llm::RUN_EVENT_TYPE_EXECUTION_ROUTES_CHANGED);
    event.mutable_execution_routes_changed()->set_operation_id(operationId);
    event.mutable_execution_routes_changed()->set_receipt_revision(revision);
    return event;
}

// Turns the outcome into text, so that a refusal that fails to happen shows up as "accepted" in
// the comparison. The expected run is fixed as "run-1".
std::string invalidationError(const llm::RunEvent& event)
{
    try {
        mapRunRouteInvalidation(event, "run-1");
    } catch (const LlmReplyError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(RunRouteInvalidationRules, AcceptsOnlyItsOwnRunWithACanonicalOperation)
{
    const char* id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const auto accepted = mapRunRouteInvalidation(routesEvent("run-1", id, 3), "run-1");
    // Must hold before the result is dereferenced.
    ASSERT_TRUE(accepted);
    EXPECT_EQ(*accepted, (RunRouteInvalidation{id, 3}));

    EXPECT_EQ(invalidationError(routesEvent("run-2", id, 3)), "Execution route invalidation authority mismatch");
    // The same UUID in upper case is refused and not normalised, so an operation has a single
    // accepted spelling.
    EXPECT_EQ(invalidationError(routesEvent("run-1", "0F8FAD5B-D9CB-469F-A165-70867728950E", 3)),
        "Invalid execution route invalidation");
    // Zero is also what protobuf reads back for a revision that was not set.
    EXPECT_EQ(invalidationError(routesEvent("run-1", id, 0)), "Invalid execution route invalidation");

    // With another event type the result depends on the payload. If the payload is present the
    // event is an error; once it is cleared the event is simply unrelated, and the mapper returns
    // an empty result without throwing.
    auto stray = routesEvent("run-1", id, 3);
    stray.set_type(llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    EXPECT_EQ(invalidationError(stray), "Unexpected execution route invalidation payload");
    stray.clear_execution_routes_changed();
    EXPECT_FALSE(mapRunRouteInvalidation(stray, "run-1"));
}

} // namespace
} // namespace tolvane
