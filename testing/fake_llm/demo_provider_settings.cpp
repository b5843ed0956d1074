/*
 * Fills a provider service with starting data and with the fallback answers that its changing
 * calls need. The configured providers and defaults go in through keep() and can change later,
 * while presets, key groups and the answer to a provider test are fixed replies. Provider ids,
 * preset ids and model names recur as plain strings across the helpers, and they have to agree for
 * the settings to fit together.
 */
#include "testing/fake_llm/demo_provider_settings.h"

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;

// Splits the total evenly over three checks by integer division. For 260 each check gets 86, so
// the checks add up to 258 while the total still says 260; 420 divides exactly into 140 each.
llm::ProviderValidationReport passedReport(int latencyMs)
{
    llm::ProviderValidationReport report;
    report.set_status(llm::PROVIDER_VALIDATION_STATUS_PASSED);
    report.set_total_latency_ms(latencyMs);
    for (const auto kind : {llm::PROVIDER_VALIDATION_CHECK_KIND_ENDPOINT, llm::PROVIDER_VALIDATION_CHECK_KIND_CREDENTIAL,
             llm::PROVIDER_VALIDATION_CHECK_KIND_MODEL}) {
        auto* check = report.add_checks();
        check->set_kind(kind);
        check->set_status(llm::PROVIDER_VALIDATION_CHECK_STATUS_PASSED);
        check->set_issue_code(llm::PROVIDER_VALIDATION_ISSUE_CODE_NONE);
        check->set_latency_ms(latencyMs / 3);
    }
    // The mutable accessor creates the tool section inside the report, so writing through the
    // pointer is enough.
    auto* tools = report.mutable_model_tool_capabilities();
    tools->set_metadata_source(llm::MODEL_TOOL_CAPABILITY_METADATA_SOURCE_LIVE_VALIDATION);
    tools->set_supports_tool_calls(true);
    return report;
}

// The id of this provider has no default entry, and its stored key flag stays false because it is
// not set. Preset, endpoint and model name repeat those of the local preset below.
llm::ProviderDetail localRuntime()
{
    llm::ProviderDetail provider;
    provider.set_provider_id("demo-local");
    provider.set_preset_id("ollama");
    provider.set_name("本地模型运行时");
    provider.set_backend_type(llm::PROVIDER_BACKEND_OLLAMA);
    provider.add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    provider.set_model_name("local-chat-7b");
    provider.set_api_endpoint("http://localhost:11434");
    provider.set_is_active(true);
    auto* report = provider.mutable_validation_report();
    // A failed status makes the unified model list show this provider's model as unavailable,
    // although the provider is active. The single refused endpoint check gives the reason; no
    // credential or model check is reported.
    report->set_status(llm::PROVIDER_VALIDATION_STATUS_FAILED);
    auto* check = report->add_checks();
    check->set_kind(llm::PROVIDER_VALIDATION_CHECK_KIND_ENDPOINT);
    check->set_status(llm::PROVIDER_VALIDATION_CHECK_STATUS_FAILED);
    check->set_issue_code(llm::PROVIDER_VALIDATION_ISSUE_CODE_CONNECTION_REFUSED);
    return provider;
}

llm::ProviderDetail embeddingProvider()
{
    llm::ProviderDetail provider;
    // The embedding default set further down refers to this id by its text, so both have to change
    // together.
    provider.set_provider_id("demo-embed");
    provider.set_preset_id("custom_openai");
    provider.set_name("文本向量服务");
    provider.set_backend_type(llm::PROVIDER_BACKEND_CUSTOM_OPENAI);
    provider.add_capabilities(llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING);
    provider.set_model_name("text-vectors-v2");
    provider.set_api_endpoint("https://vectors.example.test/v1");
    provider.set_is_active(true);
    provider.set_has_api_key(true);
    *provider.mutable_validation_report() = passedReport(260);
    return provider;
}

llm::ProviderPreset preset(const char* id, const char* name, const char* description, llm::ProviderBackendType backend,
    const char* endpoint, llm::ProviderCredentialRequirement credentials, std::initializer_list<llm::ProviderCapability> capabilities)
{
    // The local variable hides the function of the same name from here to the end of the body.
    llm::ProviderPreset preset;
    preset.set_preset_id(id);
    preset.set_display_name(name);
    preset.set_description(description);
    preset.set_backend_type(backend);
    preset.set_default_api_endpoint(endpoint);
    preset.set_credential_requirement(credentials);
    // Derived from the requirement so that the two fields cannot disagree: REQUIRED gives true,
    // and any other value, such as OPTIONAL, gives false.
    preset.set_requires_api_key(credentials == llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED);
    for (const auto capability : capabilities)
        preset.add_supported_capabilities(capability);
    return preset;
}

