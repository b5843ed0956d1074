/*
 * Puts scripted answers behind the generated gRPC service classes, so that a client under test
 * talks to a real server interface. Each rpc has one public member that holds its script, and the
 * override does nothing but pass the call on to that member's serve(). A test fills the members
 * and registers the service with a gRPC server, which then calls the overrides on its own threads.
 * The classes share no state with each other, and the scripts within a class are separate too, so
 * a test has to script matching answers itself.
 */
#pragma once

// The meeting facade's four services, scripted per test: each unary method answers from its queue
// (or a handler) and keeps the requests it got; each stream plays its next StreamScript, so a test
// scripts gaps, repeats, out-of-order revisions, terminal snapshots, failures and early ends.
//
//   FakeMeetingRecordService records;
//   records.listMeetings.pushSuccess(page);
//   FakeMeetingLiveService live;
//   live.watch.push(StreamScript<mt::MeetingLiveEvent>().message(e1).message(e3).stayOpen());

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_lan/scripted_stream.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/meeting/meeting_live.grpc.pb.h"
#include "brivanta/facade/meeting/meeting_postprocess.grpc.pb.h"
#include "brivanta/facade/meeting/meeting_record.grpc.pb.h"
#include "brivanta/facade/meeting/meeting_summary.grpc.pb.h"


namespace tolvane::test {

namespace mt = brivanta::facade::meeting;

// Holds unary calls only. The class keeps no meetings or speakers of its own: a delete answered
// with success doesn't change what listMeetings returns, so a test that expects the shorter list
// has to script it as well.
class FakeMeetingRecordService : public mt::MeetingRecordService::Service {
public:
    // One script per rpc, typed by its request and response, so an answer meant for one method
    // can't be taken by another. The members are public because tests fill and inspect them
    // directly.
    ScriptedCall<mt::CreateMeetingRequest, mt::CreateMeetingResponse> createMeeting;
    ScriptedCall<mt::ListMeetingsRequest, mt::ListMeetingsResponse> listMeetings;
    ScriptedCall<mt::DeleteMeetingRequest, mt::DeleteMeetingResponse> deleteMeeting;
    ScriptedCall<mt::RegisterSpeakerRequest, mt::RegisterSpeakerResponse> registerSpeaker;
    ScriptedCall<mt::ListSpeakersRequest, mt::ListSpeakersResponse> listSpeakers;
    ScriptedCall<mt::UpdateSpeakerRequest, mt::UpdateSpeakerResponse> updateSpeaker;
    ScriptedCall<mt::MergeSpeakersRequest, mt::MergeSpeakersResponse> mergeSpeakers;
    ScriptedCall<mt::GetUtterancesRequest, mt::GetUtterancesResponse> getUtterances;
    ScriptedCall<mt::UpdateUtteranceRequest, mt::UpdateUtteranceResponse> updateUtterance;

    // An rpc without an override would fall back to the generated base class, which answers
    // UNIMPLEMENTED. The override keyword makes a signature that no longer fits the proto a
    // compile error. The response reaches the client only when the returned status is OK.
    grpc::Status CreateMeeting(grpc::ServerContext* c, const mt::CreateMeetingRequest* q, mt::CreateMeetingResponse* r) override
    { return createMeeting.serve(c, q, r); }
    grpc::Status ListMeetings(grpc::ServerContext* c, const mt::ListMeetingsRequest* q, mt::ListMeetingsResponse* r) override
    { return listMeetings.serve(c, q, r); }
    grpc::Status DeleteMeeting(grpc::ServerContext* c, const mt::DeleteMeetingRequest* q, mt::DeleteMeetingResponse* r) override
    { return deleteMeeting.serve(c, q, r); }
    grpc::Status RegisterSpeaker(grpc::ServerContext* c, const mt::RegisterSpeakerRequest* q, mt::RegisterSpeakerResponse* r) override
    { return registerSpeaker.serve(c, q, r); }
    grpc::Status ListSpeakers(grpc::ServerContext* c, const mt::ListSpeakersRequest* q, mt::ListSpeakersResponse* r) override
    { return listSpeakers.serve(c, q, r); }
    grpc::Status UpdateSpeaker(grpc::ServerContext* c, const mt::UpdateSpeakerRequest* q, mt::UpdateSpeakerResponse* r) override
    { return updateSpeaker.serve(c, q, r); }
    grpc::Status MergeSpeakers(grpc::ServerContext* c, const mt::MergeSpeakersRequest* q, mt::MergeSpeakersResponse* r) override
    { return mergeSpeakers.serve(c, q, r); }
    grpc::Status GetUtterances(grpc::ServerContext* c, const mt::GetUtterancesRequest* q, mt::GetUtterancesResponse* r) override
    { return getUtterances.serve(c, q, r); }
    grpc::Status UpdateUtterance(grpc::ServerContext* c, const mt::UpdateUtteranceRequest* q, mt::UpdateUtteranceResponse* r) override
    { return updateUtterance.serve(c, q, r); }
};

// Covers the signalling of a live session and its event stream. No order is enforced between the
// calls: a remote candidate can arrive before the remote description, and each is answered from
// its own script.
class FakeMeetingLiveService : public mt::MeetingLiveService::Service {
public:
    ScriptedCall<mt::CreateMeetingLiveSessionRequest, mt::CreateMeetingLiveSessionResponse> createSession;
    // This call, addRemoteCandidate and control return the same response type but don't share a
    // queue. An answer pushed to control is not used for a candidate, even though it would fit.
    ScriptedCall<mt::SetMeetingLiveRemoteDescriptionRequest, mt::MeetingLiveSessionResponse> setRemoteDescription;
    ScriptedCall<mt::AddMeetingLiveRemoteIceCandidateRequest, mt::MeetingLiveSessionResponse> addRemoteCandidate;
    ScriptedCall<mt::ControlMeetingLiveSessionRequest, mt::MeetingLiveSessionResponse> control;
    // Independent of the unary calls above: a control request doesn't produce an event here, so a
    // test scripts both the response and the event that should follow it.
    ScriptedStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent> watch;

