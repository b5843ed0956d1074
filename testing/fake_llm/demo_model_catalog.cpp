/*
 * Builds a fixed model catalogue and tool list and installs them as fallback replies on fake
 * services. The constructor loads the tool service that the object itself owns, while the
 * catalogue goes to a provider service that the caller passes to fill(). Listing and refreshing
 * carry equal snapshots, so a refresh shows no change. addTo() hands the server a pointer to the
 * member tool service, so this object has to outlive the server's use of it.
 */
#include "testing/fake_llm/demo_model_catalog.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

namespace tolvane::test {

namespace {

constexpr auto kVerified = llm::PROVIDER_MODEL_CATALOG_SOURCE_VERIFIED_PROVIDER;

// Fills the claim in place: add_tasks() returns a pointer into the entry, which keeps ownership.
// Calls append and do not merge, so claiming one task twice leaves two claims.
void claimTask(llm::ProviderModelCatalogEntry* model, llm::ModelTask task, llm::ModelCapabilitySupport support)
{
    auto* claim = model->mutable_declared_capabilities()->add_tasks();
    claim->set_task(task);
    claim->set_support(support);
    claim->set_source(kVerified);
}

// The direction is fixed to input, so these entries make no statement about what a model can
// output.
void claimInput(llm::ProviderModelCatalogEntry* model, llm::ModelModality modality, llm::ModelCapabilitySupport support)
{
    auto* claim = model->mutable_declared_capabilities()->add_modalities();
    claim->set_direction(llm::MODEL_MODALITY_DIRECTION_INPUT);
    claim->set_modality(modality);
    claim->set_support(support);
    claim->set_source(kVerified);
}

// The returned pointer belongs to the snapshot and must not be deleted or used after it is gone.
// Adding further models does not move earlier ones, as a repeated message field holds its elements
// by pointer.
llm::ProviderModelCatalogEntry* addModel(llm::ProviderModelCatalogSnapshot& snapshot, const char* id, const char* name,
    llm::ProviderModelCatalogAvailability availability = llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_AVAILABLE)
{
    auto* model = snapshot.add_models();
    model->set_model_id(id);
    model->set_display_name(name);
    model->set_source(kVerified);
    model->set_availability(availability);
    return model;
}

void addTool(llm::ListAvailableToolsResponse& reply, const char* id, const char* name, const char* description,
    llm::ToolCategory category)
{
    auto* tool = reply.add_tools();
    tool->set_tool_id(id);
    tool->set_name(name);
    tool->set_description(description);
    tool->set_category(category);
    tool->set_visible(true);
    tool->set_default_enabled(true);
}

} // namespace

DemoModelCatalog::DemoModelCatalog(std::string providerId, std::string spaceId)
    : providerId_(std::move(providerId)), spaceId_(std::move(spaceId))
{
    llm::ListAvailableToolsResponse reply;
    reply.set_success(true);
    addTool(reply, "builtin.web_search", "web_search", "在网络上搜索最新信息", llm::TOOL_CATEGORY_BUILTIN);
    addTool(reply, "builtin.read_file", "read_file", "读取工作区中的文件", llm::TOOL_CATEGORY_BUILTIN);
    addTool(reply, "mcp.calendar.list_events", "list_events", "列出日历中的日程", llm::TOOL_CATEGORY_MCP);
    addTool(reply, "kb.handbook.search", "search_handbook", "在员工手册知识库中检索", llm::TOOL_CATEGORY_KNOWLEDGE_BASE);
    tools.ListAvailableToolsReplies.setFallback(UnaryReply<llm::ListAvailableToolsResponse>::success(reply));
}

llm::ProviderModelCatalogSnapshot DemoModelCatalog::snapshot() const
{
    llm::ProviderModelCatalogSnapshot snapshot;
    snapshot.set_provider_id(providerId_);
    snapshot.set_space_id(spaceId_);
    // The provider and space come from the constructor, but this value is constant, so the app's
    // own scope generation has to be the same string for the catalogue to be shown.
    snapshot.set_scope_generation("demo-scope-1");
    snapshot.set_config_matches(true);
    snapshot.set_status(llm::PROVIDER_MODEL_CATALOG_STATUS_READY);
    snapshot.set_issue_code(llm::PROVIDER_MODEL_CATALOG_ISSUE_CODE_NONE);
    // A constant time instead of the clock keeps two snapshots of one object equal, whenever they
    // are built.
    snapshot.mutable_last_success_at()->set_seconds(1'700'000'000);

    auto* chat = addModel(snapshot, "demo-model", "演示对话模型");
    claimTask(chat, llm::MODEL_TASK_CHAT, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);
    claimInput(chat, llm::MODEL_MODALITY_TEXT, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);
    // Image input is claimed as unsupported instead of being left out, which keeps an explicit no
    // distinct from an entry that says nothing, such as the embedding model's.
    claimInput(chat, llm::MODEL_MODALITY_IMAGE, llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED);

    auto* vision = addModel(snapshot, "demo-vision", "演示视觉模型");
    claimTask(vision, llm::MODEL_TASK_CHAT, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);
    claimInput(vision, llm::MODEL_MODALITY_IMAGE, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);

    auto* embedding = addModel(snapshot, "demo-embedding", "演示向量模型");
    claimTask(embedding, llm::MODEL_TASK_TEXT_EMBEDDING, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);

    // Only the availability marks this model as withdrawn. Its chat claim stays supported, so code
    // that filters by task alone would still pick it.
    auto* retired = addModel(snapshot, "demo-legacy", "已下线的旧模型", llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_UNAVAILABLE);
    claimTask(retired, llm::MODEL_TASK_CHAT, llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED);
    return snapshot;
}

void DemoModelCatalog::fill(FakeProviderModelService& providers) const
{
    llm::ListProviderModelCatalogResponse listed;
    listed.set_success(true);
    *listed.mutable_snapshot() = snapshot();
    providers.ListProviderModelCatalogReplies.setFallback(
        UnaryReply<llm::ListProviderModelCatalogResponse>::success(listed));

    // Needs its own message type, with an outcome beside the snapshot; FETCHED reports a completed
    // fetch even though the content equals the listed one.
    llm::RefreshProviderModelCatalogResponse refreshed;
    refreshed.set_success(true);
    refreshed.set_outcome(llm::PROVIDER_MODEL_CATALOG_REFRESH_OUTCOME_FETCHED);
    *refreshed.mutable_snapshot() = snapshot();
    providers.RefreshProviderModelCatalogReplies.setFallback(
        UnaryReply<llm::RefreshProviderModelCatalogResponse>::success(refreshed));
}

void DemoModelCatalog::addTo(FakeNodeAgentServer& server)
{
    server.addService(&tools);
}

} // namespace tolvane::test
