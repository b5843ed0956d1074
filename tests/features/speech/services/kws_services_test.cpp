/*
 * Exercises KwsGrpcService: a wake word session from start through watching to stop, a model
 * download as a stream, its cancellation, and validation of a phrase. Streams are scripted on the
 * agent beforehand, and a StreamLog gathers the events, the end and the failure that the handlers
 * report. A WakeWordSessionWatch then judges the watched events apart from the stream.
 * kwsProgress() supplies the messages for downloads and cancel replies, where an operation or
 * model id that doesn't match what was asked must end in SpeechProtocolError.
 */
#include "speech_services_fixture.h"

#include "features/speech/data/kws/kws_grpc_service.h"
#include "features/speech/data/kws/wake_word_session_watch.h"

#include "core/services/common_public_failure.h"

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;
namespace bc = brivanta::client::common;

const std::string kService = "/brivanta.facade.speech.KWSFacadeService/";

TEST_F(SpeechServices, WakeWordSessionStartsWatchesAndStops)
{
    KwsGrpcService kws(agent.channels);
    sp::WakeWordSessionResponse started;
    started.set_wake_session_id("w-1");
    agent.kws.StartWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(started));
    const auto reply = tolvane::testing::waitForTask(
        kws.startWakeWordSession({"kws-zh", "media-1", "42", QStringLiteral(" 你好 "), true}));
    EXPECT_EQ(reply.wake_session_id(), "w-1");
    const auto sent = *agent.kws.StartWakeWordSessionRequests.last();
    EXPECT_EQ(sent.media_session_generation(), "42");
    ASSERT_EQ(sent.keywords_size(), 1);
    EXPECT_EQ(sent.keywords(0).keyword_id(), "user-primary-wake-word");
    // The phrase was given with a space on each side; the service trims it and adds the fixed
    // keyword id itself.
    EXPECT_EQ(sent.keywords(0).phrase(), "你好");
    EXPECT_TRUE(sent.test_only());
    EXPECT_FALSE(sent.request_id().empty());
    expectDeadline(kService + "StartWakeWordSession", 10);

    sp::WakeWordSessionEvent listening;
    listening.set_sequence(1);
    listening.set_wake_session_id("w-1");
    listening.set_state(sp::WAKE_WORD_SESSION_STATE_LISTENING);
    // Copied from the listening event to keep the session id w-1, then given the next sequence
    // number, as the watch takes the two in order.
    auto detected = listening;
    detected.set_sequence(2);
    detected.set_state(sp::WAKE_WORD_SESSION_STATE_DETECTED);
    agent.kws.WatchWakeWordSessionScripts.push(
        StreamScript<sp::WakeWordSessionEvent>().message(listening).message(detected).stayOpen());
    // Declared before the watch, so that if an assertion ends the test early the watch is
    // destroyed first and its handlers don't outlive the log.
    StreamLog<sp::WakeWordSessionEvent> log;
    auto watch = kws.watchWakeWordSession("w-1", log.handlers());
    // Must be an assertion that stops the test, since both events are read by index below.
    ASSERT_TRUE(pumpUntil([&] { return log.events.size() == 2; }));
    WakeWordSessionWatch rules("w-1");
    EXPECT_FALSE(rules.accept(log.events[0]).detected);
    EXPECT_TRUE(rules.accept(log.events[1]).detected);
    const auto watched = *agent.kws.WatchWakeWordSessionRequests.last();
    // A new watch starts from zero, below the first event's sequence of 1.
    EXPECT_EQ(watched.after_sequence(), 0u);
    expectDeadline(kService + "WatchWakeWordSession", 86400);
    watch.reset();   // the stream is cancelled before the stop goes out

    agent.kws.StopWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success({}));
    tolvane::testing::waitForTask(kws.stopWakeWordSession("w-1"));
    EXPECT_EQ(agent.kws.StopWakeWordSessionRequests.last()->wake_session_id(), "w-1");
}

sp::KWSModelDownloadProgress kwsProgress(sp::KWSModelDownloadStage stage, const char* operation = "op-1")
{
    sp::KWSModelDownloadProgress e;
    e.set_operation_id(operation);
    e.set_model_id("kws-zh");
    e.set_stage(stage);
    e.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
    // Only FAILED carries an error here; a cancelled download is told by its stage alone.
    if (stage == sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED) {
        e.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
    }
    return e;
}

