#pragma once

// The project, chapter and line lists. None of the operations fails: a failure ends as the
// state's error text and leaves the list as it was. Overlapping loads are not guarded; the
// reply that arrives last wins.
//
//   co_await projects.load();
//   co_await lines.load(chapterId);   // remembered for reload()

#include "features/voice_production/domain/models/voice_production_project_list_state.h"
#include "features/voice_production/data/services/voice_production_grpc_service.h"
#include "features/voice_production/state/voice_production_list_states.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

namespace tolvane::voice_production {

class ProjectListNotifier : public Notifier<ProjectListState> {
public:
    explicit ProjectListNotifier(const VoiceProductionGrpcService& service) : service_(service) {}

    QCoro::Task<void> load();
    // Also removes the project's audio; the total drops by one even for a project not listed.
    QCoro::Task<void> deleteProject(QString projectId);

private:
    const VoiceProductionGrpcService& service_;
};

class ChapterListNotifier : public Notifier<ChapterListState> {
public:
    explicit ChapterListNotifier(const VoiceProductionGrpcService& service) : service_(service) {}

    QCoro::Task<void> load(QString projectId);

private:
    const VoiceProductionGrpcService& service_;
};

class LineListNotifier : public Notifier<LineListState> {
public:
    explicit LineListNotifier(const VoiceProductionGrpcService& service) : service_(service) {}

    QCoro::Task<void> load(QString chapterId);
    // The remembered chapter again; nothing before the first load.
    QCoro::Task<void> reload();
    const QString& chapterId() const { return chapterId_; }

private:
    const VoiceProductionGrpcService& service_;
    QString chapterId_;
};

} // namespace tolvane::voice_production
