/*
 * Sends the calls for listing, downloading, deleting, activating and importing analysis models,
 * and their fastText counterparts, through one shared PluginScopedCalls member. Each method joins
 * the service prefix with its method name and hands over the request, the options and either an
 * owner or stream handlers. Calls with a single reply come back as a QCoro task of a UnaryResult,
 * while the two downloads return a stream pointer and report through handlers. No method reads the
 * reply or keeps state between calls, so results and failures reach the caller just as calls_
 * delivers them.
 */
#include "features/analysis_console/data/analysis_model_service_client.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {
// The method name is appended directly, so both slashes are needed: with "ListModels" the path
// becomes "/brivanta.client.plugins.analysis.AnalysisModelService/ListModels". Package and service
// name must match the worker's protocol exactly, as the compiler can't check this text.
const std::string kAnalysisModelService = "/brivanta.client.plugins.analysis.AnalysisModelService/";
} // namespace

QCoro::Task<UnaryResult<pa::ListModelsResponse>> AnalysisModelServiceClient::listModels(pa::ListModelsRequest request, CallOptions perCall,
    QObject* owner) const
{
    // Returns the task itself without awaiting it, so this method is no coroutine and the by-value
    // arguments can be moved straight on.
    return calls_.unary<pa::ListModelsRequest, pa::ListModelsResponse>(kAnalysisModelService + "ListModels", std::move(request),
        std::move(perCall), owner);
}

AnalysisModelServiceClient::DownloadModelStream AnalysisModelServiceClient::downloadModel(pa::DownloadModelRequest request, CallOptions perCall,
    StreamHandlers<pa::DownloadModelProgress> handlers) const
{
    // A server stream sends several progress messages for one request, hence the handlers in place
    // of an owner and a task.
    return calls_.serverStream<pa::DownloadModelRequest, pa::DownloadModelProgress>(kAnalysisModelService + "DownloadModel", std::move(request),
        std::move(perCall), std::move(handlers));
}

QCoro::Task<UnaryResult<pa::DeleteModelResponse>> AnalysisModelServiceClient::deleteModel(pa::DeleteModelRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::DeleteModelRequest, pa::DeleteModelResponse>(kAnalysisModelService + "DeleteModel", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::SetActiveModelResponse>> AnalysisModelServiceClient::setActiveModel(pa::SetActiveModelRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::SetActiveModelRequest, pa::SetActiveModelResponse>(kAnalysisModelService + "SetActiveModel", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::ImportModelResponse>> AnalysisModelServiceClient::importModel(pa::ImportModelRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ImportModelRequest, pa::ImportModelResponse>(kAnalysisModelService + "ImportModel", std::move(request),
        std::move(perCall), owner);
}

QCoro::Task<UnaryResult<pa::ListFastTextModelsResponse>> AnalysisModelServiceClient::listFastTextModels(pa::ListFastTextModelsRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::ListFastTextModelsRequest, pa::ListFastTextModelsResponse>(kAnalysisModelService + "ListFastTextModels", std::move(request),
        std::move(perCall), owner);
}

AnalysisModelServiceClient::DownloadFastTextModelStream AnalysisModelServiceClient::downloadFastTextModel(pa::DownloadFastTextModelRequest request, CallOptions perCall,
    StreamHandlers<pa::DownloadFastTextModelProgress> handlers) const
{
    // Same route as downloadModel but with the fastText message types; the two template arguments
    // and the method name must be changed together.
    return calls_.serverStream<pa::DownloadFastTextModelRequest, pa::DownloadFastTextModelProgress>(kAnalysisModelService + "DownloadFastTextModel", std::move(request),
        std::move(perCall), std::move(handlers));
}

QCoro::Task<UnaryResult<pa::DeleteFastTextModelResponse>> AnalysisModelServiceClient::deleteFastTextModel(pa::DeleteFastTextModelRequest request, CallOptions perCall,
    QObject* owner) const
{
    return calls_.unary<pa::DeleteFastTextModelRequest, pa::DeleteFastTextModelResponse>(kAnalysisModelService + "DeleteFastTextModel", std::move(request),
        std::move(perCall), owner);
}

} // namespace tolvane
