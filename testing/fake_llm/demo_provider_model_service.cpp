/*
 * Answers provider and default-model calls from two stored replies, which one mutex guards because
 * calls arrive on several threads. Adding, updating and setting a default first play a scripted
 * answer, and the stored state changes only when that answer has an OK status and success set.
 * Listings copy or derive their result from the same state, so they reflect earlier changes.
 * keep() supplies the initial state, and until it is called the lists are empty.
 */
#include "testing/fake_llm/demo_provider_model_service.h"

#include <algorithm>

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;

// Translates the capability a provider declares into the worker type that listings and defaults
// are keyed by. A capability without a case here becomes UNSPECIFIED instead of failing.
common::WorkerType workerTypeOf(llm::ProviderCapability capability)
{
    switch (capability) {
    case llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING: return common::WORKER_TYPE_TEXT_EMBEDDING;
    case llm::PROVIDER_CAPABILITY_IMAGE_EMBEDDING: return common::WORKER_TYPE_IMAGE_EMBEDDING;
    case llm::PROVIDER_CAPABILITY_LLM: return common::WORKER_TYPE_LLM;
    case llm::PROVIDER_CAPABILITY_VLM: return common::WORKER_TYPE_VLM;
    case llm::PROVIDER_CAPABILITY_RERANK: return common::WORKER_TYPE_RERANK;
    case llm::PROVIDER_CAPABILITY_SPEECH_TO_TEXT: return common::WORKER_TYPE_ASR;
    case llm::PROVIDER_CAPABILITY_TEXT_TO_SPEECH: return common::WORKER_TYPE_TTS;
    case llm::PROVIDER_CAPABILITY_TRANSLATION: return common::WORKER_TYPE_TRANSLATION;
    case llm::PROVIDER_CAPABILITY_REALTIME_S2S: return common::WORKER_TYPE_S2S;
    default: break;
    }
    return common::WORKER_TYPE_UNSPECIFIED;
}

// The provider the node agent would store for the request; the key itself is never kept.
llm::ProviderDetail providerFrom(const llm::AddProviderRequest& request, const std::string& id,
    const llm::ProviderValidationReport& report)
{
    llm::ProviderDetail provider;
    provider.set_provider_id(id);
    provider.set_preset_id(request.preset_id());
    provider.set_name(request.name());
    provider.set_alias(request.alias());
    provider.set_backend_type(request.backend_type());
    *provider.mutable_capabilities() = request.capabilities();
    provider.set_model_name(request.model_name());
    provider.set_api_endpoint(request.api_endpoint());
    provider.set_key_group_id(request.key_group_id());
    provider.set_service_region(request.service_region());
    provider.set_credential_id(request.credential_id());
    // The presence check matters because the mutable accessor creates the submessage. Copying
    // without it would make the stored provider claim an override that the request never had.
    if (request.has_manual_tool_capability_override())
        *provider.mutable_manual_tool_capability_override() = request.manual_tool_capability_override();
    // Only the fact that a key was given survives, so a request with an empty key is stored as
    // having none.
    provider.set_has_api_key(!request.api_key().empty());
    provider.set_is_active(true);
    *provider.mutable_validation_report() = report;
    return provider;
}

// The fields an update carries, over the stored provider; the key itself is never kept.
void applyUpdate(const llm::UpdateProviderRequest& request, llm::ProviderDetail& provider)
{
    // Each test is for presence, not for a non-empty value: an alias sent as an empty string
    // clears the stored alias, while an alias left out keeps it.
    if (request.has_name())
        provider.set_name(request.name());
    if (request.has_alias())
        provider.set_alias(request.alias());
    // A config replaces the whole capability list and does not merge with it. With LLM and VLM
    // stored, a config that carries only LLM leaves just LLM. The manual override is replaced only
    // if the config has one.
    if (request.has_config()) {
        *provider.mutable_capabilities() = request.config().capabilities();
        if (request.config().has_manual_tool_capability_override())
            *provider.mutable_manual_tool_capability_override() = request.config().manual_tool_capability_override();
    }
    if (request.has_model_name())
        provider.set_model_name(request.model_name());
    if (request.has_api_endpoint())
        provider.set_api_endpoint(request.api_endpoint());
    // An empty key counts as no change, so the flag keeps its stored value.
    if (request.has_api_key() && !request.api_key().empty())
        provider.set_has_api_key(true);
    if (request.has_key_group_id())
        provider.set_key_group_id(request.key_group_id());
    if (request.has_service_region())
        provider.set_service_region(request.service_region());
    if (request.has_credential_id())
        provider.set_credential_id(request.credential_id());
    if (request.has_is_active())
        provider.set_is_active(request.is_active());
}

} // namespace

