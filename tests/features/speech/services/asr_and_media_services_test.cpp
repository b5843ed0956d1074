/*
 * Runs the speech recognition service and the managed recognition gateway against a fake agent
 * from the test fixture. A test queues scripted replies or streams, makes the call, then checks
 * the result, the recorded request and the deadline used. The two differ in how they treat an
 * error inside a reply: the service turns it into a failure, while the gateway hands the reply
 * back to its caller. Transport errors become GrpcPublicFailure in both.
 */
#include "speech_services_fixture.h"

#include "features/speech/data/asr/asr_grpc_service.h"
#include "features/speech/data/recognition/managed_recognition_grpc_gateway.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;
namespace bc = brivanta::client::common;

const std::string kCapabilities = "/brivanta.facade.speech.ASRFacadeService/GetASRCapabilities";

TEST_F(SpeechServices, AsrCapabilitiesWithTheCallersDeadline)
{
    AsrGrpcService asr(agent.channels);
    sp::GetASRCapabilitiesResponse reply;
    reply.set_available(true);
    reply.add_supported_formats(sp::SPEECH_AUDIO_FORMAT_WAV);
    // The reply is queued before the call that consumes it.
    agent.asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::success(reply));
    const auto got = tolvane::testing::waitForTask(asr.getASRCapabilities(std::chrono::seconds(5)));
    EXPECT_TRUE(got.available());
    EXPECT_EQ(got.supported_formats(0), sp::SPEECH_AUDIO_FORMAT_WAV);
    // The 5 seconds are the caller's own value; the gateway calls further down take no deadline
    // argument and are checked against fixed ones.
    expectDeadline(kCapabilities, 5);
}

TEST_F(SpeechServices, AsrCapabilitiesFailuresArePublicFailures)
{
    AsrGrpcService asr(agent.channels);
    sp::GetASRCapabilitiesResponse refused;
    refused.mutable_error()->set_code(bc::ERROR_CODE_INVALID_PARAMETER);
    // The call itself succeeds at the gRPC level and the refusal sits inside the reply, which is
    // why the expected type is CommonPublicFailure. The UNAVAILABLE status below never yields a
    // reply and becomes GrpcPublicFailure.
    agent.asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::success(refused));
    const auto replyFailure = failureOf(asr.getASRCapabilities(std::nullopt));
    EXPECT_TRUE(is<CommonPublicFailure>(replyFailure));

    // The record's presence fails the reply, whatever code it carries.
    sp::GetASRCapabilitiesResponse bare;
    bare.set_available(true);
    bare.mutable_error();
    agent.asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::success(bare));
    EXPECT_TRUE(is<CommonPublicFailure>(failureOf(asr.getASRCapabilities(std::nullopt))));

    agent.asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "node agent text never shown")));
    EXPECT_TRUE(is<GrpcPublicFailure>(failureOf(asr.getASRCapabilities(std::nullopt))));
}

// The error is optional so that a failed stage can carry its cause, which the download then
// reports as its failure.
sp::ASRModelDownloadProgress progress(sp::SpeechModelDownloadStage stage, bool withError = false)
{
    sp::ASRModelDownloadProgress e;
    e.set_model_id("zh");
    e.set_stage(stage);
    if (withError) {
        e.mutable_error()->set_code(bc::ERROR_CODE_INTERNAL_ERROR);
    }
    return e;
}