TEST_F(SpeechServices, WakeWordModelDownloadFailsUnlessItCompletes)
{
    const auto D = sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING;
    struct Case {
        const char* name;
        StreamScript<sp::KWSModelDownloadProgress> script;
        // True means that the stream ends with no failure. A cancelled download counts as false,
        // and so does a stream that ends at INSTALLING without reaching COMPLETED.
        bool succeeds;
        const char* refusal = nullptr;   // the protocol refusal the failure names, if it is one
    } cases[] = {
        {"completed", StreamScript<sp::KWSModelDownloadProgress>().message(kwsProgress(D)).message(
                          kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED)), true},
        {"cancelled", StreamScript<sp::KWSModelDownloadProgress>().message(kwsProgress(D)).message(
                          kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED)), false},
        {"failed", StreamScript<sp::KWSModelDownloadProgress>().message(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED)),
            false},
        {"ended while installing", StreamScript<sp::KWSModelDownloadProgress>().message(
                                       kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_INSTALLING)), false,
            "KWS model download ended before completion"},
        {"operation changes", StreamScript<sp::KWSModelDownloadProgress>().message(kwsProgress(D)).message(
                                  kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED, "op-2")), false,
            "Node returned an invalid KWS download identity"},
    };
    KwsGrpcService kws(agent.channels);
    for (auto& c : cases) {
        agent.kws.DownloadKWSModelScripts.push(c.script);
        StreamLog<sp::KWSModelDownloadProgress> log;
        auto download = kws.downloadKWSModel("kws-zh", log.handlers());
        // Waits for both signs of the end, the handler's and the download object's own, so the
        // checks below don't run between the two.
        ASSERT_TRUE(pumpUntil([&] { return log.ended && download->isFinished(); })) << c.name;
        EXPECT_EQ(log.ends, 1) << c.name;
        // In the completed case log.failure is empty, so true equals true; in the cancelled one it
        // is set, so false equals false.
        EXPECT_EQ(!log.failure, c.succeeds) << c.name;
        if (c.refusal) {
            try {
                // Rethrowing is the way to read the type and text held in an exception_ptr. A
                // different exception lands in the last handler and fails the test there.
                std::rethrow_exception(log.failure);
            } catch (const SpeechProtocolError& refused) {
                EXPECT_STREQ(refused.what(), c.refusal) << c.name;
            } catch (...) {
                ADD_FAILURE() << c.name << ": not a protocol refusal";
            }
        }
    }
    EXPECT_FALSE(agent.kws.DownloadKWSModelRequests.last()->request_id().empty());
    expectDeadline(kService + "DownloadKWSModel", 7200);
}

TEST_F(SpeechServices, WakeWordDownloadCancelReplyIsHeldToTheSameRules)
{
    KwsGrpcService kws(agent.channels);
    agent.kws.CancelKWSModelDownloadReplies.push(UnaryReply<sp::KWSModelDownloadProgress>::success(
        kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED)));
    EXPECT_EQ(tolvane::testing::waitForTask(kws.cancelKWSModelDownload("op-1", "kws-zh")).stage(),
        sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED);
    EXPECT_EQ(agent.kws.CancelKWSModelDownloadRequests.last()->operation_id(), "op-1");

    // The stage is CANCELLED as wanted, but the reply is about op-9 while op-1 was asked for, so
    // it must not pass as success.
    agent.kws.CancelKWSModelDownloadReplies.push(UnaryReply<sp::KWSModelDownloadProgress>::success(
        kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED, "op-9")));
    EXPECT_TRUE(is<SpeechProtocolError>(failureOf(kws.cancelKWSModelDownload("op-1", "kws-zh"))));

    // An answer about another download, by operation or by model, is refused by its identity.
    const std::pair<const char*, const char*> asked[] = {{"op-2", "kws-zh"}, {"op-1", "kws-en"}};
    // The reply stays at op-1 and kws-zh while the question varies, so each pair differs from it
    // in exactly one part: first the operation, then the model.
    for (const auto& [operation, model] : asked) {
        agent.kws.CancelKWSModelDownloadReplies.push(UnaryReply<sp::KWSModelDownloadProgress>::success(
            kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED)));
        try {
            std::rethrow_exception(failureOf(kws.cancelKWSModelDownload(operation, model)));
        } catch (const SpeechProtocolError& refused) {
            EXPECT_STREQ(refused.what(), "Node returned an invalid KWS cancellation identity") << operation << model;
        } catch (...) {
            ADD_FAILURE() << operation << " " << model << ": not refused by its identity";
        }
    }
}

TEST_F(SpeechServices, WakeWordValidationSendsThePrimaryDefinition)
{
    KwsGrpcService kws(agent.channels);
    sp::ValidateWakeWordResponse verdict;
    verdict.set_status(sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
    agent.kws.ValidateWakeWordReplies.push(UnaryReply<sp::ValidateWakeWordResponse>::success(verdict));
    tolvane::testing::waitForTask(kws.validateWakeWord("kws-zh", QStringLiteral(" hey ")));
    const auto sent = *agent.kws.ValidateWakeWordRequests.last();
    EXPECT_EQ(sent.model_id(), "kws-zh");
    EXPECT_EQ(sent.keyword().phrase(), "hey");
    // The test passes only the model id and the phrase, so the keyword is marked enabled without
    // being asked.
    EXPECT_TRUE(sent.keyword().enabled());
    expectDeadline(kService + "ValidateWakeWord", 5);
}

} // namespace
} // namespace tolvane::test
