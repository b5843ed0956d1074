/*
 * Declares four gRPC services and the struct that owns them together with the workbench three of
 * them share. The project, editor and synthesis services each hold a reference to one
 * VoiceWorkbench, so a chapter made through the first can be edited through the second. The
 * workbench does its own locking; the synthesis service has a further mutex beside the consents
 * and grants that it keeps itself. A test builds one DemoVoiceProduction, hands its services to a
 * server with addTo, and keeps the object alive while the server runs.
 */
#pragma once

// The voice workbench's demo for the fake node agent: the projects of demo_voice_workbench.h,
// made, edited, annotated and deleted as the pages ask, every call answered from them; a speech
// catalogue with no synthesis model installed, so a synthesis is refused with that reason; one LAN
// consent request waiting for the demo profile's personal space, decided as the user decides.
//
//   DemoVoiceProduction voiceProduction("profile-1", 1, "personal", 1);
//   voiceProduction.addTo(server);

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_voice_production/demo_voice_workbench.h"

#include "brivanta/facade/speech/speech_tts.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_editor.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_project.grpc.pb.h"
#include "brivanta/facade/voice_production/voice_production_synthesis.grpc.pb.h"

#include <QtGlobal>

#include <mutex>
#include <string>

namespace tolvane::test {

// An rpc left without an override here is answered UNIMPLEMENTED by the generated base class. The
// signatures follow the proto file, and override turns a changed rpc into a compile error instead
// of a method that is never called.
class DemoVoiceProjectService final : public fvp::VoiceProductionProjectService::Service {
public:
    explicit DemoVoiceProjectService(VoiceWorkbench& workbench) : workbench_(workbench) {}

    grpc::Status CreateProject(grpc::ServerContext*, const fvp::CreateProjectRequest* request, fvp::CreateProjectResponse* response) override;
    grpc::Status GetProject(grpc::ServerContext*, const fvp::GetProjectRequest* request, fvp::GetProjectResponse* response) override;
    grpc::Status ListProjects(grpc::ServerContext*, const fvp::ListProjectsRequest* request, fvp::ListProjectsResponse* response) override;
    grpc::Status UpdateProject(grpc::ServerContext*, const fvp::UpdateProjectRequest* request, fvp::UpdateProjectResponse* response) override;
    grpc::Status DeleteProject(grpc::ServerContext*, const fvp::DeleteProjectRequest* request, fvp::DeleteProjectResponse* response) override;
    grpc::Status ListChapters(grpc::ServerContext*, const fvp::ListChaptersRequest* request, fvp::ListChaptersResponse* response) override;
    grpc::Status CreateChapter(grpc::ServerContext*, const fvp::CreateChapterRequest* request, fvp::CreateChapterResponse* response) override;
    grpc::Status ProcessAllChapters(grpc::ServerContext*, const fvp::ProcessAllChaptersRequest* request,
        fvp::ProcessAllChaptersResponse* response) override;

private:
    // Not owned. The workbench must exist before the service is built and outlive its last call.
    VoiceWorkbench& workbench_;
};

// Keeps no lines or roles of its own, so an edit made in the workbench is there at once for the
// other services that refer to it.
class DemoVoiceEditorService final : public fvp::VoiceProductionEditorService::Service {
public:
    explicit DemoVoiceEditorService(VoiceWorkbench& workbench) : workbench_(workbench) {}

