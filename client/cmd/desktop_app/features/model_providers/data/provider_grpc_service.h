#pragma once

// The app's client of the node agent's provider service: plain records in, plain records out,
// over the facade class ProviderModelGrpcService (which takes the connector's current channel per
// call, so a reconnect needs nothing rebuilt here).
//
//   auto& providers = ProviderGrpcService::instance();
//   const QList<ProviderDetail> llms = co_await providers.listProviders(ProviderCapability::llm);
//   const ProviderMutationResult saved = co_await providers.updateProvider({.providerId = id, .isActive = false});
//
// Every operation fails at once with StateError "gRPC service unavailable" while the connector has
// no channel, before its request is built. A reply with `success` false throws its
// CommonPublicFailure, a failed call its GrpcPublicFailure; replies that contradict themselves or
// lack what they must carry throw LlmReplyError naming the operation.

#include "features/model_providers/data/provider_gateway.h"

#include "features/llm/data/providers/provider_model_grpc_service.h"

#include "brivanta/facade/llm/providers_models.pb.h"

namespace tolvane {

class ChannelProvider;

class ProviderGrpcService final : public ProviderGateway {
public:
    static ProviderGrpcService& instance();
    explicit ProviderGrpcService(const ChannelProvider& channels);

    QCoro::Task<QList<ProviderDetail>> listProviders(std::optional<ProviderCapability> capabilityFilter = std::nullopt) override;
    QCoro::Task<ProviderMutationResult> addProvider(NewProvider provider) override;
    QCoro::Task<ProviderMutationResult> updateProvider(ProviderUpdate update) override;
    QCoro::Task<void> removeProvider(QString providerId) override;
    QCoro::Task<ProviderValidationReport> testProvider(QString providerId) override;
    QCoro::Task<QList<ProviderPreset>> listPresets() override;
    QCoro::Task<QList<ProviderKeyGroup>> listKeyGroups() override;
    QCoro::Task<DefaultProviders> getAllDefaultModels() override;
    QCoro::Task<void> setDefaultModel(ProviderCapability capability, QString providerId) override;
    QCoro::Task<QList<UnifiedModelEntry>> listUnifiedModels(
        brivanta::client::common::WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED) override;
    // The runtime's own model list (8 s deadline), as the node agent sent it.
    QCoro::Task<QList<brivanta::facade::llm::RuntimeModelEntry>> listRuntimeModels(
        brivanta::facade::llm::ProviderBackendType backendType, QString apiEndpoint = {});

private:
    const ChannelProvider& channels_;
    ProviderModelGrpcService service_;
};

} // namespace tolvane
