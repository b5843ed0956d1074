/*
 * Fetches the voices and models for speech synthesis and derives a list of languages from the
 * voices. Both calls await a unary reply, run it through check and return it whole;
 * synthesisLanguages is static and works on a reply already fetched.
 */
#include "features/speech/data/tts/tts_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

TtsGrpcService& TtsGrpcService::instance()
{
    static TtsGrpcService service(NodeAgentConnector::instance());
    return service;
}

template <class Reply>
void TtsGrpcService::check(const Reply& reply) const
{
    if (reply.has_error() && (isFailure(reply.error()) || !reply.error().message().empty())) {
        throw handleCommonError(&reply.error());
    }
}

QCoro::Task<sp::GetTTSCapabilitiesResponse> TtsGrpcService::getTTSCapabilities() const
{
    auto reply = co_await unary<sp::GetTTSCapabilitiesRequest, sp::GetTTSCapabilitiesResponse>(
        "GetTTSCapabilities", {}, std::nullopt);
    check(reply);
    co_return reply;
}

QCoro::Task<sp::GetTTSModelsResponse> TtsGrpcService::getTTSModels() const
{
    sp::GetTTSModelsRequest request;
    // The unspecified type stands for no filter.
    request.set_model_type_filter(sp::TTS_MODEL_TYPE_UNSPECIFIED);
    auto reply = co_await unary<sp::GetTTSModelsRequest, sp::GetTTSModelsResponse>(
        "GetTTSModels", std::move(request), std::nullopt);
    check(reply);
    co_return reply;
}

std::vector<std::string> TtsGrpcService::synthesisLanguages(const sp::GetTTSCapabilitiesResponse& reply)
{
    std::vector<std::string> languages;
    for (const auto& voice : reply.voices()) {
        for (const auto& language : voice.supported_languages()) {
            // The linear search keeps the order in which languages appear: voices with en, zh and
            // then zh, ja give en, zh, ja.
            if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                languages.push_back(language);
            }
        }
    }
    return languages;
}

} // namespace tolvane
