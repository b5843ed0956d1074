/*
 * Sends the wake-word calls to the node agent, one method per remote call, through the base class
 * helpers unary, download and stream. Most methods fill a request, attach a deadline from the
 * header and hand the answer back unread, so judging it is left to the caller. Downloads and
 * cancels differ: their messages go through KwsModelDownloadCheck. A session runs from start,
 * whose reply carries the session id, to the watch and stop calls that need that id.
 */
#include "features/speech/data/kws/kws_grpc_service.h"

#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/kws/kws_model_download_check.h"
#include "features/speech/data/kws/wake_word_rules.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

// The service is built on the first call and shared from then on; C++ makes that first
// construction happen once even when threads race for it.
KwsGrpcService& KwsGrpcService::instance()
{
    static KwsGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<sp::GetKWSCapabilitiesResponse> KwsGrpcService::getKWSCapabilities() const
{
    co_return co_await unary<sp::GetKWSCapabilitiesRequest, sp::GetKWSCapabilitiesResponse>(
        "GetKWSCapabilities", {}, kQueryTimeout);
}

KwsGrpcService::Download KwsGrpcService::downloadKWSModel(std::string modelId,
    SpeechStreamHandlers<sp::KWSModelDownloadProgress> handlers) const
{
    sp::DownloadKWSModelRequest request;
    request.set_request_id(newSpeechRequestId());
    // The id is copied here, not moved, because the same string then becomes the one the check
    // expects in every event.
    request.set_model_id(modelId);
    return download<sp::DownloadKWSModelRequest, sp::KWSModelDownloadProgress>("DownloadKWSModel", std::move(request),
        kDownloadTimeout, KwsModelDownloadCheck(std::move(modelId)), std::move(handlers));
}

// Both ids are taken by value so that they live in the coroutine frame and can still be compared
// after the await.
QCoro::Task<sp::KWSModelDownloadProgress> KwsGrpcService::cancelKWSModelDownload(
    std::string operationId, std::string modelId) const
{
    sp::CancelKWSModelDownloadRequest request;
    request.set_request_id(newSpeechRequestId());
    request.set_operation_id(operationId);
    auto reply = co_await unary<sp::CancelKWSModelDownloadRequest, sp::KWSModelDownloadProgress>(
        "CancelKWSModelDownload", std::move(request), kSessionTimeout);
    // Failures of the call itself are thrown above this block, so only refusals of the reply's
    // content are logged here.
    try {
        // The answer must be about the download it cancels before it is read as its progress.
        if (reply.operation_id() != operationId || reply.model_id() != modelId) {
            throw SpeechProtocolError(QStringLiteral("Node returned an invalid KWS cancellation identity"));
        }
        // A new check has no operation fixed yet and would take any non-blank one, hence the
        // comparison above. The stage need not be cancelled: a reply saying completed also passes
        // if it keeps the other rules.
        KwsModelDownloadCheck(std::move(modelId)).accept(reply);
    } catch (const SpeechProtocolError& refusal) {
        logRefusal(refusal);
        throw;
    }
    co_return reply;
}

// The phrase goes through the same primaryWakeWord as a session start, so both send it trimmed in
// the same way.
QCoro::Task<sp::ValidateWakeWordResponse> KwsGrpcService::validateWakeWord(std::string modelId, QString phrase) const
{
    sp::ValidateWakeWordRequest request;
    request.set_model_id(std::move(modelId));
    *request.mutable_keyword() = primaryWakeWord(phrase);
    co_return co_await unary<sp::ValidateWakeWordRequest, sp::ValidateWakeWordResponse>(
        "ValidateWakeWord", std::move(request), kQueryTimeout);
}

QCoro::Task<sp::WakeWordSessionResponse> KwsGrpcService::startWakeWordSession(WakeWordSessionStart start) const
{
    sp::StartWakeWordSessionRequest request;
    request.set_request_id(newSpeechRequestId());
    request.set_model_id(std::move(start.modelId));
    request.set_media_session_id(std::move(start.mediaSessionId));
    request.set_media_session_generation(std::move(start.mediaSessionGeneration));
    *request.add_keywords() = primaryWakeWord(start.phrase);
    // Exactly one keyword is added to the request, whether or not the session is a test.
    request.set_test_only(start.testOnly);
    co_return co_await unary<sp::StartWakeWordSessionRequest, sp::WakeWordSessionResponse>(
        "StartWakeWordSession", std::move(request), kSessionTimeout);
}

KwsGrpcService::Watch KwsGrpcService::watchWakeWordSession(std::string wakeSessionId,
    SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers) const
{
    sp::WatchWakeWordSessionRequest request;
    request.set_wake_session_id(std::move(wakeSessionId));
    return stream<sp::WatchWakeWordSessionRequest, sp::WakeWordSessionEvent>(
        "WatchWakeWordSession", std::move(request), kWatchTimeout, std::move(handlers));
}

QCoro::Task<sp::WakeWordSessionResponse> KwsGrpcService::stopWakeWordSession(std::string wakeSessionId) const
{
    sp::StopWakeWordSessionRequest request;
    request.set_request_id(newSpeechRequestId());
    request.set_wake_session_id(std::move(wakeSessionId));
    co_return co_await unary<sp::StopWakeWordSessionRequest, sp::WakeWordSessionResponse>(
        "StopWakeWordSession", std::move(request), kSessionTimeout);
}

} // namespace tolvane
