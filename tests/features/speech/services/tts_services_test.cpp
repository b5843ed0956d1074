/*
 * Runs the two speech synthesis services against a fake agent and checks what callers get back as
 * well as what went over the wire. Four of the tests queue a reply or stream script, call the
 * service through the agent's channels, then read the outcome and often the recorded request or
 * deadline; the language test calls a static function and needs no server. Replies have to be
 * queued before the call that takes them. Unary failures are caught through failureOf and is,
 * while stream results gather in a StreamLog until its end handler has run.
 */
#include "speech_services_fixture.h"

#include "features/speech/data/system_tts/system_tts_grpc_service.h"
#include "features/speech/data/tts/tts_grpc_service.h"

#include "core/services/common_public_failure.h"

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;

TEST_F(SpeechServices, SynthesisCatalogueFailsOnlyOnARealError)
{
    TtsGrpcService tts(agent.channels);
    // An empty code means the reply carries no error record at all, which differs from a record
    // that is present but reports success.
    struct Case {
        const char* name;
        std::optional<bc::ErrorCode> code;
        const char* message;
        bool fails;
    } cases[] = {
        {"no error", std::nullopt, "", false},
        {"success code without message is ignored", bc::ERROR_CODE_SUCCESS, "", false},
        {"unspecified code without message is ignored", bc::ERROR_CODE_UNSPECIFIED, "", false},
        {"a message alone fails", bc::ERROR_CODE_UNSPECIFIED, "broken", true},
        {"a failing code fails", bc::ERROR_CODE_INTERNAL_ERROR, "", true},
    };
    for (const auto& c : cases) {
        sp::GetTTSModelsResponse reply;
        reply.add_models()->set_model_id("m");
        if (c.code) {
            reply.mutable_error()->set_code(*c.code);
            if (*c.message) {
                reply.mutable_error()->set_message(c.message);
            }
        }
        // One reply is queued per round, so each case is answered by the reply just built.
        agent.tts.GetTTSModelsReplies.push(UnaryReply<sp::GetTTSModelsResponse>::success(reply));
        // On success failureOf gives a null pointer, for which is returns false, so the comparison
        // covers both outcomes.
        EXPECT_EQ(is<CommonPublicFailure>(failureOf(tts.getTTSModels())), c.fails) << c.name;
        EXPECT_EQ(agent.tts.GetTTSModelsRequests.last()->model_type_filter(), sp::TTS_MODEL_TYPE_UNSPECIFIED);
    }
}

TEST_F(SpeechServices, SynthesisLanguagesAreTheUnionOfTheVoices)
{
    sp::GetTTSCapabilitiesResponse reply;
    auto* a = reply.add_voices();
    a->add_supported_languages("zh-CN");
    a->add_supported_languages("en-US");
    auto* b = reply.add_voices();
    b->add_supported_languages("en-US");
    b->add_supported_languages("ja-JP");
    // "en-US" is offered by both voices but listed once, at the place where it first appeared; the
    // result follows the order of the voices and is not sorted.
    EXPECT_EQ(TtsGrpcService::synthesisLanguages(reply), (std::vector<std::string>{"zh-CN", "en-US", "ja-JP"}));
}

// With withState false the state is left absent rather than empty, so success and presence can be
// varied independently.
sp::SystemTTSResponse stateReply(bool success, bool withState)
{
    sp::SystemTTSResponse reply;
    reply.set_success(success);
    if (withState) {
        reply.mutable_state()->set_available(true);
        reply.mutable_state()->mutable_configuration()->set_model_id("voice-1");
    }
    return reply;
}

TEST_F(SpeechServices, SystemSpeechRepliesNeedSuccessAndState)
{
    SystemTtsGrpcService speech(agent.channels);
    using Reply = UnaryReply<sp::SystemTTSResponse>;
    agent.systemTts.InspectSystemTTSReplies.push(Reply::success(stateReply(true, true)));
    EXPECT_EQ(tolvane::testing::waitForTask(speech.inspectSystemTTS()).configuration().model_id(), "voice-1");
    // For 5 seconds the accepted time left is above 3.5 and below 6.05. The check looks at the
    // latest call to the method, so it follows that call directly.
    expectDeadline("/brivanta.facade.speech.SystemTTSService/InspectSystemTTS", 5);

    // Either half missing is a failure: first success without a state, then a state without
    // success.
    agent.systemTts.InspectSystemTTSReplies.push(Reply::success(stateReply(true, false)));
    EXPECT_TRUE(is<CommonPublicFailure>(failureOf(speech.inspectSystemTTS())));
    agent.systemTts.InspectSystemTTSReplies.push(Reply::success(stateReply(false, true)));
    EXPECT_TRUE(is<CommonPublicFailure>(failureOf(speech.inspectSystemTTS())));

    agent.systemTts.ControlSystemTTSReplies.push(Reply::success(stateReply(true, true)));
    tolvane::testing::waitForTask(speech.controlSystemTTS(sp::SYSTEM_TTS_CONTROL_ACTION_PAUSE));
    const auto control = *agent.systemTts.ControlSystemTTSRequests.last();
    EXPECT_EQ(control.action(), sp::SYSTEM_TTS_CONTROL_ACTION_PAUSE);
    EXPECT_TRUE(control.request_id().empty());

    agent.systemTts.TestSystemTTSReplies.push(Reply::success(stateReply(true, true)));
    tolvane::testing::waitForTask(speech.testSystemTTS());
    EXPECT_TRUE(agent.systemTts.TestSystemTTSRequests.last()->text().empty());
    // The spoken test gets a longer limit than the inspection: 30 seconds, accepted between 26 and
    // 31.3.
    expectDeadline("/brivanta.facade.speech.SystemTTSService/TestSystemTTS", 30);
}