void DemoProviderModelService::keep(llm::ListProvidersResponse providers, llm::GetAllDefaultModelsResponse defaults)
{
    // Both replies are swapped under one lock, so no other call sees the new providers with the
    // old defaults. The counter for added ids is not reset and goes on counting after a second
    // keep().
    std::lock_guard lock(mutex_);
    providers_ = std::move(providers);
    defaults_ = std::move(defaults);
}

bool DemoProviderModelService::hasChatProvider(const std::string& providerId)
{
    std::lock_guard lock(mutex_);
    // The id, the active flag and the LLM capability must all hold for the same provider. An
    // unknown id, an inactive provider or an embedding-only one gives false.
    return std::any_of(providers_.providers().begin(), providers_.providers().end(), [&](const llm::ProviderDetail& p) {
        return p.provider_id() == providerId && p.is_active()
            && std::find(p.capabilities().begin(), p.capabilities().end(), llm::PROVIDER_CAPABILITY_LLM) != p.capabilities().end();
    });
}

grpc::Status DemoProviderModelService::ListProviders(grpc::ServerContext*, const llm::ListProvidersRequest* request,
    llm::ListProvidersResponse* response)
{
    // The request is logged before the lock is taken, as the log is not part of the state that
    // mutex_ guards here.
    ListProvidersRequests.add(*request);
    std::lock_guard lock(mutex_);
    *response = providers_;
    return grpc::Status::OK;
}

grpc::Status DemoProviderModelService::AddProvider(grpc::ServerContext* context, const llm::AddProviderRequest* request,
    llm::AddProviderResponse* response)
{
    AddProviderRequests.add(*request);
    // The scripted answer says how the check went; the provider is the one asked for.
    const grpc::Status status = AddProviderReplies.next().answer(context, response);
    // A failed or unsuccessful answer goes back as scripted. Nothing is stored and no id is used
    // up, so the numbering of added providers has no gaps.
    if (!status.ok() || !response->success())
        return status;
    // The lock starts only after the scripted answer has been played, so other calls are not held
    // up during it.
    std::lock_guard lock(mutex_);
    // The counter is raised before use, so the first provider added gets demo-added-1. It never
    // goes down, so removing that provider does not free its id for the next one.
    const std::string id = "demo-added-" + std::to_string(++added_);
    *response->mutable_provider() = providerFrom(*request, id, response->validation_report());
    *providers_.add_providers() = response->provider();
    return status;
}

grpc::Status DemoProviderModelService::UpdateProvider(grpc::ServerContext* context,
    const llm::UpdateProviderRequest* request, llm::UpdateProviderResponse* response)
{
    UpdateProviderRequests.add(*request);
    // Held from the search to the last use of the iterator, because a removal on another thread
    // could invalidate it in between. The scripted answer is therefore played under the lock too,
    // and must not call back into a method that takes it.
    std::lock_guard lock(mutex_);
    auto* list = providers_.mutable_providers();
    const auto found = std::find_if(list->begin(), list->end(),
        [&](const llm::ProviderDetail& provider) { return provider.provider_id() == request->provider_id(); });
    if (found == list->end()) {
        // An unknown id is reported inside the reply while the gRPC status stays OK, so callers
        // have to look at the error field. This path returns before a scripted answer is taken.
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
        response->mutable_error()->set_message("no provider " + request->provider_id());
        return grpc::Status::OK;
    }
    // The scripted answer says how the check of the changed provider went.
    const grpc::Status status = UpdateProviderReplies.next().answer(context, response);
    if (!status.ok() || !response->success())
        return status;
    // Changes the stored provider itself, through the iterator. The scripted validation report
    // then replaces the old one, and the reply gets a copy of the result, so the caller sees the
    // same data as the next listing.
    applyUpdate(*request, *found);
    *found->mutable_validation_report() = response->validation_report();
    *response->mutable_provider() = *found;
    return status;
}

grpc::Status DemoProviderModelService::ListRuntimeModels(grpc::ServerContext* context, const llm::ListRuntimeModelsRequest* request,
    llm::ListRuntimeModelsResponse* response)
{
    ListRuntimeModelsRequests.add(*request);
    // A test can script this call; without a script, the error below is the answer.
    if (ListRuntimeModelsReplies.scripted())
        return ListRuntimeModelsReplies.next().answer(context, response);
    // The failure travels in the reply with an OK status, and the message repeats the endpoint
    // asked for, so it shows which address was tried.
    response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE);
    response->mutable_error()->set_message("the model runtime does not answer at " + request->api_endpoint());
    return grpc::Status::OK;
}

