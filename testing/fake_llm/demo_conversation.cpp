#include "testing/fake_llm/demo_conversation.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

namespace tolvane::test {

namespace {

llm::Project demoProject()
{
    llm::Project project;
    project.set_project_id(kDemoProjectId);
    project.set_title("演示项目");
    project.set_provider_id(kDemoProviderId);
    return project;
}

llm::ProviderDetail demoProvider()
{
    llm::ProviderDetail provider;
    provider.set_provider_id(kDemoProviderId);
    provider.set_name("演示模型");
    provider.set_model_name("demo-model");
    provider.add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    provider.set_is_active(true);
    provider.set_has_api_key(true);
    provider.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_PASSED);
    return provider;
}

} // namespace

DemoConversation::DemoConversation(std::chrono::milliseconds eventInterval)
    : runs(store, eventInterval), threads(store)
{
    llm::ListProjectsResponse listed;
    listed.set_success(true);
    *listed.add_projects() = demoProject();
    projects.listProjects.setFallback(UnaryReply<llm::ListProjectsResponse>::success(listed));
    llm::GetProjectResponse project;
    project.set_success(true);
    *project.mutable_project() = demoProject();
    projects.getProject.setFallback(UnaryReply<llm::GetProjectResponse>::success(project));
    llm::UpdateProjectResponse updated;
    updated.set_success(true);
    *updated.mutable_project() = demoProject();
    projects.updateProject.setFallback(UnaryReply<llm::UpdateProjectResponse>::success(updated));

    llm::ListProvidersResponse providerList;
    providerList.set_success(true);
    *providerList.add_providers() = demoProvider();
    providers.ListProvidersReplies.setFallback(UnaryReply<llm::ListProvidersResponse>::success(providerList));
}

void DemoConversation::addTo(FakeNodeAgentServer& server)
{
    server.addService(&runs);
    server.addService(&threads);
    server.addService(&projects);
    server.addService(&providers);
}

} // namespace tolvane::test
