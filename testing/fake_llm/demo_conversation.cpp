/*
 * Puts the conversation demo together: it seeds tasks and projects, connects the member fakes to
 * one another and registers them with a server. Runs and threads work on one shared store, while
 * callbacks set in the constructor let the runs check a task and the workspace find its project in
 * the thread records. Project requests are answered here, from a map of records and a separate
 * list of their order, both under one mutex once calls arrive. The server is given pointers to
 * members, so this object has to outlive its use of them.
 */
#include "testing/fake_llm/demo_conversation.h"

#include "testing/fake_llm/demo_provider_settings.h"

#include <google/protobuf/util/time_util.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/fake_node_agent/fake_node_agent_server.h"

namespace tolvane::test {

namespace {

// Serves as both map key and project id, which is how repeated requests for the voice project
// reach the same record.
constexpr const char* kVoiceProjectId = "voice-interaction";

// Also the base for created projects and the voice project, so the demo provider is their default
// until a request names another.
llm::Project demoProject(const std::string& id, const std::string& title)
{
    llm::Project project;
    project.set_project_id(id);
    project.set_title(title);
    project.set_provider_id(kDemoProviderId);
    return project;
}

// A root task last written to `minutesAgo` before the demo's clock (its order in the sidebar).
llm::Thread demoTask(const std::string& id, const std::string& projectId, const std::string& title, int minutesAgo,
    llm::ThreadLifecycleState state = llm::THREAD_LIFECYCLE_STATE_ACTIVE, bool pinned = false)
{
    // A fixed clock keeps times and order the same in every process. With minutesAgo = 45 the
    // task's time is 1'700'000'000 - 2'700 = 1'699'997'300; the cast makes the multiplication
    // 64-bit.
    constexpr std::int64_t kDemoNow = 1'700'000'000;
    llm::Thread thread = userThread(id, projectId, title);
    thread.mutable_last_message_at()->set_seconds(kDemoNow - std::int64_t(minutesAgo) * 60);
    thread.set_lifecycle_state(state);
    thread.set_is_pinned(pinned);
    return thread;
}

// Its id is the constant demoProject gives to projects, which ties them to this provider.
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

// The fields an update names, as the node agent keeps them.
void applyUpdate(const llm::UpdateProjectRequest& request, llm::Project& project)
{
    // A title that is present but empty is ignored, so an update cannot leave a project untitled.
    // The other optional fields take empty values: an empty system prompt clears the old one.
    if (request.has_title() && !request.title().empty())
        project.set_title(request.title());
    if (request.has_provider_id())
        project.set_provider_id(request.provider_id());
    if (request.has_system_prompt())
        project.set_system_prompt(request.system_prompt());
    if (request.has_agent_mode())
        project.set_agent_mode(request.agent_mode());
    if (request.has_settings())
        *project.mutable_settings() = request.settings();
    if (request.has_agent_config())
        *project.mutable_agent_config() = request.agent_config();
    if (request.has_approval_reviewer())
        *project.mutable_approval_reviewer() = request.approval_reviewer();
    // Protobuf repeated fields carry no presence, so an empty list looks the same as one not sent,
    // and the flag tells them apart. No ids and no flag keeps the selection, no ids with the flag
    // empties it, and two ids replace the whole selection instead of adding to it.
    if (request.should_clear_selected_tool_ids() || request.selected_tool_ids_size() > 0)
        *project.mutable_selected_tool_ids() = request.selected_tool_ids();
    if (request.should_clear_selected_skill_ids() || request.selected_skill_ids_size() > 0)
        *project.mutable_selected_skill_ids() = request.selected_skill_ids();
}

// The project the node agent makes of a create request; a chosen folder is the user's own.
llm::Project created(const llm::CreateProjectRequest& request, const std::string& id)
{
    llm::Project project = demoProject(id, request.title());
    // An empty provider id leaves the default that demoProject has just set.
    if (!request.provider_id().empty())
        project.set_provider_id(request.provider_id());
    project.set_system_prompt(request.system_prompt());
    *project.mutable_settings() = request.settings();
    project.set_agent_mode(request.agent_mode());
    *project.mutable_agent_config() = request.agent_config();
    *project.mutable_selected_tool_ids() = request.selected_tool_ids();
    *project.mutable_selected_skill_ids() = request.selected_skill_ids();
    *project.mutable_approval_reviewer() = request.approval_reviewer();
    // Without a path the project gets no workspace at all, and git_enabled is then not looked at.
    if (!request.workspace_path().empty()) {
        project.mutable_workspace()->set_path(request.workspace_path());
        project.mutable_workspace()->set_git_enabled(request.git_enabled());
        // The state follows from the request alone; no repository is created or checked here.
        project.mutable_workspace()->set_git_state(
            request.git_enabled() ? llm::WORKSPACE_GIT_STATE_READY : llm::WORKSPACE_GIT_STATE_DISABLED);
    }
    *project.mutable_created_at() = google::protobuf::util::TimeUtil::GetCurrentTime();
    *project.mutable_updated_at() = project.created_at();
    return project;
}

// A purge that went through at once: nothing of the project ran or waited.
llm::ProjectPurgeReport purged(const llm::DeleteProjectRequest& request)
{
    llm::ProjectPurgeReport report;
    report.set_request_id(request.request_id());
    report.set_project_id(request.project_id());
    report.set_status(llm::PROJECT_PURGE_STATUS_COMPLETED);
    report.set_stage(llm::PROJECT_PURGE_STAGE_FINALIZING);
    // Echoed from the request; no workspace folder is touched here.
    report.set_workspace_disposition(request.workspace_disposition());
    report.set_lifecycle_audit_retained(true);
    *report.mutable_started_at() = google::protobuf::util::TimeUtil::GetCurrentTime();
    *report.mutable_completed_at() = report.started_at();
    *report.mutable_updated_at() = report.started_at();
    return report;
}

// A profile the host configured, with no rules of its own: its speech reads denied for both.
llm::ListConfiguredPermissionProfilesResponse demoPermissionProfiles()
{
    llm::ListConfiguredPermissionProfilesResponse reply;
    reply.set_success(true);
    auto* profile = reply.add_profiles();
    profile->set_profile_id("demo-host-rules");
    profile->set_display_name("演示主机规则");
    profile->set_revision(3);
    return reply;
}

} // namespace

// Members are built in the order the header declares them, not the order written here, so the
// store and the reference files must stay declared before the runs and threads that take them. The
// process id in the folder name keeps demos running at the same time in different processes apart.
DemoConversation::DemoConversation(std::chrono::milliseconds eventInterval)
    : runFiles(std::filesystem::temp_directory_path() / ("tolvane-demo-files-" + std::to_string(::getpid()))),
      runs(store, eventInterval), threads(store, referenceFiles)
{
    seedThreads();
    answerProjects();
    fillDemoProviderSettings(providers, demoProvider());
    modelCatalog.fill(providers);
    permissionProfiles.listConfiguredPermissionProfiles.answerWith(
        [](const llm::ListConfiguredPermissionProfilesRequest&, llm::ListConfiguredPermissionProfilesResponse* reply) {
            *reply = demoPermissionProfiles();
            return grpc::Status::OK;
        });
    inbox.holdItems({});
    store.artifactEvent = runFiles.artifactEvent();
    // The runs keep plain pointers to sibling members and the callbacks below capture this, so the
    // object must stay at one address; its std::mutex member already rules out copying and moving.
    runs.files = &runFiles;
    runs.workspace = &workspace;
    // Every task the sidebar lists, and every one the user creates, answers.
    runs.knowsThread = [this](const std::string& threadId) { return !threads.records.thread(threadId).thread_id().empty(); };
    // Asks the thread records at each call, so a task added after construction finds its project
    // too.
    workspace.projectOf = [this](const std::string& threadId) { return threads.records.thread(threadId).project_id(); };
    DemoRunWorkspace::answerMemoryReads(projects);
}

// The store and the workspace write under separate names, so they can share a folder. Projects are
// not passed to either, so created or changed ones are gone in the next process, which starts from
// the seeded ones.
void DemoConversation::keepIn(const std::filesystem::path& folder)
{
    store.keepIn(folder / "conversation.kept");
    workspace.keepIn(folder / "approvals.kept");
}

// The project ids here must match the ones answerProjects registers, where demo-trip and demo-site
// are repeated as literals; a task under another id would belong to a project that getProject does
// not find.
void DemoConversation::seedThreads()
{
    const std::string demo = kDemoProjectId;
    threads.records.add(demoTask(kDemoThreadId, demo, "演示对话", 0));
    threads.records.add(demoTask("demo-report", demo, "整理季度报告", 45, llm::THREAD_LIFECYCLE_STATE_ACTIVE, true));
    threads.records.add(demoTask("demo-draft", demo, "旧的草稿", 600, llm::THREAD_LIFECYCLE_STATE_ARCHIVED));
    threads.records.add(demoTask("demo-notes", demo, "已删除的笔记", 900, llm::THREAD_LIFECYCLE_STATE_DELETED));
    threads.records.purgePartiallyOnce("demo-notes");
    threads.records.add(demoTask("trip-plan", "demo-trip", "行程安排", 20, llm::THREAD_LIFECYCLE_STATE_ACTIVE, true));
    threads.records.add(demoTask("trip-budget", "demo-trip", "预算明细", 90));
    threads.records.add(demoTask("trip-hotels", "demo-trip", "酒店比较", 1500, llm::THREAD_LIFECYCLE_STATE_ARCHIVED));
    threads.records.add(demoTask("site-copy", "demo-site", "首页文案", 240));
    threads.records.add(demoTask("site-review", "demo-site", "设计评审", 3000, llm::THREAD_LIFECYCLE_STATE_DELETED));
    threads.records.add(DemoRunWorkspace::task());
}

void DemoConversation::answerProjects()
{
    // Seeding takes no lock because it runs within the constructor, before addTo can make the
    // service reachable.
    for (const llm::Project& project : {demoProject(kDemoProjectId, "演示项目"), demoProject("demo-trip", "旅行计划"),
             demoProject("demo-site", "网站改版"), DemoRunWorkspace::project()}) {
        projectOrder_.push_back(project.project_id());
        projectsById_[project.project_id()] = project;
    }
    projects.listProjects.answerWith([this](const llm::ListProjectsRequest&, llm::ListProjectsResponse* reply) {
        std::lock_guard lock(projectsMutex_);
        reply->set_success(true);
        // at() throws for an id that has no record, so whatever adds or removes a project must
        // change the order and the map under the same lock.
        for (const std::string& id : projectOrder_)
            *reply->add_projects() = projectsById_.at(id);
        return grpc::Status::OK;
    });
    projects.getProject.answerWith([this](const llm::GetProjectRequest& request, llm::GetProjectResponse* reply) {
        std::lock_guard lock(projectsMutex_);
        const auto found = projectsById_.find(request.project_id());
        if (found == projectsById_.end())
            return grpc::Status(grpc::StatusCode::NOT_FOUND, "project not found");
        reply->set_success(true);
        *reply->mutable_project() = found->second;
        return grpc::Status::OK;
    });
    projects.createProject.answerWith([this](const llm::CreateProjectRequest& request, llm::CreateProjectResponse* reply) {
        // Checked before the lock and the counter, so a refused request uses up no project number.
        // The call itself succeeds, and the refusal travels in the reply's error.
        if (request.title().empty()) {
            reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_MISSING_FIELD);
            reply->mutable_error()->set_message("a project needs a title");
            return grpc::Status::OK;
        }
        std::lock_guard lock(projectsMutex_);
        // The counter only goes up, so ids are not reused: create, delete and create again gives
        // project-1 and then project-2.
        llm::Project project = created(request, "project-" + std::to_string(++projectsCreated_));
        // New projects go to the front of the list, whereas the seeded ones and the voice project
        // are appended.
        projectOrder_.insert(projectOrder_.begin(), project.project_id());
        projectsById_[project.project_id()] = project;
        reply->set_success(true);
        *reply->mutable_project() = project;
        return grpc::Status::OK;
    });
    projects.deleteProject.answerWith([this](const llm::DeleteProjectRequest& request, llm::DeleteProjectResponse* reply) {
        std::lock_guard lock(projectsMutex_);
        // erase returns how many records it removed, so 0 means the id is unknown. That comes back
        // as an error inside an OK reply, unlike getProject and updateProject, which fail the call
        // with NOT_FOUND.
        if (!projectsById_.erase(request.project_id())) {
            reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
            reply->mutable_error()->set_message("project not found");
            return grpc::Status::OK;
        }
        std::erase(projectOrder_, request.project_id());
        reply->set_success(true);
        *reply->mutable_report() = purged(request);
        return grpc::Status::OK;
    });
    // The voice assistant's own project: made the first time it is asked for, the same after.
    projects.resolveVoiceInteractionProject.answerWith(
        [this](const llm::ResolveVoiceInteractionProjectRequest& request, llm::ResolveVoiceInteractionProjectResponse* reply) {
            std::lock_guard lock(projectsMutex_);
            // operator[] inserts an empty record when there is none, and the empty project id
            // marks that first time. After the voice project is deleted, the next request makes it
            // again in the same way.
            auto& project = projectsById_[kVoiceProjectId];
            if (project.project_id().empty()) {
                project = demoProject(kVoiceProjectId, "语音对话");
                project.set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
                projectOrder_.push_back(kVoiceProjectId);
            }
            // Applies to later calls too, so a request that names a provider switches the existing
            // voice project to it.
            if (!request.provider_id().empty())
                project.set_provider_id(request.provider_id());
            reply->set_success(true);
            *reply->mutable_project() = project;
            return grpc::Status::OK;
        });
    // Only a configured chat provider can review approvals; the demo's answers the review's format.
    projects.validateApprovalReviewer.answerWith(
        [this](const llm::ValidateApprovalReviewerRequest& request, llm::ValidateApprovalReviewerResponse* reply) {
            reply->set_success(true);
            // An unavailable reviewer is a valid answer, so success stays true and only the status
            // differs. No project record is read, hence no lock on the projects.
            reply->set_status(providers.hasChatProvider(request.provider_id())
                    ? llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_COMPATIBLE
                    : llm::APPROVAL_REVIEWER_COMPATIBILITY_STATUS_UNAVAILABLE);
            return grpc::Status::OK;
        });
    projects.updateProject.answerWith([this](const llm::UpdateProjectRequest& request, llm::UpdateProjectResponse* reply) {
        std::lock_guard lock(projectsMutex_);
        const auto found = projectsById_.find(request.project_id());
        if (found == projectsById_.end())
            return grpc::Status(grpc::StatusCode::NOT_FOUND, "project not found");
        // Edits the stored record in place while the lock is held; the order list is untouched, so
        // the project keeps its position.
        applyUpdate(request, found->second);
        reply->set_success(true);
        *reply->mutable_project() = found->second;
        return grpc::Status::OK;
    });
}

// Members that are a single service are registered by address, and those with their own addTo
// register themselves. The store and the run files are not registered, since the runs reach them
// directly.
void DemoConversation::addTo(FakeNodeAgentServer& server)
{
    server.addService(&runs);
    server.addService(&threads);
    server.addService(&projects);
    server.addService(&providers);
    server.addService(&permissionProfiles);
    server.addService(&inbox);
    server.addService(&hooks);
    referenceFiles.addTo(server);
    modelCatalog.addTo(server);
    mcp.addTo(server);
    skills.addTo(server);
    remoteControl.addTo(server);
    workspace.addTo(server);
}

} // namespace tolvane::test