grpc::Status DemoProviderModelService::ListUnifiedModels(grpc::ServerContext* context, const llm::ListUnifiedModelsRequest* request,
    llm::ListUnifiedModelsResponse* response)
{
    ListUnifiedModelsRequests.add(*request);
    // A scripted reply replaces the derived list completely, and the stored providers are then not
    // consulted.
    if (ListUnifiedModelsReplies.scripted())
        return ListUnifiedModelsReplies.next().answer(context, response);
    std::lock_guard lock(mutex_);
    response->set_success(true);
    for (const llm::ProviderDetail& provider : providers_.providers()) {
        if (!provider.is_active())
            continue;
        // A provider gives an entry for each of its capabilities that maps to the requested worker
        // type. One with LLM and VLM appears once in a request for either type, under the same
        // model name.
        for (const auto capability : provider.capabilities()) {
            // The repeated enum field yields plain integers, hence the cast back to the enum.
            const common::WorkerType worker = workerTypeOf(llm::ProviderCapability(capability));
            if (worker != request->worker_type())
                continue;
            auto* entry = response->add_models();
            entry->set_id(provider.provider_id() + "/" + provider.model_name());
            entry->set_display_name(provider.name() + " · " + provider.model_name());
            entry->set_worker_type(worker);
            const bool local = provider.api_endpoint().find("localhost") != std::string::npos;
            entry->set_source(local ? llm::MODEL_SOURCE_LOCAL : llm::MODEL_SOURCE_CLOUD);
            entry->set_source_ref(provider.provider_id());
            entry->set_model_id(provider.model_name());
            // Failing validation does not hide a model: it stays in the list, marked as not
            // available.
            entry->set_available(provider.validation_report().status() == llm::PROVIDER_VALIDATION_STATUS_PASSED);
            // Worker type and provider must match in the same default entry. A provider that is
            // the LLM default is therefore not marked in a VLM listing unless it has a default
            // entry for that type as well.
            entry->set_is_default(std::any_of(defaults_.defaults().begin(), defaults_.defaults().end(),
                [&](const llm::DefaultModelEntry& d) { return d.worker_type() == worker && d.provider_id() == provider.provider_id(); }));
        }
    }
    return grpc::Status::OK;
}

grpc::Status DemoProviderModelService::RemoveProvider(grpc::ServerContext*, const llm::RemoveProviderRequest* request,
    llm::RemoveProviderResponse* response)
{
    RemoveProviderRequests.add(*request);
    std::lock_guard lock(mutex_);
    auto* list = providers_.mutable_providers();
    // Removing moves the kept providers to the front and erasing cuts off the rest. An unknown id
    // matches nothing, leaves the list as it was and still gets a success reply.
    list->erase(std::remove_if(list->begin(), list->end(),
                    [&](const llm::ProviderDetail& provider) { return provider.provider_id() == request->provider_id(); }),
        list->end());
    // Defaults that name the removed provider go as well, under the same lock, so no listing shows
    // a default whose provider has just been removed. No replacement is chosen.
    auto* defaults = defaults_.mutable_defaults();
    defaults->erase(std::remove_if(defaults->begin(), defaults->end(),
                        [&](const llm::DefaultModelEntry& entry) { return entry.provider_id() == request->provider_id(); }),
        defaults->end());
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoProviderModelService::GetAllDefaultModels(grpc::ServerContext*,
    const llm::GetAllDefaultModelsRequest* request, llm::GetAllDefaultModelsResponse* response)
{
    GetAllDefaultModelsRequests.add(*request);
    std::lock_guard lock(mutex_);
    *response = defaults_;
    return grpc::Status::OK;
}

grpc::Status DemoProviderModelService::SetDefaultModel(grpc::ServerContext* context, const llm::SetDefaultModelRequest* request,
    llm::SetDefaultModelResponse* response)
{
    SetDefaultModelRequests.add(*request);
    const grpc::Status status = SetDefaultModelReplies.next().answer(context, response);
    if (!status.ok() || !response->success())
        return status;
    // The request names a capability but defaults are stored by worker type, so it is translated
    // before the search.
    const common::WorkerType worker = workerTypeOf(request->capability());
    std::lock_guard lock(mutex_);
    auto* defaults = defaults_.mutable_defaults();
    const auto found = std::find_if(defaults->begin(), defaults->end(),
        [worker](const llm::DefaultModelEntry& entry) { return entry.worker_type() == worker; });
    // Reuses the entry for this worker type or appends one, which keeps at most one default per
    // type if the initial list had no duplicates. Making another provider the LLM default
    // overwrites the old id instead of adding a second entry.
    llm::DefaultModelEntry* entry = found != defaults->end() ? &*found : defaults_.add_defaults();
    entry->set_worker_type(worker);
    entry->set_provider_id(request->provider_id());
    return status;
}

} // namespace tolvane::test
