#pragma once

// Projects and chapters. Only the first page is read (50 projects, 100 chapters); the total
// tells a caller that more exist.
//
//   auto [projects, total] = co_await VoiceProductionProjectService::instance().listProjects();

#include "features/voice_production/data/services/voice_production_call.h"
#include "features/voice_production/data/services/voice_production_results.h"

namespace tolvane::voice_production {

class VoiceProductionProjectService : public VoiceProductionCall {
public:
    static VoiceProductionProjectService& instance();
    using VoiceProductionCall::VoiceProductionCall;

    QCoro::Task<ProjectPage> listProjects() const;
    QCoro::Task<VoiceProductionProject> getProject(QString projectId) const;
    // The name and folder only when not empty; speech defaults of a new project (WAV, 1.0, 1.0, 0).
    QCoro::Task<VoiceProductionProject> createProject(ProjectCreation creation) const;
    QCoro::Task<VoiceProductionProject> updateProject(QString projectId, QString outputDir) const;
    // Deletes the project's audio files as well.
    QCoro::Task<bool> deleteProject(QString projectId) const;
    // Limits of 0 are not sent.
    QCoro::Task<ProcessingStart> processAllChapters(QString projectId, QString llmProviderId, int maxChapters,
        bool pipelineMode, int synthBatchSize) const;
    QCoro::Task<ChapterPage> listChapters(QString projectId) const;
    QCoro::Task<VoiceProductionChapter> createChapter(QString projectId, QString title) const;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceProductionProjectService"); }
    std::string serviceTypeName() const override { return "VoiceProductionProjectService"; }
};

} // namespace tolvane::voice_production
