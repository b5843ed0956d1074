/*
 * Stands in for the gRPC services a voice production client talks to, one class per generated
 * service. Each TOLVANE_FAKE_UNARY line covers one call by its name, request type and reply type,
 * and a test works with the members named after that call: it pushes replies beforehand and reads
 * the logged requests afterwards. The classes add nothing by hand, so there is no project or
 * chapter data behind the replies.
 */
#pragma once

// The voice production facade's services, scripted per call:
//   agent.projects.ListProjectsReplies.push(UnaryReply<ListProjectsResponse>::success(page));
//   agent.editor.UpdateLineRequests.last();   // what the client sent

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/speech_tts.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_editor.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_project.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_synthesis.grpc.pb.h"

namespace tolvane::test {

namespace fvp = brivanta::facade::voice_production;

// Derives from the generated Service, whose own methods answer UNIMPLEMENTED. A call added to the
// proto therefore gets that status until it has a line here.
class FakeVoiceProductionProjectService final : public fvp::VoiceProductionProjectService::Service {
    // The first argument must be the call's exact name, since the members tests use are built from
    // it: ListProjects gives ListProjectsReplies. The class names no access level itself, so what
    // a test can reach depends on the macro; take care when adding a member by hand after these
    // lines.
    TOLVANE_FAKE_UNARY(CreateProject, fvp::CreateProjectRequest, fvp::CreateProjectResponse)
    TOLVANE_FAKE_UNARY(GetProject, fvp::GetProjectRequest, fvp::GetProjectResponse)
    TOLVANE_FAKE_UNARY(ListProjects, fvp::ListProjectsRequest, fvp::ListProjectsResponse)
    TOLVANE_FAKE_UNARY(UpdateProject, fvp::UpdateProjectRequest, fvp::UpdateProjectResponse)
    TOLVANE_FAKE_UNARY(DeleteProject, fvp::DeleteProjectRequest, fvp::DeleteProjectResponse)
    TOLVANE_FAKE_UNARY(ListChapters, fvp::ListChaptersRequest, fvp::ListChaptersResponse)
    TOLVANE_FAKE_UNARY(CreateChapter, fvp::CreateChapterRequest, fvp::CreateChapterResponse)
    TOLVANE_FAKE_UNARY(ProcessAllChapters, fvp::ProcessAllChaptersRequest, fvp::ProcessAllChaptersResponse)
};

// The line and role calls are scripted one by one: a reply pushed for UpdateLine does not change
// what GetChapterLines answers, so a test that reloads after an edit scripts both.
class FakeVoiceProductionEditorService final : public fvp::VoiceProductionEditorService::Service {
    TOLVANE_FAKE_UNARY(GetChapterLines, fvp::GetChapterLinesRequest, fvp::GetChapterLinesResponse)
    TOLVANE_FAKE_UNARY(UpdateLine, fvp::UpdateLineRequest, fvp::UpdateLineResponse)
    TOLVANE_FAKE_UNARY(InsertLine, fvp::InsertLineRequest, fvp::InsertLineResponse)
    TOLVANE_FAKE_UNARY(DeleteLine, fvp::DeleteLineRequest, fvp::DeleteLineResponse)
    TOLVANE_FAKE_UNARY(DeleteLineAudio, fvp::DeleteLineAudioRequest, fvp::DeleteLineAudioResponse)
    TOLVANE_FAKE_UNARY(ImportChapterText, fvp::ImportChapterTextRequest, fvp::ImportChapterTextResponse)
    TOLVANE_FAKE_UNARY(BatchAssignRole, fvp::BatchAssignRoleRequest, fvp::BatchAssignRoleResponse)
    TOLVANE_FAKE_UNARY(ListRoles, fvp::ListRolesRequest, fvp::ListRolesResponse)
    TOLVANE_FAKE_UNARY(UpsertRole, fvp::UpsertRoleRequest, fvp::UpsertRoleResponse)
    TOLVANE_FAKE_UNARY(DeleteRole, fvp::DeleteRoleRequest, fvp::DeleteRoleResponse)
    TOLVANE_FAKE_UNARY(ImportRolesFromProject, fvp::ImportRolesFromProjectRequest, fvp::ImportRolesFromProjectResponse)
    TOLVANE_FAKE_UNARY(AutoDetectRoles, fvp::AutoDetectRolesRequest, fvp::AutoDetectRolesResponse)
};

// Synthesis and export are unary here too, one request and one reply, so a test sees only the
// answer to the start of such work.
class FakeVoiceProductionSynthesisService final : public fvp::VoiceProductionSynthesisService::Service {
    TOLVANE_FAKE_UNARY(SynthesizeAll, fvp::SynthesizeAllRequest, fvp::SynthesizeAllResponse)
    TOLVANE_FAKE_UNARY(ExportProject, fvp::ExportProjectRequest, fvp::ExportProjectResponse)
    TOLVANE_FAKE_UNARY(ListVoiceLANConsents, fvp::ListVoiceLANConsentsRequest, fvp::ListVoiceLANConsentsResponse)
    TOLVANE_FAKE_UNARY(DecideVoiceLANConsent, fvp::DecideVoiceLANConsentRequest, fvp::DecideVoiceLANConsentResponse)
    TOLVANE_FAKE_UNARY(ListVoiceLANGrants, fvp::ListVoiceLANGrantsRequest, fvp::ListVoiceLANGrantsResponse)
    TOLVANE_FAKE_UNARY(RevokeVoiceLANGrant, fvp::RevokeVoiceLANGrantRequest, fvp::RevokeVoiceLANGrantResponse)
};

// Belongs to the speech package rather than voice production, hence the full names in place of the
// fvp alias.
class FakeVoiceProductionTtsService final : public brivanta::facade::speech::TTSFacadeService::Service {
    TOLVANE_FAKE_UNARY(GetTTSCapabilities, brivanta::facade::speech::GetTTSCapabilitiesRequest,
        brivanta::facade::speech::GetTTSCapabilitiesResponse)
    TOLVANE_FAKE_UNARY(GetTTSModels, brivanta::facade::speech::GetTTSModelsRequest,
        brivanta::facade::speech::GetTTSModelsResponse)
};

} // namespace tolvane::test