    grpc::Status CreateMeetingLiveSession(grpc::ServerContext* c, const mt::CreateMeetingLiveSessionRequest* q,
        mt::CreateMeetingLiveSessionResponse* r) override
    { return createSession.serve(c, q, r); }
    grpc::Status SetMeetingLiveRemoteDescription(grpc::ServerContext* c,
        const mt::SetMeetingLiveRemoteDescriptionRequest* q, mt::MeetingLiveSessionResponse* r) override
    { return setRemoteDescription.serve(c, q, r); }
    grpc::Status AddMeetingLiveRemoteIceCandidate(grpc::ServerContext* c,
        const mt::AddMeetingLiveRemoteIceCandidateRequest* q, mt::MeetingLiveSessionResponse* r) override
    { return addRemoteCandidate.serve(c, q, r); }
    grpc::Status ControlMeetingLiveSession(grpc::ServerContext* c, const mt::ControlMeetingLiveSessionRequest* q,
        mt::MeetingLiveSessionResponse* r) override
    { return control.serve(c, q, r); }
    // gRPC keeps the stream open until this returns, and the returned status is the one the client
    // sees at the end. A script that stays open therefore holds on to the server thread that runs
    // it.
    grpc::Status WatchMeetingLiveSession(grpc::ServerContext* c, const mt::WatchMeetingLiveSessionRequest* q,
        grpc::ServerWriter<mt::MeetingLiveEvent>* w) override
    { return watch.serve(c, q, w); }
};

// Offers the state of a job in two ways, by polling through get and by events through watch. The
// two are scripted apart, so a test can let them disagree or lag behind each other.
class FakeMeetingPostprocessService : public mt::MeetingPostprocessService::Service {
public:
    // start, get and control share a response type but not a script: the state returned by start
    // is not remembered for a later get.
    ScriptedCall<mt::StartMeetingPostprocessRequest, mt::MeetingPostprocessResponse> start;
    ScriptedCall<mt::GetMeetingPostprocessRequest, mt::MeetingPostprocessResponse> get;
    ScriptedCall<mt::ControlMeetingPostprocessRequest, mt::MeetingPostprocessResponse> control;
    // Carries its own event type, unlike the three calls above, so a state has to be wrapped in an
    // event to be sent here.
    ScriptedStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent> watch;

    grpc::Status StartMeetingPostprocess(grpc::ServerContext* c, const mt::StartMeetingPostprocessRequest* q,
        mt::MeetingPostprocessResponse* r) override
    { return start.serve(c, q, r); }
    grpc::Status GetMeetingPostprocess(grpc::ServerContext* c, const mt::GetMeetingPostprocessRequest* q,
        mt::MeetingPostprocessResponse* r) override
    { return get.serve(c, q, r); }
    grpc::Status ControlMeetingPostprocess(grpc::ServerContext* c, const mt::ControlMeetingPostprocessRequest* q,
        mt::MeetingPostprocessResponse* r) override
    { return control.serve(c, q, r); }
    grpc::Status WatchMeetingPostprocess(grpc::ServerContext* c, const mt::WatchMeetingPostprocessRequest* q,
        grpc::ServerWriter<mt::MeetingPostprocessEvent>* w) override
    { return watch.serve(c, q, w); }
};

// Combines one server stream with two unary calls. Member names are shorter than the rpc names in
// places: generateSummary serves GenerateSummaryStream, and capabilities serves
// GetMeetingCapabilities.
class FakeMeetingSummaryService : public mt::MeetingSummaryService::Service {
public:
    // The request that asks for the summary also opens the stream, so there is no separate start
    // call to script.
    ScriptedStream<mt::GenerateSummaryRequest, mt::GenerateSummaryEvent> generateSummary;
    ScriptedCall<mt::ExportMeetingRequest, mt::ExportMeetingResponse> exportMeeting;
    // Scripted like the other calls, so a test can present a server with differing capabilities;
    // the answer has no effect on how the other two members respond.
    ScriptedCall<mt::GetMeetingCapabilitiesRequest, mt::GetMeetingCapabilitiesResponse> capabilities;

    // Events go out through the writer while the call runs. A failure after some of them is still
    // reported by the returned status, and the events already written are not taken back.
    grpc::Status GenerateSummaryStream(grpc::ServerContext* c, const mt::GenerateSummaryRequest* q,
        grpc::ServerWriter<mt::GenerateSummaryEvent>* w) override
    { return generateSummary.serve(c, q, w); }
    grpc::Status ExportMeeting(grpc::ServerContext* c, const mt::ExportMeetingRequest* q,
        mt::ExportMeetingResponse* r) override
    { return exportMeeting.serve(c, q, r); }
    grpc::Status GetMeetingCapabilities(grpc::ServerContext* c, const mt::GetMeetingCapabilitiesRequest* q,
        mt::GetMeetingCapabilitiesResponse* r) override
    { return capabilities.serve(c, q, r); }
};

} // namespace tolvane::test
