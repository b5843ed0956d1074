// The meeting gateway as the node agent sees it: one call per operation with its fixed request
// shape and deadline, streams handed back, nothing sent without a channel, and the wire format's
// gaps and unsigned fields.

#include "tests/features/meeting/meeting_agent.h"

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <gtest/gtest.h>

#include <chrono>

namespace tolvane {
namespace {

using testing::waitForTask;
using namespace std::chrono_literals;

// Runs the real gateway against a fake agent and checks what arrived there: request fields, call
// deadlines and the channel used. A test scripts the replies first, makes the calls, then reads
// the recorded requests. Unary calls are awaited, while streams report through handlers as the
// test pumps until they finish. The wire format test at the end needs no agent and works on
// serialized messages directly.
class MeetingGatewayTest : public ::testing::Test {
protected:
    // Seconds from `sentAt` to the deadline the call arrived with; -1 without one.
    double deadlineOf(const std::string& method, std::chrono::system_clock::time_point sentAt)
    {
        const auto calls = agent.server.callsTo(method);
        // Looks at the latest call to the method, so it must be asked before the same method is
        // called again. The -1 lies outside the ranges the tests accept, so a missing deadline
        // fails them.
        if (calls.empty() || !calls.back().deadline)
            return -1;
        return std::chrono::duration<double>(*calls.back().deadline - sentAt).count();
    }

