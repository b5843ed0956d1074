/*
 * Turns edits of chapter lines and roles into calls to the node agent and converts the replies for
 * the screens. Each method fills a protobuf request and awaits call() from the base class, which
 * checks the connection, adds the deadline and throws on a failed reply. Code after the await
 * therefore deals only with replies that passed. Returned lines and roles are built from the
 * reply, not from the arguments, so they show what the node agent answered.
 */
#include "features/voice_production/data/services/voice_production_editor_service.h"

#include "features/voice_production/data/services/voice_production_converters.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"

namespace tolvane::voice_production {

namespace {
namespace sp = brivanta::facade::speech;

// The one page asked for by getChapterLines; no further page is fetched.
constexpr int kLinePageSize = 500;
std::string utf8(const QString& text) { return text.toStdString(); }

// Numbers unknown to the protocol enum are replaced before the cast, so a request carries only
// declared members.
sp::SpeechEmotion protocolEmotion(int number)
{
    return sp::SpeechEmotion_IsValid(number) ? static_cast<sp::SpeechEmotion>(number) : sp::SPEECH_EMOTION_NEUTRAL;
}

// Appends to a repeated text field without clearing it first; the callers pass fields of a fresh
// request. An empty list adds nothing.
template <class Field>
void addAll(Field* field, const QStringList& values)
{
    for (const auto& value : values) {
        field->Add(utf8(value));
    }
}
} // namespace

VoiceProductionEditorService& VoiceProductionEditorService::instance()
{
    // Built on the first call, and C++ makes that initialization thread-safe. The base class keeps
    // a reference to the channel provider, not a copy, so the connector has to outlive this
    // service.
    static VoiceProductionEditorService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<LinePage> VoiceProductionEditorService::getChapterLines(QString chapterId) const
{
    vp::GetChapterLinesRequest request;
    request.set_chapter_id(utf8(chapterId));
    request.set_page_size(kLinePageSize);
    const auto reply = co_await call<vp::GetChapterLinesRequest, vp::GetChapterLinesResponse>("GetChapterLines", request);
    // The total comes from the reply and can exceed the lines returned: a chapter of 620 lines
    // yields at most 500 here, with the total telling that there are more.
    co_return LinePage{wireRecordList<std::vector>(reply.lines(), toLine), reply.total_count()};
}

QCoro::Task<DialogueLine> VoiceProductionEditorService::insertLine(int afterSequence, QString chapterId,
    QString projectId, QString role, QString text) const
{
    vp::InsertLineRequest request;
    request.set_project_id(utf8(projectId));
    request.set_chapter_id(utf8(chapterId));
    request.set_after_sequence(afterSequence);
    request.set_role(utf8(role));
    request.set_text(utf8(text));
    const auto reply = co_await call<vp::InsertLineRequest, vp::InsertLineResponse>("InsertLine", request);
    co_return toLine(reply.line());
}

// An empty optional means "leave as is" and its field stays unset. A present but empty role or
// text is still set, which is different from leaving it out.
QCoro::Task<DialogueLine> VoiceProductionEditorService::updateLine(LineUpdate u) const
{
    vp::UpdateLineRequest request;
    request.set_line_id(utf8(u.lineId));
    if (u.role) {
        request.set_role(utf8(*u.role));
    }
    if (u.emotion) {
        request.set_emotion(protocolEmotion(*u.emotion));
    }
    if (u.emotionDescription) {
        request.set_emotion_description(utf8(*u.emotionDescription));
    }
    if (u.text) {
        request.set_text(utf8(*u.text));
    }
    // Calling mutable_tts_override() is enough to make the override present in the message, so it
    // must not be reached for an edit that touches none of the five parts.
    if (u.ttsVoiceId || u.ttsLanguageCode || u.ttsSpeed || u.ttsVolume || u.ttsPitch) {
        auto* o = request.mutable_tts_override();
        // Inside the override, empty texts and non-positive speeds or volumes are left out. A
        // voice id of "" with a pitch of 0 gives an override that sets only the pitch; a speed of
        // 0 on its own gives an override with no part set.
        if (u.ttsVoiceId && !u.ttsVoiceId->isEmpty()) {
            o->set_voice_id(utf8(*u.ttsVoiceId));
        }
        if (u.ttsLanguageCode && !u.ttsLanguageCode->isEmpty()) {
            o->set_language_code(utf8(*u.ttsLanguageCode));
        }
        if (u.ttsSpeed && *u.ttsSpeed > 0) {
            o->set_speed(static_cast<float>(*u.ttsSpeed));
        }
        if (u.ttsVolume && *u.ttsVolume > 0) {
            o->set_volume(static_cast<float>(*u.ttsVolume));
        }
        // No range test here, unlike speed and volume: 0 and negative pitches are passed on.
        if (u.ttsPitch) {
            o->set_pitch(static_cast<float>(*u.ttsPitch));
        }
    }
    const auto reply = co_await call<vp::UpdateLineRequest, vp::UpdateLineResponse>("UpdateLine", request);
    co_return toLine(reply.line());
}

QCoro::Task<std::vector<RoleInfo>> VoiceProductionEditorService::listRoles(QString projectId) const
{
    vp::ListRolesRequest request;
    request.set_project_id(utf8(projectId));
    const auto reply = co_await call<vp::ListRolesRequest, vp::ListRolesResponse>("ListRoles", request);
    co_return wireRecordList<std::vector>(reply.roles(), toRole);
}

// Optional fields work as in updateLine, but without its filters: a present value is set as it is,
// even an empty voice id or a speed of 0.
QCoro::Task<RoleInfo> VoiceProductionEditorService::upsertRole(RoleUpsert u) const
{
    vp::UpsertRoleRequest request;
    request.set_project_id(utf8(u.projectId));
    request.set_role_name(utf8(u.roleName));
    if (u.accent) {
        request.set_accent(utf8(*u.accent));
    }
    if (u.description) {
        request.set_description(utf8(*u.description));
    }
    if (u.voiceId) {
        request.set_voice_id(utf8(*u.voiceId));
    }
    if (u.ttsInstruct) {
        request.set_tts_instruct(utf8(*u.ttsInstruct));
    }
    if (u.ttsSpeed) {
        request.set_tts_speed(static_cast<float>(*u.ttsSpeed));
    }
    if (u.ttsVolume) {
        request.set_tts_volume(static_cast<float>(*u.ttsVolume));
    }
    if (u.ttsPitch) {
        request.set_tts_pitch(static_cast<float>(*u.ttsPitch));
    }
    if (u.defaultEmotion) {
        // The role carries a typed emotion, so value() first turns it into the number that
        // protocolEmotion checks; LineUpdate already holds a number.
        request.set_default_emotion(protocolEmotion(value(*u.defaultEmotion)));
    }
    const auto reply = co_await call<vp::UpsertRoleRequest, vp::UpsertRoleResponse>("UpsertRole", request);
    co_return toRole(reply.role());
}

// There are two ways to fail: an error record throws from call(), while a reply without one can
// still report false.
QCoro::Task<bool> VoiceProductionEditorService::deleteRole(QString projectId, QString roleName) const
{
    vp::DeleteRoleRequest request;
    request.set_project_id(utf8(projectId));
    request.set_role_name(utf8(roleName));
    const auto reply = co_await call<vp::DeleteRoleRequest, vp::DeleteRoleResponse>("DeleteRole", request);
    co_return reply.success();
}

QCoro::Task<int> VoiceProductionEditorService::batchAssignRole(QStringList lineIds, QString projectId, QString role) const
{
    vp::BatchAssignRoleRequest request;
    request.set_project_id(utf8(projectId));
    addAll(request.mutable_line_ids(), lineIds);
    request.set_role(utf8(role));
    const auto reply = co_await call<vp::BatchAssignRoleRequest, vp::BatchAssignRoleResponse>("BatchAssignRole", request);
    // The count is the node agent's, not the size of lineIds.
    co_return reply.updated_count();
}

QCoro::Task<AutoDetectRolesResult> VoiceProductionEditorService::autoDetectRoles(RoleDetection d) const
{
    vp::AutoDetectRolesRequest request;
    request.set_project_id(utf8(d.projectId));
    request.set_provider_id(utf8(d.providerId));
    request.set_override_existing(d.overrideExisting);
    addAll(request.mutable_line_ids(), d.lineIds);
    // The chapter id is set only when there is one. Line ids and a chapter id are handled
    // independently, so a detection that holds both sends both.
    if (!d.chapterId.isEmpty()) {
        request.set_chapter_id(utf8(d.chapterId));
    }
    addAll(request.mutable_known_roles(), d.knownRoles);
    const auto reply = co_await call<vp::AutoDetectRolesRequest, vp::AutoDetectRolesResponse>("AutoDetectRoles", request);
    co_return AutoDetectRolesResult{reply.detected_count(), wireTextList(reply.new_roles())};
}

// The import mode is passed on as plain text without a check here, so a misspelled one is not
// caught before the call.
QCoro::Task<TextImportResult> VoiceProductionEditorService::importChapterText(QString projectId, QString chapterId,
    QString text, QString defaultRole, QString importMode) const
{
    vp::ImportChapterTextRequest request;
    request.set_project_id(utf8(projectId));
    request.set_chapter_id(utf8(chapterId));
    request.set_text(utf8(text));
    request.set_import_mode(utf8(importMode));
    request.set_default_role(utf8(defaultRole));
    // Two line breaks make a new paragraph while a single one does not: "one\ntwo\n\nthree" holds
    // two paragraphs.
    request.set_paragraph_separator("\n\n");
    const auto reply =
        co_await call<vp::ImportChapterTextRequest, vp::ImportChapterTextResponse>("ImportChapterText", request);
    co_return TextImportResult{reply.chars_imported(), reply.lines_created()};
}

QCoro::Task<void> VoiceProductionEditorService::deleteLine(QString lineId) const
{
    vp::DeleteLineRequest request;
    request.set_line_id(utf8(lineId));
    // The reply carries nothing the caller needs, but the await must stay: it is what brings a
    // failure back as an exception.
    co_await call<vp::DeleteLineRequest, vp::DeleteLineResponse>("DeleteLine", request);
}

QCoro::Task<void> VoiceProductionEditorService::deleteLineAudio(QString lineId) const
{
    vp::DeleteLineAudioRequest request;
    request.set_line_id(utf8(lineId));
    // Asks for the file on disk to be removed along with the line's audio.
    request.set_delete_file(true);
    co_await call<vp::DeleteLineAudioRequest, vp::DeleteLineAudioResponse>("DeleteLineAudio", request);
}

// The target comes before the source. Both are plain QStrings, so swapping them compiles and would
// copy roles the wrong way.
QCoro::Task<RoleImportResult> VoiceProductionEditorService::importRolesFromProject(QString targetProjectId,
    QString sourceProjectId, bool overwriteExisting, QStringList roleNames) const
{
    vp::ImportRolesFromProjectRequest request;
    request.set_target_project_id(utf8(targetProjectId));
    request.set_source_project_id(utf8(sourceProjectId));
    request.set_overwrite_existing(overwriteExisting);
    addAll(request.mutable_role_names(), roleNames);
    const auto reply = co_await call<vp::ImportRolesFromProjectRequest, vp::ImportRolesFromProjectResponse>(
        "ImportRolesFromProject", request);
    // The count is taken from the reply as it stands and is not derived from the roles listed
    // beside it.
    co_return RoleImportResult{reply.imported_count(), wireRecordList<std::vector>(reply.roles(), toRole)};
}

} // namespace tolvane::voice_production