// A download ends cleanly when its stream closes after a completed stage. The end is reported
// once, after the stream is settled and not at the terminal event: completed followed by
// downloading delivers one event and then ends with a protocol error.
TEST_F(SpeechServices, AsrModelDownloadEndsOnceByTheDownloadRule)
{
    const auto D = sp::SPEECH_MODEL_DOWNLOAD_STAGE_DOWNLOADING;
    const auto C = sp::SPEECH_MODEL_DOWNLOAD_STAGE_COMPLETED;
    const auto F = sp::SPEECH_MODEL_DOWNLOAD_STAGE_FAILED;
    // The expected ending: no failure, a broken event order, an error carried by the event, or a
    // failed gRPC status.
    enum class End { clean, protocol, common, transport };
    struct Case {
        const char* name;
        StreamScript<sp::ASRModelDownloadProgress> script;
        // Counts events that reach the handler. A failed stage is still delivered before its error
        // ends the download, but an unknown stage or an event after the terminal one is held back.
        std::size_t delivered;
        End end;
    } cases[] = {
        {"completed", StreamScript<sp::ASRModelDownloadProgress>().message(progress(D)).message(progress(C)), 2, End::clean},
        {"ends before its terminal stage", StreamScript<sp::ASRModelDownloadProgress>().message(progress(D)), 1,
            End::protocol},
        {"failed stage with its error", StreamScript<sp::ASRModelDownloadProgress>().message(progress(F, true)), 1,
            End::common},
        {"event after the terminal stage",
            StreamScript<sp::ASRModelDownloadProgress>().message(progress(C)).message(progress(D)), 1, End::protocol},
        {"unknown stage", StreamScript<sp::ASRModelDownloadProgress>().message(progress(sp::SPEECH_MODEL_DOWNLOAD_STAGE_UNSPECIFIED)),
            0, End::protocol},
        {"transport failure", StreamScript<sp::ASRModelDownloadProgress>().message(progress(D)).end(
             grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone")), 1, End::transport},
    };
    AsrGrpcService asr(agent.channels);
    for (auto& c : cases) {
        agent.asr.DownloadASRModelScripts.push(c.script);
        StreamLog<sp::ASRModelDownloadProgress> log;
        auto download = asr.downloadASRModel("zh", std::chrono::seconds(60), log.handlers());
        // Waits for the end report and for the handle to finish, as one alone would not show the
        // other. A timeout leaves the test, so later rows do not run on top of an unfinished
        // download.
        ASSERT_TRUE(pumpUntil([&] { return log.ended && download->isFinished(); })) << c.name;
        // A stream can both break a rule and close, so the count guards against reporting the end
        // twice.
        EXPECT_EQ(log.ends, 1) << c.name;
        EXPECT_EQ(log.events.size(), c.delivered) << c.name;
        switch (c.end) {
        case End::clean:
            EXPECT_FALSE(log.failure) << c.name;
            break;
        case End::protocol:
            EXPECT_TRUE(is<SpeechProtocolError>(log.failure)) << c.name;
            break;
        case End::common:
            EXPECT_TRUE(is<CommonPublicFailure>(log.failure)) << c.name;
            break;
        case End::transport:
            EXPECT_TRUE(is<GrpcPublicFailure>(log.failure)) << c.name;
            break;
        }
    }
    EXPECT_EQ(agent.asr.DownloadASRModelRequests.last()->model_id(), "zh");
}

TEST_F(SpeechServices, RecognitionGatewayPassesAnswersThroughWithItsDeadlines)
{
    ManagedRecognitionGrpcGateway gateway(agent.channels);
    md::ManagedMediaAssetResponse adopted;
    // An error and an asset are set together to show that neither hides the other on the way back.
    adopted.mutable_error()->set_code(bc::ERROR_CODE_INVALID_PARAMETER);
    adopted.mutable_asset()->set_asset_id("a-1");
    adopted.mutable_asset()->set_asset_revision(2);
    agent.assets.AdoptLocalMediaSourceReplies.push(UnaryReply<md::ManagedMediaAssetResponse>::success(adopted));
    md::AdoptLocalMediaSourceRequest adopt;
    adopt.set_request_id("req");
    adopt.mutable_local_file()->set_absolute_path("/tmp/a.wav");
    adopt.set_expected_kind(md::MANAGED_MEDIA_KIND_AUDIO);
    // An adoption that reports an error may still name an asset to release: it is not thrown away.
    const auto reply = tolvane::testing::waitForTask(gateway.adopt(adopt));
    EXPECT_TRUE(reply.has_error());
    EXPECT_EQ(reply.asset().asset_id(), "a-1");
    EXPECT_EQ(agent.assets.AdoptLocalMediaSourceRequests.last()->local_file().absolute_path(), "/tmp/a.wav");
    // Adoption is given 120 seconds, against 15 for the release that follows.
    expectDeadline("/brivanta.facade.media.ManagedMediaAssetService/AdoptLocalMediaSource", 120);

    md::ReleaseManagedMediaAssetResponse released;
    // A release answered with false is a normal answer and must not be turned into a failure.
    released.set_released(false);
    agent.assets.ReleaseManagedMediaAssetReplies.push(UnaryReply<md::ReleaseManagedMediaAssetResponse>::success(released));
    md::ReleaseManagedMediaAssetRequest release;
    release.set_request_id("rel");
    *release.mutable_asset() = reply.asset();
    EXPECT_FALSE(tolvane::testing::waitForTask(gateway.release(release)).released());
    // The asset from the adoption reply is sent back whole, so the release names revision 2 and
    // not just the id.
    EXPECT_EQ(agent.assets.ReleaseManagedMediaAssetRequests.last()->asset().asset_revision(), 2u);
    expectDeadline("/brivanta.facade.media.ManagedMediaAssetService/ReleaseManagedMediaAsset", 15);

    using OperationReply = UnaryReply<sp::ManagedMediaRecognitionOperationResponse>;
    sp::ManagedMediaRecognitionOperationResponse operation;
    operation.mutable_operation()->set_operation_id("op-1");
    agent.asr.StartManagedMediaRecognitionReplies.push(OperationReply::success(operation));
    agent.asr.GetManagedMediaRecognitionReplies.push(OperationReply::success(operation));
    // The three operation calls have separate reply queues, so cancel can be scripted to fail
    // while start and get succeed.
    agent.asr.CancelManagedMediaRecognitionReplies.push(OperationReply::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    // Starting is allowed 30 seconds, while get and cancel have 15. Each deadline is checked under
    // its full method name, right after its call.
    tolvane::testing::waitForTask(gateway.start({}));
    expectDeadline("/brivanta.facade.speech.ASRFacadeService/StartManagedMediaRecognition", 30);
    tolvane::testing::waitForTask(gateway.get({}));
    expectDeadline("/brivanta.facade.speech.ASRFacadeService/GetManagedMediaRecognition", 15);
    EXPECT_TRUE(is<GrpcPublicFailure>(failureOf(gateway.cancel({}))));
    expectDeadline("/brivanta.facade.speech.ASRFacadeService/CancelManagedMediaRecognition", 15);

    sp::ManagedMediaRecognitionEvent event;
    event.set_sequence(1);
    // The stream delivers one event and then breaks, so both halves can be checked: the event must
    // arrive before the failure is reported.
    agent.asr.WatchManagedMediaRecognitionScripts.push(StreamScript<sp::ManagedMediaRecognitionEvent>().message(event).end(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    StreamLog<sp::ManagedMediaRecognitionEvent> log;
    auto watch = gateway.watch({}, log.handlers());
    ASSERT_TRUE(pumpUntil([&] { return log.ended; }));
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(is<GrpcPublicFailure>(log.failure));
    // A watch stays open for as long as the recognition runs, so its limit is 86400 seconds, a
    // full day, instead of the seconds given to single calls.
    expectDeadline("/brivanta.facade.speech.ASRFacadeService/WatchManagedMediaRecognition", 86400);

    // The gateway was built while the channel existed, so it has to look the channel up at each
    // call to notice that it is gone.
    agent.channels.channel.reset();
    // Without a channel, watch throws at once and returns no handle, whereas get reports the same
    // error through its task. Callers have to handle both ways.
    EXPECT_THROW(gateway.watch({}, log.handlers()), ChannelNotInitializedError);
    EXPECT_TRUE(is<ChannelNotInitializedError>(failureOf(gateway.get({}))));
}

} // namespace
} // namespace tolvane::test
