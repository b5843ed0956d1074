/*
 * Fakes the provider and model service with one macro line per RPC, each giving the method its own
 * replies and request log. A test pushes replies before the client calls and reads the log
 * afterwards; one method's replies are not derived from another's, so adding a provider does not
 * change what ListProviders answers.
 */
#pragma once

// The node agent's provider and model service, scripted per test: each method answers from its
// queue in order and keeps what it received.
//
//   FakeProviderModelService providers;
//   server.addService(&providers);
//   providers.ListProvidersReplies.push(UnaryReply<llm::ListProvidersResponse>::success(reply));
//   ... providers.ListProvidersRequests.last()

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/llm/providers_models.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// No access label appears here although tests reach the queues and logs from outside, so the
// public access comes from the macro.
class FakeProviderModelService : public llm::ProviderModelService::Service {
    // The first argument must be the exact RPC name, as it also forms the member names:
    // ListProviders gives ListProvidersReplies and ListProvidersRequests. The other two are its
    // request and response types.
    TOLVANE_FAKE_UNARY(ListProviders, llm::ListProvidersRequest, llm::ListProvidersResponse)
    TOLVANE_FAKE_UNARY(AddProvider, llm::AddProviderRequest, llm::AddProviderResponse)
    TOLVANE_FAKE_UNARY(UpdateProvider, llm::UpdateProviderRequest, llm::UpdateProviderResponse)
    TOLVANE_FAKE_UNARY(RemoveProvider, llm::RemoveProviderRequest, llm::RemoveProviderResponse)
    TOLVANE_FAKE_UNARY(TestProvider, llm::TestProviderRequest, llm::TestProviderResponse)
    TOLVANE_FAKE_UNARY(ListPresets, llm::ListPresetsRequest, llm::ListPresetsResponse)
    TOLVANE_FAKE_UNARY(ListKeyGroups, llm::ListKeyGroupsRequest, llm::ListKeyGroupsResponse)
    TOLVANE_FAKE_UNARY(GetAllDefaultModels, llm::GetAllDefaultModelsRequest, llm::GetAllDefaultModelsResponse)
    TOLVANE_FAKE_UNARY(SetDefaultModel, llm::SetDefaultModelRequest, llm::SetDefaultModelResponse)
    TOLVANE_FAKE_UNARY(ListUnifiedModels, llm::ListUnifiedModelsRequest, llm::ListUnifiedModelsResponse)
    TOLVANE_FAKE_UNARY(ListRuntimeModels, llm::ListRuntimeModelsRequest, llm::ListRuntimeModelsResponse)
    TOLVANE_FAKE_UNARY(ListProviderModelCatalog, llm::ListProviderModelCatalogRequest, llm::ListProviderModelCatalogResponse)
    TOLVANE_FAKE_UNARY(RefreshProviderModelCatalog, llm::RefreshProviderModelCatalogRequest, llm::RefreshProviderModelCatalogResponse)
};

} // namespace tolvane::test
