/*
 * Starts synthesis of a project, exports it, and reads the speech catalogue. Synthesis and export
 * go through the inherited call, while the catalogue is read through speech_, which is built on
 * the same channel provider. Only the catalogue methods check for a channel first.
 */
#include "features/voice_production/data/services/voice_production_synthesis_service.h"

#include "features/voice_production/data/services/voice_production_converters.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"

#include "brivanta/facade/voice_production/voice_production_synthesis.pb.h"

namespace tolvane::voice_production {

VoiceProductionSynthesisService& VoiceProductionSynthesisService::instance()
{
    static VoiceProductionSynthesisService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<SynthesisStart> VoiceProductionSynthesisService::synthesizeAll(QString projectId, QString ttsModelId) const
{
    vp::SynthesizeAllRequest request;
    request.set_project_id(projectId.toStdString());
    // Merging and forcing are both fixed off; the model is the caller's only choice.
    request.set_merge_chapters(false);
    request.set_force(false);
    if (!ttsModelId.isEmpty()) {
        request.set_tts_model_id(ttsModelId.toStdString());
    }
    const auto reply = co_await call<vp::SynthesizeAllRequest, vp::SynthesizeAllResponse>("SynthesizeAll", request);
    co_return SynthesisStart{QString::fromStdString(reply.task_id()), reply.pending_chapters(), reply.pending_lines()};
}

QCoro::Task<QStringList> VoiceProductionSynthesisService::exportProject(QString projectId, QString exportDir) const
{
    vp::ExportProjectRequest request;
    request.set_project_id(projectId.toStdString());
    request.set_export_dir(exportDir.toStdString());
    request.set_include_excel(true);
    request.set_include_audio(true);
    // The timeout is passed explicitly, in milliseconds: 600 s becomes 600000.
    const auto reply = co_await call<vp::ExportProjectRequest, vp::ExportProjectResponse>("ExportProject", request,
        std::chrono::duration_cast<std::chrono::milliseconds>(kExportTimeout));
    co_return wireTextList(reply.exported_files());
}

QCoro::Task<TTSCapabilities> VoiceProductionSynthesisService::getTTSCapabilities() const
{
    // Checked before speech_ is touched. The check covers this moment only: if the connection
    // drops during the await below, the outcome is whatever speech_ reports.
    if (!channels().currentChannel()) {
        co_return TTSCapabilities{};
    }
    co_return toCapabilities(co_await speech_.getTTSCapabilities());
}

QCoro::Task<std::vector<TTSModelInfo>> VoiceProductionSynthesisService::getTTSModels() const
{
    // An empty list can therefore mean no connection as well as no models, and callers can't tell
    // the two apart from the result.
    if (!channels().currentChannel()) {
        co_return std::vector<TTSModelInfo>{};
    }
    const auto reply = co_await speech_.getTTSModels();
    co_return wireRecordList<std::vector>(reply.models(), toModel);
}

} // namespace tolvane::voice_production
