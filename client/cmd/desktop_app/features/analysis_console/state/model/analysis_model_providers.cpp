#include "features/analysis_console/state/model/analysis_model_providers.h"

#include "features/analysis_console/state/analysis_client_providers.h"
#include "features/analysis_console/state/analysis_reply_check.h"

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/wire_record_list.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"

#include <stdexcept>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

std::shared_ptr<const AnalysisModelServiceClient> requireClient(std::shared_ptr<const AnalysisModelServiceClient> client)
{
    if (!client)
        throw StateError(QStringLiteral("Analysis channel is not available"));
    return client;
}

CallOptions listDeadline()
{
    CallOptions options;
    options.timeout = kModelListDeadline;
    return options;
}

} // namespace

QCoro::Task<QList<AnalysisModel>> loadAnalysisModels(std::shared_ptr<const AnalysisModelServiceClient> client)
{
    requireClient(client);
    pa::ListModelsRequest request;
    request.set_include_remote(true);
    request.set_only_downloaded(false);
    auto result = co_await client->listModels(std::move(request), listDeadline());
    const auto reply = checkedAnalysisReply(std::move(result));
    co_return wireRecordList<QList>(reply.models(), &AnalysisModel::fromPb);
}

QCoro::Task<QList<FastTextModel>> loadFastTextModels(std::shared_ptr<const AnalysisModelServiceClient> client)
{
    requireClient(client);
    auto result = co_await client->listFastTextModels({}, listDeadline());
    const auto reply = checkedAnalysisReply(std::move(result));
    if (reply.models().empty())
        throw std::runtime_error("No FastText models found");
    co_return wireRecordList<QList>(reply.models(), &FastTextModel::fromPb);
}

QList<FastTextModel> installedFastTextModels(const QList<FastTextModel>& models)
{
    QList<FastTextModel> installed;
    for (const FastTextModel& model : models) {
        if (model.isInstalled)
            installed.append(model);
    }
    return installed;
}

const NotifierProvider<StateHolder<int>> analysisModelsRevisionProvider{
    "analysisModelsRevisionProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};
const NotifierProvider<StateHolder<int>> fastTextModelsRevisionProvider{
    "fastTextModelsRevisionProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

// The client is read when the list loads; a new client (channel or scope change) loads it again.
const NotifierProvider<AnalysisModelsNotifier> analysisModelsProvider{"analysisModelsProvider", [](Ref& ref) {
    ref.watch(analysisModelsRevisionProvider);
    auto notifier = std::make_unique<AnalysisModelsNotifier>();
    auto client = ref.read(analysisModelClientProvider);
    notifier->load([client] { return loadAnalysisModels(client); }, RetryPolicy::holderDefault());
    return notifier;
}};

const NotifierProvider<FastTextModelsNotifier> fastTextModelsProvider{"fastTextModelsProvider", [](Ref& ref) {
    ref.watch(fastTextModelsRevisionProvider);
    auto notifier = std::make_unique<FastTextModelsNotifier>();
    auto client = ref.read(analysisModelClientProvider);
    notifier->load([client] { return loadFastTextModels(client); }, RetryPolicy::holderDefault());
    return notifier;
}};

} // namespace tolvane
