#include "features/model_providers/data/provider_grpc_service.h"

#include "features/llm/data/common/connection_check.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/providers/model_catalog_lists.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace {

const TaggedLogger& providerLog()
{
    static const TaggedLogger logger(QStringLiteral("ProviderGrpc"));
    return logger;
}

} // namespace

ProviderGrpcService& ProviderGrpcService::instance()
{
    static ProviderGrpcService service(NodeAgentConnector::instance());
    return service;
}

ProviderGrpcService::ProviderGrpcService(const ChannelProvider& channels)
    : channels_(channels), service_(channels)
{
}

QCoro::Task<QList<ProviderDetail>> ProviderGrpcService::listProviders(std::optional<ProviderCapability> capabilityFilter)
{
    requireNodeAgentConnection(channels_);
    llm::ListProvidersRequest request;
    if (capabilityFilter)
        request.set_capability_filter(providerCapabilityToProto(*capabilityFilter));
    const auto response = co_await service_.listProviders(std::move(request));
    co_return wireRecordList<QList>(response.providers(), convertProviderDetail);
}

QCoro::Task<ProviderMutationResult> ProviderGrpcService::addProvider(NewProvider provider)
{
    requireNodeAgentConnection(channels_);
    auto request = buildAddProviderRequest(provider);
    provider.apiKey.reset();
    const auto response = co_await service_.addProvider(std::move(request));
    co_return convertAddProviderMutationResponse(response);
}

QCoro::Task<ProviderMutationResult> ProviderGrpcService::updateProvider(ProviderUpdate update)
{
    requireNodeAgentConnection(channels_);
    auto request = buildProviderUpdateRequest(update);
    update.apiKey.reset();
    const auto response = co_await service_.updateProvider(std::move(request));
    co_return convertUpdateProviderMutationResponse(response);
}

QCoro::Task<void> ProviderGrpcService::removeProvider(QString providerId)
{
    requireNodeAgentConnection(channels_);
    llm::RemoveProviderRequest request;
    request.set_provider_id(providerId.toStdString());
    co_await service_.removeProvider(std::move(request));
}

QCoro::Task<ProviderValidationReport> ProviderGrpcService::testProvider(QString providerId)
{
    requireNodeAgentConnection(channels_);
    llm::TestProviderRequest request;
    request.set_provider_id(providerId.toStdString());
    const auto response = co_await service_.testProvider(std::move(request));
    if (!response.has_validation_report())
        throw LlmReplyError("testProvider returned no validation report");
    co_return convertProviderValidationReport(response.validation_report());
}

QCoro::Task<QList<ProviderPreset>> ProviderGrpcService::listPresets()
{
    requireNodeAgentConnection(channels_);
    try {
        const auto response = co_await service_.listPresets(llm::ListPresetsRequest());
        co_return wireRecordList<QList>(response.presets(), convertProviderPreset);
    } catch (const GrpcPublicFailure& failure) {
        // The add-provider page has nothing to offer without presets; say so on our own line.
        providerLog().e(QStringLiteral("listPresets 失败: code=")
            + QString::fromStdString(brivanta::client::common::ErrorCode_Name(failure.code)));
        throw;
    }
}

QCoro::Task<QList<ProviderKeyGroup>> ProviderGrpcService::listKeyGroups()
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.listKeyGroups(llm::ListKeyGroupsRequest());
    co_return wireRecordList<QList>(response.groups(), convertProviderKeyGroup);
}

QCoro::Task<DefaultProviders> ProviderGrpcService::getAllDefaultModels()
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.getAllDefaultModels(llm::GetAllDefaultModelsRequest());
    co_return convertDefaultProviders(response);
}

QCoro::Task<void> ProviderGrpcService::setDefaultModel(ProviderCapability capability, QString providerId)
{
    requireNodeAgentConnection(channels_);
    co_await service_.setDefaultModel(
        ModelLists::setDefaultModel(providerId.toStdString(), providerCapabilityToProto(capability)));
}

QCoro::Task<QList<UnifiedModelEntry>> ProviderGrpcService::listUnifiedModels(brivanta::client::common::WorkerType workerType)
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.listUnifiedModels(ModelLists::listUnifiedModels(workerType));
    co_return wireRecordList<QList>(response.models(), convertUnifiedModelEntry);
}

QCoro::Task<QList<llm::RuntimeModelEntry>> ProviderGrpcService::listRuntimeModels(
    llm::ProviderBackendType backendType, QString apiEndpoint)
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.listRuntimeModels(ModelLists::listRuntimeModels(backendType, apiEndpoint));
    co_return QList<llm::RuntimeModelEntry>(response.models().begin(), response.models().end());
}

} // namespace tolvane
