#include "testing/fake_voice_production/demo_voice_production.h"

#include <QDateTime>

namespace tolvane::test {

namespace {

fvp::VoiceProject project(const char* id, const char* name, fvp::ProjectStatus status, int chapters, int processed,
    int synthesized, const char* file, qint64 size)
{
    fvp::VoiceProject p;
    p.set_project_id(id);
    p.set_project_name(name);
    p.set_status(status);
    p.set_total_chapters(chapters);
    p.set_processed_chapters(processed);
    p.set_synthesized_chapters(synthesized);
    p.set_source_file_name(file);
    p.set_source_file_size(size);
    p.set_output_dir("/tmp/tolvane-voice-demo");
    return p;
}

fvp::Chapter chapter(int sequence, const char* title, fvp::ChapterStatus status, int lines, int synthesized, qint64 chars)
{
    fvp::Chapter c;
    c.set_chapter_id("c" + std::to_string(sequence));
    c.set_project_id("vp-1");
    c.set_sequence(sequence);
    c.set_title(title);
    c.set_status(status);
    c.set_total_lines(lines);
    c.set_synthesized_lines(synthesized);
    c.set_char_count(chars);
    return c;
}
} // namespace

DemoVoiceProduction::DemoVoiceProduction(const std::string& profileId, quint64 profileGeneration,
    const std::string& spaceId, quint64 spaceRevision)
{
    fvp::ListProjectsResponse list;
    *list.add_projects() = project("vp-1", "雾港来信", fvp::PROJECT_STATUS_SYNTHESIZING, 3, 3, 1, "wugang.txt", 186'442);
    *list.add_projects() = project("vp-2", "短篇练习", fvp::PROJECT_STATUS_PROCESSING, 10, 3, 0, "", 0);
    list.set_total_count(2);
    projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(list));
    fvp::GetProjectResponse one;
    *one.mutable_project() = list.projects(0);
    projects.GetProjectReplies.setFallback(UnaryReply<fvp::GetProjectResponse>::success(one));
    fvp::DeleteProjectResponse deleted;
    deleted.set_success(true);
    projects.DeleteProjectReplies.setFallback(UnaryReply<fvp::DeleteProjectResponse>::success(deleted));
    projects.UpdateProjectReplies.setFallback(UnaryReply<fvp::UpdateProjectResponse>::success(
        [&] { fvp::UpdateProjectResponse r; *r.mutable_project() = list.projects(0); return r; }()));

    fvp::ListChaptersResponse chapters;
    *chapters.add_chapters() = chapter(1, "第一章 雾起", fvp::CHAPTER_STATUS_COMPLETED, 12, 12, 3'204);
    *chapters.add_chapters() = chapter(2, "第二章 旧信", fvp::CHAPTER_STATUS_SYNTHESIZING, 8, 3, 2'870);
    *chapters.add_chapters() = chapter(3, "第三章 归港", fvp::CHAPTER_STATUS_READY, 10, 0, 3'015);
    chapters.set_total_count(3);
    projects.ListChaptersReplies.setFallback(UnaryReply<fvp::ListChaptersResponse>::success(chapters));

    fvp::GetChapterLinesResponse lines;
    const char* texts[] = {"雾从海面升起，港口的灯一盏一盏亮了。", "“你终于来了。”", "“信在哪里？”"};
    const char* roles[] = {"Narration", "林舟", "阿禾"};
    for (int i = 0; i < 3; ++i) {
        auto* line = lines.add_lines();
        line->set_line_id("l" + std::to_string(i + 1));
        line->set_sequence(i + 1);
        line->set_role(roles[i]);
        line->set_text(texts[i]);
        line->set_synth_status(fvp::LINE_STATUS_COMPLETED);
        line->set_audio_duration_ms(3'500 + i * 1'000);
    }
    lines.set_total_count(3);
    editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(lines));

    fvp::ListRolesResponse roleList;
    for (int i = 0; i < 3; ++i) {
        auto* role = roleList.add_roles();
        role->set_role(roles[i]);
        role->set_line_count(4 - i);
        role->set_voice_id(i == 0 ? "narrator-warm" : "");
    }
    roleList.mutable_roles(1)->set_description("港口的邮差，说话简短");
    editor.ListRolesReplies.setFallback(UnaryReply<fvp::ListRolesResponse>::success(roleList));

    fvp::SynthesizeAllResponse started;
    started.set_task_id("synth-demo");
    started.set_pending_chapters(2);
    started.set_pending_lines(15);
    synthesis.SynthesizeAllReplies.setFallback(UnaryReply<fvp::SynthesizeAllResponse>::success(started));

    fvp::ListVoiceLANConsentsResponse consents;
    auto* consent = consents.add_consents();
    consent->set_consent_id("consent-1");
    consent->set_task_id("synth-demo");
    consent->set_project_id("vp-1");
    consent->set_operation_id("op-1");
    consent->mutable_scope()->set_profile_id(profileId);
    consent->mutable_scope()->set_profile_generation(profileGeneration);
    consent->mutable_scope()->set_space_id(spaceId);
    consent->mutable_scope()->set_space_revision(spaceRevision);
    consent->set_request_sha256(std::string(32, '\x11'));
    consent->set_line_count(8);
    consent->set_text_bytes(1'240);
    consent->set_state(fvp::VOICE_LAN_CONSENT_STATE_PENDING);
    consent->set_revision(1);
    consent->set_expires_at_unix_ms(QDateTime::currentMSecsSinceEpoch() + 24LL * 3600 * 1000);
    consent->set_free_local_compute(true);
    auto* candidate = consent->mutable_candidate();
    candidate->set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN);
    candidate->mutable_lan()->set_provider_node_id("studio-pc");
    candidate->mutable_lan()->mutable_model()->set_model_id("tts-studio");
    candidate->set_candidate_sha256(std::string(32, '\x22'));
    synthesis.ListVoiceLANConsentsReplies.setFallback(UnaryReply<fvp::ListVoiceLANConsentsResponse>::success(consents));
    synthesis.ListVoiceLANGrantsReplies.setFallback(UnaryReply<fvp::ListVoiceLANGrantsResponse>::success({}));
}

void DemoVoiceProduction::addTo(FakeNodeAgentServer& server)
{
    server.addService(&projects);
    server.addService(&editor);
    server.addService(&synthesis);
}

} // namespace tolvane::test