    test::MeetingAgent agent;
    // Built from the agent's channels, so `agent` has to be declared first.
    MeetingGrpcService gateway{agent.channels};
};

TEST_F(MeetingGatewayTest, UnaryOperationsSendTheirFixedShapesWithThirtySecondDeadlines)
{
    // One reply is queued per call, hence two for each of the operations called twice below.
    agent.records.listMeetings.pushSuccess({});
    agent.records.listMeetings.pushSuccess({});
    agent.records.getUtterances.pushSuccess({});
    agent.records.createMeeting.pushSuccess({});
    agent.records.registerSpeaker.pushSuccess({});
    agent.records.registerSpeaker.pushSuccess({});
    agent.records.deleteMeeting.pushSuccess({});
    agent.summaries.exportMeeting.pushSuccess({});
    agent.records.updateSpeaker.pushSuccess({});
    agent.records.updateUtterance.pushSuccess({});

    // Taken just before the first call. The measured span includes the time the call took to
    // start, which the tolerance of 2 seconds absorbs.
    const auto sentAt = std::chrono::system_clock::now();
    waitForTask(gateway.listMeetings());
    EXPECT_NEAR(deadlineOf("/brivanta.facade.meeting.MeetingRecordService/ListMeetings", sentAt), 30, 2);
    waitForTask(gateway.listMeetings("next-2"));
    waitForTask(gateway.getUtterances("m1"));
    waitForTask(gateway.createMeeting("周会", "说明"));
    waitForTask(gateway.registerSpeaker("m1", "林晓"));
    waitForTask(gateway.registerSpeaker("m1", "周明", QByteArray("RIFF", 4)));
    waitForTask(gateway.deleteMeeting("m1"));
    waitForTask(gateway.exportMeeting("m1", "/tmp/out", mt::MEETING_EXPORT_FORMAT_SRT));
    waitForTask(gateway.updateSpeaker("m1", "s1", "新名字"));
    waitForTask(gateway.updateUtterance("m1", "u1", ""));

    const auto lists = agent.records.listMeetings.requests();
    ASSERT_EQ(lists.size(), 2u);
    // The first page is asked for with an empty token, and the second call's token passes through
    // unchanged.
    EXPECT_EQ(lists[0].page_size(), 30);
    EXPECT_EQ(lists[0].page_token(), "");
    EXPECT_EQ(lists[0].status_filter(), mt::MEETING_STATUS_UNSPECIFIED);
    EXPECT_EQ(lists[1].page_token(), "next-2");

    const auto pages = agent.records.getUtterances.requests();
    EXPECT_EQ(pages.at(0).page_size(), 50);
    // Unset protobuf strings and numbers read as empty and 0, so these lines state that no filter
    // is applied.
    EXPECT_EQ(pages.at(0).speaker_id_filter(), "");
    EXPECT_EQ(pages.at(0).start_time_ms_filter(), 0);

    const auto created = agent.records.createMeeting.requests().at(0);
    EXPECT_EQ(created.language_code(), "auto");
    EXPECT_EQ(created.title(), "周会");
    EXPECT_EQ(created.speaker_registrations_size(), 0);

    const auto registered = agent.records.registerSpeaker.requests();
    // The sample rate is sent even when there is no audio sample.
    EXPECT_EQ(registered.at(0).registration().sample_rate_hz(), 16000);
    EXPECT_TRUE(registered.at(0).registration().audio_sample().empty());
    EXPECT_EQ(registered.at(1).registration().audio_sample(), "RIFF");
    // The format stays 0 although this registration has a sample; the gateway does not derive it
    // from the bytes.
    EXPECT_EQ(registered.at(1).registration().audio_format(), 0);

    // Deleting a meeting does not ask for its recording to be deleted as well, and the export
    // below likewise leaves the recording out.
    EXPECT_FALSE(agent.records.deleteMeeting.requests().at(0).delete_recording());
    const auto exported = agent.summaries.exportMeeting.requests().at(0);
    EXPECT_TRUE(exported.include_transcript());
    EXPECT_TRUE(exported.include_summary());
    EXPECT_FALSE(exported.include_recording());
    EXPECT_EQ(exported.format(), mt::MEETING_EXPORT_FORMAT_SRT);
    EXPECT_EQ(agent.records.updateSpeaker.requests().at(0).color(), "");
    EXPECT_EQ(agent.records.updateUtterance.requests().at(0).speaker_id(), "");
}

TEST_F(MeetingGatewayTest, SummaryStreamCarriesItsFlagsAndSixHundredSecondDeadline)
{
    mt::GenerateSummaryEvent piece;
    piece.set_text_delta("第一段");
    mt::GenerateSummaryEvent last;
    last.set_is_last(true);
    // The script sends both events and then ends the stream. The last event is delivered like any
    // other, so two are expected.
    agent.summaries.generateSummary.push(test::StreamScript<mt::GenerateSummaryEvent>().message(piece).message(last));

    std::vector<mt::GenerateSummaryEvent> events;
    bool finished = false;
    StreamHandlers<mt::GenerateSummaryEvent> handlers;
    // The handlers write to locals by reference. Those locals are declared before `stream`, so
    // they are still there when it is destroyed.
    handlers.onMessage = [&](const mt::GenerateSummaryEvent& event) { events.push_back(event); };
    handlers.onFinished = [&](const CallStatus&) { finished = true; };
    const auto sentAt = std::chrono::system_clock::now();
    auto stream = gateway.generateSummaryStream("m1", mt::SUMMARY_STYLE_DETAILED, std::nullopt, std::move(handlers));
    // The call returns before any event arrives, so events have to be pumped until the stream
    // reports its end.
    ASSERT_TRUE(test::pumpUntil([&] { return finished; }));

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text_delta(), "第一段");
    const auto request = agent.summaries.generateSummary.requests().at(0);
    EXPECT_TRUE(request.extract_action_items());
    EXPECT_TRUE(request.extract_decisions());
    // The omitted optional argument reaches the agent as empty text.
    EXPECT_EQ(request.custom_prompt(), "");
    EXPECT_EQ(request.provider_id(), "");
    EXPECT_EQ(request.style(), mt::SUMMARY_STYLE_DETAILED);
    EXPECT_NEAR(deadlineOf("/brivanta.facade.meeting.MeetingSummaryService/GenerateSummaryStream", sentAt), 600, 2);
}

TEST_F(MeetingGatewayTest, LiveWatchRunsTwelveHoursAndTheNextCallAfterAReconnectUsesTheNewChannel)
{
    // An empty script ends the stream at once, so the twelve-hour limit is read from the recorded
    // call and never waited for.
    agent.live.watch.push(test::StreamScript<mt::MeetingLiveEvent>());
    bool finished = false;
    StreamHandlers<mt::MeetingLiveEvent> handlers;
    handlers.onFinished = [&](const CallStatus&) { finished = true; };
    const auto sentAt = std::chrono::system_clock::now();
    auto watch = gateway.watchLiveSession({}, std::move(handlers));
    ASSERT_TRUE(test::pumpUntil([&] { return finished; }));
    // Twelve hours is 12 × 3600 = 43200 seconds.
    EXPECT_NEAR(deadlineOf("/brivanta.facade.meeting.MeetingLiveService/WatchMeetingLiveSession", sentAt), 43200, 2);

    test::FakeMeetingSummaryService other;
    test::FakeNodeAgentServer second;
    second.addService(&other);
    second.start();
    other.capabilities.pushSuccess({});
    // The second server has its own certificates, so the new channel must be built from them and
    // not from the first agent's.
    const test::TestPki& pki = second.pki();
    // Only the shared channel is swapped; the gateway object stays the same. The call below
    // reaches the new server because the gateway takes the current channel per call. One kept from
    // construction would still lead to the first agent.
    agent.channels.channel = std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{second.address(),
        pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, second.authority()}));
    waitForTask(gateway.getCapabilities());
    EXPECT_EQ(other.capabilities.requests().size(), 1u);
    EXPECT_TRUE(agent.summaries.capabilities.requests().empty());
}

