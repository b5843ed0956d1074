/*
 * Carries out project and chapter operations as remote calls to the node agent. Each method fills
 * one request message, awaits the inherited call with the method's wire name, and converts the
 * reply into domain records or plain values. Optional input that is empty or not positive is left
 * unset in the request. No state is kept between calls, so callers use the returned record to
 * refresh what they hold.
 */
#include "features/voice_production/data/services/voice_production_project_service.h"

#include "features/voice_production/data/services/voice_production_converters.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"

#include "brivanta/facade/voice_production/voice_production_project.pb.h"

namespace tolvane::voice_production {

namespace {
// Sent as the requested page size. No page position is set beside it, so raising this number is
// the only way here to ask for more projects.
constexpr int kProjectPageSize = 50;
constexpr int kChapterPageSize = 100;
// Protobuf string fields hold UTF-8, which is what toStdString produces, so names and paths in
// Chinese pass through intact.
std::string projectUtf8(const QString& text) { return text.toStdString(); }
} // namespace

VoiceProductionProjectService& VoiceProductionProjectService::instance()
{
    // Built on the first call and handed the connector as its channel source through the inherited
    // constructor.
    static VoiceProductionProjectService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<ProjectPage> VoiceProductionProjectService::listProjects() const
{
    vp::ListProjectsRequest request;
    request.set_page_size(kProjectPageSize);
    // The request is a local of this coroutine, so it lives in the coroutine frame and stays valid
    // while the call is suspended.
    const auto reply = co_await call<vp::ListProjectsRequest, vp::ListProjectsResponse>("ListProjects", request);
    // The total is the agent's count, not the size of the list: with 120 projects and a full page,
    // 50 records come back with a total of 120.
    co_return ProjectPage{wireRecordList<std::vector>(reply.projects(), toProject), reply.total_count()};
}

QCoro::Task<VoiceProductionProject> VoiceProductionProjectService::getProject(QString projectId) const
{
    vp::GetProjectRequest request;
    request.set_project_id(projectUtf8(projectId));
    const auto reply = co_await call<vp::GetProjectRequest, vp::GetProjectResponse>("GetProject", request);
    co_return toProject(reply.project());
}

QCoro::Task<VoiceProductionProject> VoiceProductionProjectService::createProject(ProjectCreation creation) const
{
    vp::CreateProjectRequest request;
    // Set without an empty check, since a project written by hand has no source file.
    request.set_file_path(projectUtf8(creation.filePath));
    request.set_auto_split(creation.autoSplit);
    if (!creation.projectName.isEmpty()) {
        request.set_project_name(projectUtf8(creation.projectName));
    }
    if (!creation.outputDir.isEmpty()) {
        request.set_output_dir(projectUtf8(creation.outputDir));
    }
    // The mutable accessor creates the nested message and attaches it to the request, which owns
    // it; the pointer must not be deleted or used after the request is gone.
    auto* defaults = request.mutable_default_tts_config();
    defaults->set_format(brivanta::facade::speech::SPEECH_AUDIO_FORMAT_WAV);
    defaults->set_speed(1.0F);
    defaults->set_volume(1.0F);
    defaults->set_pitch(0.0F);
    // Split options go along even when autoSplit is false. A creation with nothing but a file path
    // thus sends auto_split false and splitter type "local".
    auto* split = request.mutable_split_options();
    split->set_splitter_type(projectUtf8(creation.splitterType));
    // Only the id decides this: a provider given together with the "local" splitter is sent as
    // well.
    if (!creation.llmProviderId.isEmpty()) {
        split->set_llm_provider_id(projectUtf8(creation.llmProviderId));
    }
    const auto reply = co_await call<vp::CreateProjectRequest, vp::CreateProjectResponse>("CreateProject", request);
    co_return toProject(reply.project());
}

QCoro::Task<VoiceProductionProject> VoiceProductionProjectService::updateProject(QString projectId, QString outputDir) const
{
    vp::UpdateProjectRequest request;
    request.set_project_id(projectUtf8(projectId));
    // Unlike createProject, this sets the folder without an empty check, so callers pass the full
    // value they want and not a blank for "no change".
    request.set_output_dir(projectUtf8(outputDir));
    const auto reply = co_await call<vp::UpdateProjectRequest, vp::UpdateProjectResponse>("UpdateProject", request);
    co_return toProject(reply.project());
}

QCoro::Task<bool> VoiceProductionProjectService::deleteProject(QString projectId) const
{
    vp::DeleteProjectRequest request;
    request.set_project_id(projectUtf8(projectId));
    request.set_delete_audio_files(true);
    const auto reply = co_await call<vp::DeleteProjectRequest, vp::DeleteProjectResponse>("DeleteProject", request);
    // False is the agent's own answer in a reply that did arrive, not a sign of a failed call.
    co_return reply.success();
}

QCoro::Task<ProcessingStart> VoiceProductionProjectService::processAllChapters(QString projectId, QString llmProviderId,
    int maxChapters, bool pipelineMode, int synthBatchSize) const
{
    vp::ProcessAllChaptersRequest request;
    request.set_project_id(projectUtf8(projectId));
    // Fixed, so callers of this method can't ask for a forced run.
    request.set_force(false);
    request.set_pipeline_mode(pipelineMode);
    if (!llmProviderId.isEmpty()) {
        request.set_llm_provider_id(projectUtf8(llmProviderId));
    }
    // Negative limits are held back just like 0; only a positive number reaches the agent.
    if (maxChapters > 0) {
        request.set_max_chapters(maxChapters);
    }
    if (synthBatchSize > 0) {
        request.set_synth_batch_size(synthBatchSize);
    }
    const auto reply =
        co_await call<vp::ProcessAllChaptersRequest, vp::ProcessAllChaptersResponse>("ProcessAllChapters", request);
    // Returns a task id and the number still pending, not finished chapters; callers have to
    // follow the work separately.
    co_return ProcessingStart{QString::fromStdString(reply.task_id()), reply.pending_count()};
}

QCoro::Task<ChapterPage> VoiceProductionProjectService::listChapters(QString projectId) const
{
    vp::ListChaptersRequest request;
    request.set_project_id(projectUtf8(projectId));
    request.set_page_size(kChapterPageSize);
    const auto reply = co_await call<vp::ListChaptersRequest, vp::ListChaptersResponse>("ListChapters", request);
    co_return ChapterPage{wireRecordList<std::vector>(reply.chapters(), toChapter), reply.total_count()};
}

QCoro::Task<VoiceProductionChapter> VoiceProductionProjectService::createChapter(QString projectId, QString title) const
{
    vp::CreateChapterRequest request;
    request.set_project_id(projectUtf8(projectId));
    if (!title.isEmpty()) {
        request.set_title(projectUtf8(title));
    }
    const auto reply = co_await call<vp::CreateChapterRequest, vp::CreateChapterResponse>("CreateChapter", request);
    co_return toChapter(reply.chapter());
}

} // namespace tolvane::voice_production