TEST_F(SpeechServices, SystemSpeechPlaybackWatchHasNoDeadlineAndAFreshPlaybackId)
{
    SystemTtsGrpcService speech(agent.channels);
    sp::SystemTTSPlaybackEvent event;
    event.set_sequence(1);
    event.mutable_boundary()->set_reason(sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_SUPERSEDED);
    agent.systemTts.WatchSystemTTSPlaybackScripts.push(StreamScript<sp::SystemTTSPlaybackEvent>().message(event));
    // The second script has no message, so that stream ends without delivering an event.
    agent.systemTts.WatchSystemTTSPlaybackScripts.push(StreamScript<sp::SystemTTSPlaybackEvent>());
    // The handlers point back into the log. It is declared before the stream handle and therefore
    // destroyed after it.
    StreamLog<sp::SystemTTSPlaybackEvent> first;
    auto watch = speech.watchSystemTTSPlayback({"space", "thread", "media", "3"}, first.handlers());
    ASSERT_TRUE(pumpUntil([&] { return first.ended; }));
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_FALSE(first.failure);
    StreamLog<sp::SystemTTSPlaybackEvent> second;
    auto again = speech.watchSystemTTSPlayback({"space", "thread", "media", "3"}, second.handlers());
    ASSERT_TRUE(pumpUntil([&] { return second.ended; }));

    const auto requests = agent.systemTts.WatchSystemTTSPlaybackRequests.all();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].media_session_generation(), "3");
    // Both watches were given the same four values, so the differing ids must have been made per
    // call.
    EXPECT_NE(requests[0].playback_id(), requests[1].playback_id());
    const auto calls = agent.server.callsTo("/brivanta.facade.speech.SystemTTSService/WatchSystemTTSPlayback");
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls.back().deadline);
}

TEST_F(SpeechServices, SystemSpeechModelDownloadFailsOnAnyErrorRecord)
{
    SystemTtsGrpcService speech(agent.channels);
    sp::SystemTTSModelDownloadProgress downloading;
    downloading.set_model_id("voice-2");
    downloading.set_stage(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING);
    auto withError = downloading;
    // Calling mutable_error is enough to make the record present, with no code or message in it.
    // The stage still says downloading, so presence alone has to cause the failure.
    withError.mutable_error();
    auto completed = downloading;
    completed.set_stage(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED);
    agent.systemTts.DownloadSystemTTSModelScripts.push(
        StreamScript<sp::SystemTTSModelDownloadProgress>().message(downloading).message(withError).message(completed));
    StreamLog<sp::SystemTTSModelDownloadProgress> log;
    auto download = speech.downloadSystemTTSModel("voice-2", log.handlers());
    // The end handler and the handle's finished state are separate signals, and the checks below
    // wait for both.
    ASSERT_TRUE(pumpUntil([&] { return log.ended && download->isFinished(); }));
    EXPECT_EQ(log.ends, 1);
    // Three messages are scripted but two are delivered, and the failure arrives through the
    // single end.
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_TRUE(log.failure);

    // The same download without the error record ends with no failure.
    agent.systemTts.DownloadSystemTTSModelScripts.push(
        StreamScript<sp::SystemTTSModelDownloadProgress>().message(downloading).message(completed));
    StreamLog<sp::SystemTTSModelDownloadProgress> done;
    auto second = speech.downloadSystemTTSModel("voice-2", done.handlers());
    ASSERT_TRUE(pumpUntil([&] { return done.ended && second->isFinished(); }));
    EXPECT_FALSE(done.failure);
}

} // namespace
} // namespace tolvane::test
