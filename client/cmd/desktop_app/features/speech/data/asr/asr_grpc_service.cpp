/*
 * Sends the speech recognition calls through the node agent connector: one request with a single
 * reply, and one model download whose events go to the caller's handlers.
 */
#include "features/speech/data/asr/asr_grpc_service.h"

#include "features/speech/data/asr/asr_model_download_check.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

AsrGrpcService& AsrGrpcService::instance()
{
    // Built on the first call and shared by later callers.
    static AsrGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<sp::GetASRCapabilitiesResponse> AsrGrpcService::getASRCapabilities(Timeout timeout) const
{
    auto reply = co_await unary<sp::GetASRCapabilitiesRequest, sp::GetASRCapabilitiesResponse>(
        "GetASRCapabilities", {}, timeout);
    // A reply can arrive normally and still carry an error, so this must run before the reply is
    // handed out.
    throwIfFailed(reply);
    co_return reply;
}

AsrGrpcService::Download AsrGrpcService::downloadASRModel(std::string modelId, Timeout timeout,
    SpeechStreamHandlers<sp::ASRModelDownloadProgress> handlers) const
{
    sp::DownloadASRModelRequest request;
    request.set_model_id(std::move(modelId));
    // The check passed here decides whether an event means progress, completion or failure.
    return download<sp::DownloadASRModelRequest, sp::ASRModelDownloadProgress>(
        "DownloadASRModel", std::move(request), timeout, AsrModelDownloadCheck{}, std::move(handlers));
}

} // namespace tolvane
