#pragma once

// The demo's provider and model service: the scripted fake, except that the configured providers
// and the default of each capability are kept, so a provider added, changed, removed or made
// default shows in the next listing. A change is partial: only the fields the request carries
// change, and the changed provider comes back in the reply. Every call is still recorded in the fake's request logs.
//
//   DemoProviderModelService providers;
//   providers.keep(initialList, initialDefaults);

#include "testing/fake_llm/fake_provider_model_service.h"

#include <mutex>

namespace tolvane::test {

class DemoProviderModelService final : public FakeProviderModelService {
public:
    void keep(llm::ListProvidersResponse providers, llm::GetAllDefaultModelsResponse defaults);
    // Whether `providerId` is a configured, active chat provider.
    bool hasChatProvider(const std::string& providerId);

    grpc::Status ListProviders(grpc::ServerContext* context, const llm::ListProvidersRequest* request,
        llm::ListProvidersResponse* response) override;
    grpc::Status AddProvider(grpc::ServerContext* context, const llm::AddProviderRequest* request,
        llm::AddProviderResponse* response) override;
    grpc::Status UpdateProvider(grpc::ServerContext* context, const llm::UpdateProviderRequest* request,
        llm::UpdateProviderResponse* response) override;
    // The demo's local runtime is not running: asking it for its models fails as a refused connection.
    grpc::Status ListRuntimeModels(grpc::ServerContext* context, const llm::ListRuntimeModelsRequest* request,
        llm::ListRuntimeModelsResponse* response) override;
    // Every active provider's model for the worker type, the default marked.
    grpc::Status ListUnifiedModels(grpc::ServerContext* context, const llm::ListUnifiedModelsRequest* request,
        llm::ListUnifiedModelsResponse* response) override;
    grpc::Status RemoveProvider(grpc::ServerContext* context, const llm::RemoveProviderRequest* request,
        llm::RemoveProviderResponse* response) override;
    grpc::Status GetAllDefaultModels(grpc::ServerContext* context, const llm::GetAllDefaultModelsRequest* request,
        llm::GetAllDefaultModelsResponse* response) override;
    grpc::Status SetDefaultModel(grpc::ServerContext* context, const llm::SetDefaultModelRequest* request,
        llm::SetDefaultModelResponse* response) override;

private:
    // Calls come on the server's threads.
    std::mutex mutex_;
    llm::ListProvidersResponse providers_;
    llm::GetAllDefaultModelsResponse defaults_;
    int added_ = 0;
};

} // namespace tolvane::test
