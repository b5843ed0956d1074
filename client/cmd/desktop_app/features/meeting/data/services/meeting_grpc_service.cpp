/*
 * Turns typed arguments into requests for the four meeting services and sends them over the shared
 * node agent connection. Unary methods build a request, move it into callUnary and await the
 * response. The streaming methods return a MeetingStream directly and pass the caller's handlers
 * on. Most of the live and postprocess calls are generated from macro lists, while record and
 * summary calls are written out. The request messages are built anew for each call, so the methods
 * share no request state.
 */
#include "features/meeting/data/services/meeting_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Builds the full gRPC path, a slash, the service name with its package, a slash and the method:
// "ListMeetings" ends up as the last part after MeetingRecordService. The three helpers below
// differ only in the service, so a method paired with the wrong helper compiles and fails only
// when called.
std::string recordMethod(const char* name)
{
    return std::string("/brivanta.facade.meeting.MeetingRecordService/") + name;
}
std::string summaryMethod(const char* name)
{
    return std::string("/brivanta.facade.meeting.MeetingSummaryService/") + name;
}
std::string liveMethod(const char* name)
{
    return std::string("/brivanta.facade.meeting.MeetingLiveService/") + name;
}
std::string postprocessMethod(const char* name)
{
    return std::string("/brivanta.facade.meeting.MeetingPostprocessService/") + name;
}

} // namespace

