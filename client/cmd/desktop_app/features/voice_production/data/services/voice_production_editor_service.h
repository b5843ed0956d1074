#pragma once

// A chapter's lines (the first 500) and a project's roles. Requests carry only what changes; the
// node agent keeps the rest.
//
//   co_await VoiceProductionEditorService::instance().updateLine({.lineId = id, .text = text});

#include "features/voice_production/data/services/voice_production_call.h"
#include "features/voice_production/data/services/voice_production_results.h"

namespace tolvane::voice_production {

class VoiceProductionEditorService : public VoiceProductionCall {
public:
    static VoiceProductionEditorService& instance();
    using VoiceProductionCall::VoiceProductionCall;

    QCoro::Task<LinePage> getChapterLines(QString chapterId) const;
    // Without an emotion: the node agent gives the new line its default.
    QCoro::Task<DialogueLine> insertLine(int afterSequence, QString chapterId, QString projectId, QString role,
        QString text) const;
    // An emotion number without a member goes as neutral; the speech override goes only when one
    // of its five parts is given (a pitch of 0 is sent, a speed or volume of 0 is not).
    QCoro::Task<DialogueLine> updateLine(LineUpdate update) const;
    QCoro::Task<std::vector<RoleInfo>> listRoles(QString projectId) const;
    QCoro::Task<RoleInfo> upsertRole(RoleUpsert upsert) const;
    QCoro::Task<bool> deleteRole(QString projectId, QString roleName) const;
    QCoro::Task<int> batchAssignRole(QStringList lineIds, QString projectId, QString role) const;
    // Selected lines go as ids, a whole chapter as its id; empty lists are not sent.
    QCoro::Task<AutoDetectRolesResult> autoDetectRoles(RoleDetection detection) const;
    // Paragraphs are separated by an empty line; `importMode` is "replace", "append" or "raw_only".
    QCoro::Task<TextImportResult> importChapterText(QString projectId, QString chapterId, QString text,
        QString defaultRole, QString importMode) const;
    QCoro::Task<void> deleteLine(QString lineId) const;
    // The audio file goes too; the line waits for synthesis again.
    QCoro::Task<void> deleteLineAudio(QString lineId) const;
    QCoro::Task<RoleImportResult> importRolesFromProject(QString targetProjectId, QString sourceProjectId,
        bool overwriteExisting, QStringList roleNames) const;

protected:
    QString serviceName() const override { return QStringLiteral("VoiceProductionEditorService"); }
    std::string serviceTypeName() const override { return "VoiceProductionEditorService"; }
};

} // namespace tolvane::voice_production
