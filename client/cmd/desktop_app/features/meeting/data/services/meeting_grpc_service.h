#pragma once

// The meeting feature's one way to the node agent: one call per operation with a fixed request
// shape, the reply (or the stream) handed back unread. Callers judge the `error` records; a failed
// call throws its public failure. The channel is read at every call, so the calls after a
// reconnection go out on the new channel. Unary calls carry the default 30 s deadline, the summary
// stream 600 s, the live watch 12 hours.
//
//   auto page = co_await MeetingGrpcService::instance().listMeetings();          // pageSize 30
//   auto watch = gateway.watchLiveSession(request, handlers);   // cancel by dropping the handle

#include "core/services/base_grpc_service.h"
#include "core/services/facade_call_table.h"

#include "brivanta/facade/meeting/meeting_live.pb.h"
#include "brivanta/facade/meeting/meeting_postprocess.pb.h"
#include "brivanta/facade/meeting/meeting_record.pb.h"
#include "brivanta/facade/meeting/meeting_summary.pb.h"

#include <QCoro/QCoroTask>
#include <QByteArray>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

namespace mt = brivanta::facade::meeting;

template <class Request, class Event>
using MeetingStream = StreamCallPtr<Request, Event>;

// The calls that send the caller's request unchanged with the default deadline, one row each
// (see TOLVANE_FACADE_DECLARE_CALL).
#define TOLVANE_MEETING_LIVE_CALLS(CALL)                                                                                                        \
    CALL(createLiveSession, CreateMeetingLiveSession, mt::CreateMeetingLiveSessionRequest, mt::CreateMeetingLiveSessionResponse)                \
    CALL(setLiveRemoteDescription, SetMeetingLiveRemoteDescription, mt::SetMeetingLiveRemoteDescriptionRequest, mt::MeetingLiveSessionResponse) \
    CALL(addLiveRemoteCandidate, AddMeetingLiveRemoteIceCandidate, mt::AddMeetingLiveRemoteIceCandidateRequest, mt::MeetingLiveSessionResponse) \
    CALL(controlLiveSession, ControlMeetingLiveSession, mt::ControlMeetingLiveSessionRequest, mt::MeetingLiveSessionResponse)

#define TOLVANE_MEETING_POSTPROCESS_CALLS(CALL)                                                                               \
    CALL(startPostprocess, StartMeetingPostprocess, mt::StartMeetingPostprocessRequest, mt::MeetingPostprocessResponse)       \
    CALL(getPostprocess, GetMeetingPostprocess, mt::GetMeetingPostprocessRequest, mt::MeetingPostprocessResponse)             \
    CALL(controlPostprocess, ControlMeetingPostprocess, mt::ControlMeetingPostprocessRequest, mt::MeetingPostprocessResponse)

class MeetingGrpcService : public BaseGrpcService {
public:
    static constexpr int kMeetingPageSize = 30;
    static constexpr int kUtterancePageSize = 50;
    static constexpr int kSpeakerSampleRateHz = 16000;
    static constexpr std::chrono::seconds kSummaryTimeout{600};
    static constexpr std::chrono::seconds kLiveWatchTimeout{43200};

    using BaseGrpcService::BaseGrpcService;
    static MeetingGrpcService& instance();

    // With `owner` given, its destruction cancels the call, which then throws OwnerGone.
    QCoro::Task<mt::ListMeetingsResponse> listMeetings(std::optional<std::string> pageToken = std::nullopt,
        QObject* owner = nullptr) const;
    QCoro::Task<mt::CreateMeetingResponse> createMeeting(std::string title, std::string description) const;
    QCoro::Task<mt::DeleteMeetingResponse> deleteMeeting(std::string meetingId) const;
    QCoro::Task<mt::GetUtterancesResponse> getUtterances(std::string meetingId,
        std::optional<std::string> pageToken = std::nullopt) const;
    QCoro::Task<mt::UpdateUtteranceResponse> updateUtterance(std::string meetingId, std::string utteranceId,
        std::string text) const;
    QCoro::Task<mt::ListSpeakersResponse> listSpeakers(std::string meetingId) const;
    QCoro::Task<mt::RegisterSpeakerResponse> registerSpeaker(std::string meetingId, std::string name,
        std::optional<QByteArray> sample = std::nullopt) const;
    QCoro::Task<mt::UpdateSpeakerResponse> updateSpeaker(std::string meetingId, std::string speakerId,
        std::string displayName) const;
    QCoro::Task<mt::MergeSpeakersResponse> mergeSpeakers(std::string meetingId, std::string sourceSpeakerId,
        std::string targetSpeakerId) const;

    MeetingStream<mt::GenerateSummaryRequest, mt::GenerateSummaryEvent> generateSummaryStream(std::string meetingId,
        mt::SummaryStyle style, std::optional<std::string> instructions,
        StreamHandlers<mt::GenerateSummaryEvent> handlers) const;
    QCoro::Task<mt::ExportMeetingResponse> exportMeeting(std::string meetingId, std::string exportDir,
        mt::MeetingExportFormat format) const;
    QCoro::Task<mt::GetMeetingCapabilitiesResponse> getCapabilities() const;

    TOLVANE_MEETING_LIVE_CALLS(TOLVANE_FACADE_DECLARE_CALL)
    MeetingStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent> watchLiveSession(
        mt::WatchMeetingLiveSessionRequest request, StreamHandlers<mt::MeetingLiveEvent> handlers) const;

    TOLVANE_MEETING_POSTPROCESS_CALLS(TOLVANE_FACADE_DECLARE_CALL)
    MeetingStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent> watchPostprocess(
        mt::WatchMeetingPostprocessRequest request, StreamHandlers<mt::MeetingPostprocessEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("MeetingGrpcService"); }
};

} // namespace tolvane
