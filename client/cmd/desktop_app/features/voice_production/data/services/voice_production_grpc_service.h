/*
 * Puts project, editor and synthesis calls behind one object. None of the forwarding methods is a
 * coroutine: each returns the very task the service made, so the caller awaits that service's
 * result or failure directly. Text and structs come in by value and are moved on, and the three
 * services are borrowed by const reference. Rules on empty values and limits are applied in the
 * services, not here.
 */
#pragma once

// The one door the voice production screens use: it holds nothing and passes each operation to
// the project, editor or synthesis service.
//
//   auto page = co_await VoiceProductionGrpcService::instance().listChapters(projectId);

#include "features/voice_production/data/services/voice_production_editor_service.h"
#include "features/voice_production/data/services/voice_production_project_service.h"
#include "features/voice_production/data/services/voice_production_synthesis_service.h"

namespace tolvane::voice_production {

class VoiceProductionGrpcService {
public:
    static VoiceProductionGrpcService& instance();
    // Stores references only, so all three services must outlive this object; a temporary passed
    // here would leave a dangling reference.
    VoiceProductionGrpcService(const VoiceProductionProjectService& projects, const VoiceProductionEditorService& editor,
        const VoiceProductionSynthesisService& synthesis)
        : projects_(projects), editor_(editor), synthesis_(synthesis) {}

    QCoro::Task<ProjectPage> listProjects() const { return projects_.listProjects(); }
    // Moving the id fills the service coroutine's own by-value parameter, so the text stays alive
    // across its suspensions even after this method has returned.
    QCoro::Task<VoiceProductionProject> getProject(QString id) const { return projects_.getProject(std::move(id)); }
    QCoro::Task<VoiceProductionProject> createProject(ProjectCreation c) const { return projects_.createProject(std::move(c)); }
    QCoro::Task<VoiceProductionProject> updateProject(QString id, QString outputDir) const
    {
        return projects_.updateProject(std::move(id), std::move(outputDir));
    }
    // The bool is the success flag of the node agent's reply.
    QCoro::Task<bool> deleteProject(QString id) const { return projects_.deleteProject(std::move(id)); }
    // The two numbers act independently: maxChapters 0 with synthBatchSize 8 sends the batch size
    // alone.
    QCoro::Task<ProcessingStart> processAllChapters(QString id, QString llmProviderId, int maxChapters, bool pipelineMode,
        int synthBatchSize) const
    {
        return projects_.processAllChapters(std::move(id), std::move(llmProviderId), maxChapters, pipelineMode, synthBatchSize);
    }
    QCoro::Task<ChapterPage> listChapters(QString id) const { return projects_.listChapters(std::move(id)); }
    QCoro::Task<VoiceProductionChapter> createChapter(QString id, QString title) const
    {
        return projects_.createChapter(std::move(id), std::move(title));
    }

    QCoro::Task<LinePage> getChapterLines(QString chapterId) const { return editor_.getChapterLines(std::move(chapterId)); }
    // Chapter id comes before project id here, the reverse of importChapterText. Both are QString,
    // so swapped arguments still compile.
    QCoro::Task<DialogueLine> insertLine(int afterSequence, QString chapterId, QString projectId, QString role, QString text) const
    {
        return editor_.insertLine(afterSequence, std::move(chapterId), std::move(projectId), std::move(role), std::move(text));
    }
    QCoro::Task<DialogueLine> updateLine(LineUpdate u) const { return editor_.updateLine(std::move(u)); }
    QCoro::Task<void> deleteLine(QString lineId) const { return editor_.deleteLine(std::move(lineId)); }
    QCoro::Task<void> deleteLineAudio(QString lineId) const { return editor_.deleteLineAudio(std::move(lineId)); }
    QCoro::Task<std::vector<RoleInfo>> listRoles(QString id) const { return editor_.listRoles(std::move(id)); }
    QCoro::Task<RoleInfo> upsertRole(RoleUpsert u) const { return editor_.upsertRole(std::move(u)); }
    QCoro::Task<bool> deleteRole(QString id, QString role) const { return editor_.deleteRole(std::move(id), std::move(role)); }
    QCoro::Task<int> batchAssignRole(QStringList lineIds, QString id, QString role) const
    {
        return editor_.batchAssignRole(std::move(lineIds), std::move(id), std::move(role));
    }
    QCoro::Task<AutoDetectRolesResult> autoDetectRoles(RoleDetection d) const { return editor_.autoDetectRoles(std::move(d)); }
    // Target first, source second: the roles of sourceId are brought into targetId, and the
    // compiler can't catch a swap.
    QCoro::Task<RoleImportResult> importRolesFromProject(QString targetId, QString sourceId, bool overwrite, QStringList names) const
    {
        return editor_.importRolesFromProject(std::move(targetId), std::move(sourceId), overwrite, std::move(names));
    }
    // Five QString parameters in a row, so only their order tells them apart: project, chapter,
    // text, default role, mode.
    QCoro::Task<TextImportResult> importChapterText(QString id, QString chapterId, QString text, QString defaultRole,
        QString importMode) const
    {
        return editor_.importChapterText(std::move(id), std::move(chapterId), std::move(text), std::move(defaultRole),
            std::move(importMode));
    }

    // An empty modelId is accepted; the synthesis service then leaves the model out of the
    // request.
    QCoro::Task<SynthesisStart> synthesizeAll(QString id, QString modelId) const
    {
        return synthesis_.synthesizeAll(std::move(id), std::move(modelId));
    }
    QCoro::Task<QStringList> exportProject(QString id, QString dir) const
    {
        return synthesis_.exportProject(std::move(id), std::move(dir));
    }
    QCoro::Task<TTSCapabilities> getTTSCapabilities() const { return synthesis_.getTTSCapabilities(); }

private:
    // Borrowed, not owned. Reference members rule out assignment, and a copy of this object would
    // share the same three services.
    const VoiceProductionProjectService& projects_;
    const VoiceProductionEditorService& editor_;
    const VoiceProductionSynthesisService& synthesis_;
};

} // namespace tolvane::voice_production