    grpc::Status GetChapterLines(grpc::ServerContext*, const fvp::GetChapterLinesRequest* request,
        fvp::GetChapterLinesResponse* response) override;
    grpc::Status UpdateLine(grpc::ServerContext*, const fvp::UpdateLineRequest* request, fvp::UpdateLineResponse* response) override;
    grpc::Status InsertLine(grpc::ServerContext*, const fvp::InsertLineRequest* request, fvp::InsertLineResponse* response) override;
    grpc::Status DeleteLine(grpc::ServerContext*, const fvp::DeleteLineRequest* request, fvp::DeleteLineResponse* response) override;
    grpc::Status DeleteLineAudio(grpc::ServerContext*, const fvp::DeleteLineAudioRequest* request,
        fvp::DeleteLineAudioResponse* response) override;
    grpc::Status ImportChapterText(grpc::ServerContext*, const fvp::ImportChapterTextRequest* request,
        fvp::ImportChapterTextResponse* response) override;
    grpc::Status BatchAssignRole(grpc::ServerContext*, const fvp::BatchAssignRoleRequest* request,
        fvp::BatchAssignRoleResponse* response) override;
    grpc::Status ListRoles(grpc::ServerContext*, const fvp::ListRolesRequest* request, fvp::ListRolesResponse* response) override;
    grpc::Status UpsertRole(grpc::ServerContext*, const fvp::UpsertRoleRequest* request, fvp::UpsertRoleResponse* response) override;
    grpc::Status DeleteRole(grpc::ServerContext*, const fvp::DeleteRoleRequest* request, fvp::DeleteRoleResponse* response) override;
    grpc::Status ImportRolesFromProject(grpc::ServerContext*, const fvp::ImportRolesFromProjectRequest* request,
        fvp::ImportRolesFromProjectResponse* response) override;
    grpc::Status AutoDetectRoles(grpc::ServerContext*, const fvp::AutoDetectRolesRequest* request,
        fvp::AutoDetectRolesResponse* response) override;

private:
    VoiceWorkbench& workbench_;
};

class DemoVoiceSynthesisService final : public fvp::VoiceProductionSynthesisService::Service {
public:
    // None of the four profile and space values has a member of its own, so what later calls need
    // of them must be put into consents_ or grants_ during construction.
    DemoVoiceSynthesisService(VoiceWorkbench& workbench, const std::string& profileId, quint64 profileGeneration,
        const std::string& spaceId, quint64 spaceRevision);

    grpc::Status SynthesizeAll(grpc::ServerContext*, const fvp::SynthesizeAllRequest* request, fvp::SynthesizeAllResponse* response) override;
    grpc::Status ExportProject(grpc::ServerContext*, const fvp::ExportProjectRequest* request, fvp::ExportProjectResponse* response) override;
    grpc::Status ListVoiceLANConsents(grpc::ServerContext*, const fvp::ListVoiceLANConsentsRequest* request,
        fvp::ListVoiceLANConsentsResponse* response) override;
    grpc::Status DecideVoiceLANConsent(grpc::ServerContext*, const fvp::DecideVoiceLANConsentRequest* request,
        fvp::DecideVoiceLANConsentResponse* response) override;
    grpc::Status ListVoiceLANGrants(grpc::ServerContext*, const fvp::ListVoiceLANGrantsRequest* request,
        fvp::ListVoiceLANGrantsResponse* response) override;
    grpc::Status RevokeVoiceLANGrant(grpc::ServerContext*, const fvp::RevokeVoiceLANGrantRequest* request,
        fvp::RevokeVoiceLANGrantResponse* response) override;

private:
    VoiceWorkbench& workbench_;
    // gRPC may run handlers of a synchronous service on several threads at once. The two lists
    // below live outside the workbench, so its lock does not cover them.
    std::mutex mutex_;
    std::vector<fvp::VoiceLANConsent> consents_;
    std::vector<fvp::VoiceLANGrant> grants_;
};

// The speech catalogue the workbench reads: no synthesis model is installed.
class DemoTtsCatalogueService final : public brivanta::facade::speech::TTSFacadeService::Service {
public:
    // The class has no data members, so concurrent calls share nothing here and need no lock.
    grpc::Status GetTTSCapabilities(grpc::ServerContext*, const brivanta::facade::speech::GetTTSCapabilitiesRequest*,
        brivanta::facade::speech::GetTTSCapabilitiesResponse* response) override;
    grpc::Status GetTTSModels(grpc::ServerContext*, const brivanta::facade::speech::GetTTSModelsRequest*,
        brivanta::facade::speech::GetTTSModelsResponse* response) override;
};

// The mutex inside the synthesis service makes this struct neither copyable nor movable. The
// design depends on that, because the services refer to the workbench member itself and would go
// on using the old one after a copy.
struct DemoVoiceProduction {
    // The synthesis service has no default constructor, so it must be given the workbench and the
    // four values here; projects and editor are bound by their own initialisers below.
    DemoVoiceProduction(const std::string& profileId, quint64 profileGeneration, const std::string& spaceId,
        quint64 spaceRevision);

    // The services remain members of this object, so it has to outlive every call the server can
    // still dispatch to them.
    void addTo(FakeNodeAgentServer& server);

    // Must stay above the services. Members are built in the order of their declaration and
    // destroyed in reverse, so the workbench is there before a service binds to it and until the
    // last service is gone.
    VoiceWorkbench workbench;
    DemoVoiceProjectService projects{workbench};
    DemoVoiceEditorService editor{workbench};
    DemoVoiceSynthesisService synthesis;
    DemoTtsCatalogueService speech;
};

} // namespace tolvane::test