TEST_F(MeetingGatewayTest, WithoutAChannelNothingIsSentAndStreamsFailAtTheCall)
{
    agent.channels.channel.reset();
    EXPECT_THROW(waitForTask(gateway.listMeetings()), ChannelNotInitializedError);
    // A stream without a channel throws from the call itself, so callers must not rely on
    // onFinished to hear of this failure.
    EXPECT_THROW(gateway.watchPostprocess({}, {}), ChannelNotInitializedError);
    EXPECT_THROW(gateway.generateSummaryStream("m", mt::SUMMARY_STYLE_BRIEF, std::nullopt, {}),
        ChannelNotInitializedError);
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST(MeetingWireFormatTest, GapsOneofAndUnsignedRevisionsHoldOnTheWire)
{
    // Field 2 of a merge reply is free: a stray value there is ignored, the count sits at 3.
    std::string bytes;
    {
        // The inner scope is needed: the coded stream writes out its buffer when destroyed, so
        // `bytes` is complete only after the closing brace.
        google::protobuf::io::StringOutputStream raw(&bytes);
        google::protobuf::io::CodedOutputStream out(&raw);
        // A tag is the field number shifted left by three, plus the wire type. Here that is 16 for
        // field 2 and 24 for field 3, both with type 0, a varint.
        out.WriteTag((2 << 3) | 0);
        out.WriteVarint32(99);
        out.WriteTag((3 << 3) | 0);
        out.WriteVarint32(7);
    }
    mt::MergeSpeakersResponse merged;
    ASSERT_TRUE(merged.ParseFromString(bytes));
    // The 7 written to field 3 must come back. Getting 99 would mean the count was declared at
    // field 2.
    EXPECT_EQ(merged.affected_utterances(), 7);

    mt::Utterance utterance;
    // Too large for a signed 64-bit integer, where the same bits would read as -16. The round trip
    // fails if the revision is handled as signed.
    utterance.set_source_revision(0xFFFFFFFFFFFFFFF0ull);
    utterance.set_transcript_origin(static_cast<mt::TranscriptOrigin>(42));
    mt::Utterance back;
    ASSERT_TRUE(back.ParseFromString(utterance.SerializeAsString()));
    EXPECT_EQ(back.source_revision(), 0xFFFFFFFFFFFFFFF0ull);

    mt::MeetingLiveEvent event;
    event.mutable_snapshot()->set_revision(3);
    // Both messages belong to one oneof, so touching the subtitle discards the snapshot set just
    // before.
    event.mutable_subtitle()->set_source_final(true);
    EXPECT_FALSE(event.has_snapshot());
    EXPECT_TRUE(event.has_subtitle());

    mt::MeetingTranslationConfig noPlan;
    noPlan.set_mode(mt::MEETING_TRANSLATION_MODE_BILINGUAL);
    // 0x22 is 34, or (4 << 3) | 2: the tag of a length-delimited field 4.
    EXPECT_EQ(noPlan.SerializeAsString().find('\x22'), std::string::npos);   // no field 4
    // A message with no fields set takes up zero bytes.
    EXPECT_TRUE(mt::GetMeetingCapabilitiesRequest().SerializeAsString().empty());
}

} // namespace
} // namespace tolvane
