/*
 * Sends the diarization requests as unary calls through the scoped plug-in calls; each method
 * returns the task unawaited, so the outcome reaches the caller as a UnaryResult.
 */
#include "features/plugin_settings/data/diarization/diarization_service_client.h"

namespace tolvane {

namespace dz = brivanta::client::plugins::diarization;

namespace {
// Package, service and closing slash; adding "ExtractEmbedding" completes the gRPC path. The names
// must match the service's proto definition, or the server won't find the method.
const std::string kDiarizationService = "/brivanta.client.plugins.diarization.DiarizationService/";
}

QCoro::Task<UnaryResult<dz::GetDiarizationModelsResponse>> DiarizationServiceClient::getModels(
    dz::GetDiarizationModelsRequest request, QObject* owner) const
{
    return calls_.unary<dz::GetDiarizationModelsRequest, dz::GetDiarizationModelsResponse>(kDiarizationService + "GetModels",
        std::move(request), CallOptions{}, owner);
}

QCoro::Task<UnaryResult<dz::ExtractEmbeddingResponse>> DiarizationServiceClient::extractEmbedding(
    dz::ExtractEmbeddingRequest request, QObject* owner) const
{
    return calls_.unary<dz::ExtractEmbeddingRequest, dz::ExtractEmbeddingResponse>(kDiarizationService + "ExtractEmbedding",
        std::move(request), CallOptions{}, owner);
}

} // namespace tolvane