llm::ListPresetsResponse presets()
{
    llm::ListPresetsResponse reply;
    reply.set_success(true);
    auto cloud = preset("openai", "云端对话服务", "通用对话与视觉模型，按用量计费", llm::PROVIDER_BACKEND_OPENAI,
        "https://api.example.test/v1", llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED,
        {llm::PROVIDER_CAPABILITY_LLM, llm::PROVIDER_CAPABILITY_VLM, llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING});
    // These recommendations carry capabilities per model, so chat-large is offered for text and
    // vision but chat-small for text only. The local preset uses the other field, which holds bare
    // model names.
    auto* chat = cloud.add_recommended_model_options();
    chat->set_model_id("chat-large");
    chat->add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    chat->add_capabilities(llm::PROVIDER_CAPABILITY_VLM);
    auto* small = cloud.add_recommended_model_options();
    small->set_model_id("chat-small");
    small->add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    *reply.add_presets() = cloud;
    // The key is optional here, so the derived flag is false and the form can be completed without
    // one.
    auto local = preset("ollama", "本地模型运行时", "在本机运行开源模型，无需 API Key", llm::PROVIDER_BACKEND_OLLAMA,
        "http://localhost:11434", llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL, {llm::PROVIDER_CAPABILITY_LLM,
        llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING});
    local.add_recommended_models("local-chat-7b");
    local.add_recommended_models("local-embed");
    *reply.add_presets() = local;
    *reply.add_presets() = preset("custom_openai", "兼容接口（自定义）", "任意兼容 OpenAI 接口的服务，可手动设置工具能力",
        llm::PROVIDER_BACKEND_CUSTOM_OPENAI, "", llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL,
        {llm::PROVIDER_CAPABILITY_LLM, llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING, llm::PROVIDER_CAPABILITY_RERANK});
    *reply.add_presets() = preset("microsoft_translator", "云端翻译服务", "文本翻译，需要服务区域", llm::PROVIDER_BACKEND_MICROSOFT_TRANSLATOR,
        "https://translate.example.test", llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED, {llm::PROVIDER_CAPABILITY_TRANSLATION});
    return reply;
}

} // namespace

void fillDemoProviderSettings(DemoProviderModelService& providers, const llm::ProviderDetail& chatProvider)
{
    llm::ListProvidersResponse list;
    list.set_success(true);
    // Works on a copy, so the caller's provider is left alone. Its id, name and model name are
    // kept, while preset, backend, endpoint and validation report are overwritten.
    llm::ProviderDetail chat = chatProvider;
    chat.set_preset_id("openai");
    chat.set_backend_type(llm::PROVIDER_BACKEND_OPENAI);
    // Appends to the capabilities the caller supplied and does not set LLM itself, so a chat
    // provider has to arrive with that one already.
    chat.add_capabilities(llm::PROVIDER_CAPABILITY_VLM);
    chat.set_api_endpoint("https://api.example.test/v1");
    *chat.mutable_validation_report() = passedReport(420);
    *list.add_providers() = chat;
    *list.add_providers() = localRuntime();
    *list.add_providers() = embeddingProvider();

    providers.ListPresetsReplies.setFallback(UnaryReply<llm::ListPresetsResponse>::success(presets()));

    llm::ListKeyGroupsResponse groups;
    groups.set_success(true);
    auto* group = groups.add_groups();
    group->set_group_id("demo-keys");
    group->set_name("团队共享 Key");
    // Ties the group to the preset that the chat provider is given above; the text must match that
    // preset's id.
    group->set_preset_id("openai");
    group->set_key_count(3);
    providers.ListKeyGroupsReplies.setFallback(UnaryReply<llm::ListKeyGroupsResponse>::success(groups));

    llm::GetAllDefaultModelsResponse defaults;
    defaults.set_success(true);
    // The id is read from the caller's provider, so the default follows whichever chat provider is
    // passed in.
    auto* llmDefault = defaults.add_defaults();
    llmDefault->set_worker_type(common::WORKER_TYPE_LLM);
    llmDefault->set_provider_id(chat.provider_id());
    auto* embedDefault = defaults.add_defaults();
    embedDefault->set_worker_type(common::WORKER_TYPE_TEXT_EMBEDDING);
    embedDefault->set_provider_id("demo-embed");
    // Replaces whatever the service held before, so a second call to this function discards
    // providers added since the first.
    providers.keep(list, defaults);

    // The provider is left out on purpose of the reply's role: the service builds it from the
    // request and adds it to the answer. The report set here is also stored with the new provider,
    // which makes its models available.
    llm::AddProviderResponse added;
    added.set_success(true);
    *added.mutable_validation_report() = passedReport(380);
    providers.AddProviderReplies.setFallback(UnaryReply<llm::AddProviderResponse>::success(added));
    // As with adding, success decides whether the change is stored, and the passed report replaces
    // the provider's previous one.
    llm::UpdateProviderResponse updated;
    updated.set_success(true);
    *updated.mutable_validation_report() = passedReport(380);
    providers.UpdateProviderReplies.setFallback(UnaryReply<llm::UpdateProviderResponse>::success(updated));
    llm::TestProviderResponse tested;
    tested.set_success(true);
    // The same figure goes into the report, so the overall latency and the report's total agree.
    tested.set_latency_ms(310);
    *tested.mutable_validation_report() = passedReport(310);
    providers.TestProviderReplies.setFallback(UnaryReply<llm::TestProviderResponse>::success(tested));
    llm::SetDefaultModelResponse madeDefault;
    // Without success set, the service would return early and the chosen default would not be
    // stored.
    madeDefault.set_success(true);
    providers.SetDefaultModelReplies.setFallback(UnaryReply<llm::SetDefaultModelResponse>::success(madeDefault));
}

} // namespace tolvane::test