// Created on first use and kept until the process ends. C++ guarantees that the static is
// initialised once, even when threads arrive together.
MeetingGrpcService& MeetingGrpcService::instance()
{
    static MeetingGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Fetches one page. Without a token an empty string is sent; for further pages the caller passes a
// token. owner is handed on to callUnary, and this is the only written-out call that does so.
QCoro::Task<mt::ListMeetingsResponse> MeetingGrpcService::listMeetings(std::optional<std::string> pageToken, QObject* owner) const
{
    mt::ListMeetingsRequest request;
    request.set_page_size(kMeetingPageSize);
    request.set_page_token(pageToken.value_or(std::string()));
    co_return co_await callUnary<mt::ListMeetingsRequest, mt::ListMeetingsResponse>(recordMethod("ListMeetings"),
        std::move(request), createCallOptions(), owner);
}

// Strings are taken by value throughout because these are coroutines: a reference parameter could
// dangle once the call suspends, while a copy lives in the coroutine's frame.
QCoro::Task<mt::CreateMeetingResponse> MeetingGrpcService::createMeeting(std::string title, std::string description) const
{
    mt::CreateMeetingRequest request;
    request.set_title(std::move(title));
    request.set_description(std::move(description));
    // Fixed here, so callers cannot choose a language.
    request.set_language_code("auto");
    co_return co_await callUnary<mt::CreateMeetingRequest, mt::CreateMeetingResponse>(recordMethod("CreateMeeting"),
        std::move(request), createCallOptions());
}

QCoro::Task<mt::DeleteMeetingResponse> MeetingGrpcService::deleteMeeting(std::string meetingId) const
{
    mt::DeleteMeetingRequest request;
    request.set_meeting_id(std::move(meetingId));
    // Stated explicitly: the request asks for the meeting to be deleted without its recording.
    request.set_delete_recording(false);
    co_return co_await callUnary<mt::DeleteMeetingRequest, mt::DeleteMeetingResponse>(recordMethod("DeleteMeeting"),
        std::move(request), createCallOptions());
}

// Pages like listMeetings, but with its own page size. The speaker filter is left blank, and
// callers have no parameter for it.
QCoro::Task<mt::GetUtterancesResponse> MeetingGrpcService::getUtterances(std::string meetingId,
    std::optional<std::string> pageToken) const
{
    mt::GetUtterancesRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_page_size(kUtterancePageSize);
    request.set_page_token(pageToken.value_or(std::string()));
    request.set_speaker_id_filter(std::string());
    co_return co_await callUnary<mt::GetUtterancesRequest, mt::GetUtterancesResponse>(recordMethod("GetUtterances"),
        std::move(request), createCallOptions());
}

// The text is sent exactly as given; an empty one is neither refused nor trimmed here.
QCoro::Task<mt::UpdateUtteranceResponse> MeetingGrpcService::updateUtterance(std::string meetingId,
    std::string utteranceId, std::string text) const
{
    mt::UpdateUtteranceRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_utterance_id(std::move(utteranceId));
    request.set_text(std::move(text));
    co_return co_await callUnary<mt::UpdateUtteranceRequest, mt::UpdateUtteranceResponse>(
        recordMethod("UpdateUtterance"), std::move(request), createCallOptions());
}

QCoro::Task<mt::ListSpeakersResponse> MeetingGrpcService::listSpeakers(std::string meetingId) const
{
    mt::ListSpeakersRequest request;
    request.set_meeting_id(std::move(meetingId));
    co_return co_await callUnary<mt::ListSpeakersRequest, mt::ListSpeakersResponse>(recordMethod("ListSpeakers"),
        std::move(request), createCallOptions());
}

QCoro::Task<mt::RegisterSpeakerResponse> MeetingGrpcService::registerSpeaker(std::string meetingId, std::string name,
    std::optional<QByteArray> sample) const
{
    mt::RegisterSpeakerRequest request;
    request.set_meeting_id(std::move(meetingId));
    // Creates the nested message inside the request and returns a pointer the request owns. It
    // must be filled before the request is moved into the call below.
    auto* registration = request.mutable_registration();
    registration->set_name(std::move(name));
    // The length is passed along because audio bytes may contain zeros, and a plain C string would
    // end at the first one. Without a sample the field stays unset.
    if (sample)
        registration->set_audio_sample(sample->constData(), static_cast<std::size_t>(sample->size()));
    // Set with or without a sample. Nothing here resamples, so the bytes passed in must already be
    // at kSpeakerSampleRateHz.
    registration->set_sample_rate_hz(kSpeakerSampleRateHz);
    co_return co_await callUnary<mt::RegisterSpeakerRequest, mt::RegisterSpeakerResponse>(
        recordMethod("RegisterSpeaker"), std::move(request), createCallOptions());
}

QCoro::Task<mt::UpdateSpeakerResponse> MeetingGrpcService::updateSpeaker(std::string meetingId, std::string speakerId,
    std::string displayName) const
{
    mt::UpdateSpeakerRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_speaker_id(std::move(speakerId));
    request.set_display_name(std::move(displayName));
    co_return co_await callUnary<mt::UpdateSpeakerRequest, mt::UpdateSpeakerResponse>(recordMethod("UpdateSpeaker"),
        std::move(request), createCallOptions());
}

// Source and target are both plain strings, so the compiler does not notice when they are swapped;
// keep the order of source first, then target.
QCoro::Task<mt::MergeSpeakersResponse> MeetingGrpcService::mergeSpeakers(std::string meetingId,
    std::string sourceSpeakerId, std::string targetSpeakerId) const
{
    mt::MergeSpeakersRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_source_speaker_id(std::move(sourceSpeakerId));
    request.set_target_speaker_id(std::move(targetSpeakerId));
    co_return co_await callUnary<mt::MergeSpeakersRequest, mt::MergeSpeakersResponse>(recordMethod("MergeSpeakers"),
        std::move(request), createCallOptions());
}

// Not a coroutine: it returns the stream at once, and events reach the caller through handlers.
// The deadline is kSummaryTimeout in place of the default used by the unary calls.
MeetingStream<mt::GenerateSummaryRequest, mt::GenerateSummaryEvent> MeetingGrpcService::generateSummaryStream(
    std::string meetingId, mt::SummaryStyle style, std::optional<std::string> instructions,
    StreamHandlers<mt::GenerateSummaryEvent> handlers) const
{
    mt::GenerateSummaryRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_style(style);
    // Action items and decisions are requested with every summary; only the style and the
    // instructions vary. Missing instructions go out as an empty prompt.
    request.set_extract_action_items(true);
    request.set_extract_decisions(true);
    request.set_custom_prompt(instructions.value_or(std::string()));
    request.set_provider_id(std::string());
    return serverStream<mt::GenerateSummaryRequest, mt::GenerateSummaryEvent>(summaryMethod("GenerateSummaryStream"),
        std::move(request), createCallOptions(kSummaryTimeout), std::move(handlers));
}

// Belongs to the summary service, not the record service. Transcript and summary are always
// included and the recording is always left out, so callers choose only the meeting, the folder
// and the format.
QCoro::Task<mt::ExportMeetingResponse> MeetingGrpcService::exportMeeting(std::string meetingId, std::string exportDir,
    mt::MeetingExportFormat format) const
{
    mt::ExportMeetingRequest request;
    request.set_meeting_id(std::move(meetingId));
    request.set_export_dir(std::move(exportDir));
    request.set_include_transcript(true);
    request.set_include_summary(true);
    request.set_include_recording(false);
    request.set_format(format);
    co_return co_await callUnary<mt::ExportMeetingRequest, mt::ExportMeetingResponse>(summaryMethod("ExportMeeting"),
        std::move(request), createCallOptions());
}

// Takes no arguments and sends an empty request. It too goes through summaryMethod, although it
// asks about meetings in general.
QCoro::Task<mt::GetMeetingCapabilitiesResponse> MeetingGrpcService::getCapabilities() const
{
    co_return co_await callUnary<mt::GetMeetingCapabilitiesRequest, mt::GetMeetingCapabilitiesResponse>(
        summaryMethod("GetMeetingCapabilities"), mt::GetMeetingCapabilitiesRequest(), createCallOptions());
}

// The list macro below applies this to each of its entries, so a unary live call is added by
// extending the list. The variadic form forwards an entry's arguments unchanged, whatever their
// number, and liveMethod supplies the path.
#define TOLVANE_DEFINE_LIVE_CALL(...) TOLVANE_FACADE_DEFINE_CALL(MeetingGrpcService, liveMethod, std::nullopt, __VA_ARGS__)
TOLVANE_MEETING_LIVE_CALLS(TOLVANE_DEFINE_LIVE_CALL)
#undef TOLVANE_DEFINE_LIVE_CALL

MeetingStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent> MeetingGrpcService::watchLiveSession(
    mt::WatchMeetingLiveSessionRequest request, StreamHandlers<mt::MeetingLiveEvent> handlers) const
{
    // Unlike watchPostprocess, this watch is given a time limit, kLiveWatchTimeout.
    return serverStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent>(liveMethod("WatchMeetingLiveSession"),
        std::move(request), createCallOptions(kLiveWatchTimeout), std::move(handlers));
}

// Same pattern as the live calls with postprocessMethod for the path. Each helper macro is
// undefined right after its list has been expanded, so neither name stays in use beyond it.
#define TOLVANE_DEFINE_POSTPROCESS_CALL(...) TOLVANE_FACADE_DEFINE_CALL(MeetingGrpcService, postprocessMethod, std::nullopt, __VA_ARGS__)
TOLVANE_MEETING_POSTPROCESS_CALLS(TOLVANE_DEFINE_POSTPROCESS_CALL)
#undef TOLVANE_DEFINE_POSTPROCESS_CALL

MeetingStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent> MeetingGrpcService::watchPostprocess(
    mt::WatchMeetingPostprocessRequest request, StreamHandlers<mt::MeetingPostprocessEvent> handlers) const
{
    // The watch has no deadline of its own: it ends with the operation or the connection.
    return serverStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent>(
        postprocessMethod("WatchMeetingPostprocess"), std::move(request), CallOptions{}, std::move(handlers));
}

} // namespace tolvane
