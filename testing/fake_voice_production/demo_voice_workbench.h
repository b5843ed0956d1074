#pragma once

// The voice workbench's projects as the demo's node agent keeps them: each project holds its
// chapters, each chapter its lines, and every figure a page shows is counted from them, so a
// chapter's line count is the lines its editor lists and a project's chapter counts are its
// chapters' states. A project made from a text file is split into chapters at "第…章" headings
// (or at about `maxChapterChars` characters); annotating a chapter splits its text into lines,
// quoted speech as dialogue. The demo has no speech model, so no line gets audio from here.
//
//   VoiceWorkbench workbench;
//   workbench.seedDemo();
//   std::optional<fvp::VoiceProject> made = workbench.createProject(request, &error);

#include "brivanta/facade/voice_production/voice_production_editor.pb.h"
#include "brivanta/facade/voice_production/voice_production_project.pb.h"

#include <QtGlobal>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace fvp = brivanta::facade::voice_production;

class VoiceWorkbench {
public:
    // The largest text file a project is made from.
    static constexpr qint64 kMaxSourceBytes = 16 * 1024 * 1024;

    // Two projects: "雾港来信", annotated, its first chapter spoken; "短篇练习", three of ten
    // chapters annotated.
    void seedDemo();

    // Projects. A call on a project or chapter that does not exist answers nothing (or false).
    std::vector<fvp::VoiceProject> projects(fvp::ProjectStatus filter);
    std::optional<fvp::VoiceProject> project(const std::string& id);
    // Why not, in `error`, when the file cannot be read or is too large.
    std::optional<fvp::VoiceProject> createProject(const fvp::CreateProjectRequest& request, std::string* error);
    std::optional<fvp::VoiceProject> updateProject(const fvp::UpdateProjectRequest& request);
    bool deleteProject(const std::string& id);

    // Chapters.
    std::optional<std::vector<fvp::Chapter>> chapters(const std::string& projectId, fvp::ChapterStatus filter);
    std::optional<fvp::Chapter> createChapter(const fvp::CreateChapterRequest& request);
    // Annotates the chapters not yet annotated (all with `force`), at most `limit`; how many.
    std::optional<int> annotateAll(const std::string& projectId, bool force, int limit);

    // Lines.
    std::optional<std::vector<fvp::DialogueLine>> lines(const fvp::GetChapterLinesRequest& request);
    std::optional<fvp::DialogueLine> updateLine(const fvp::UpdateLineRequest& request);
    std::optional<fvp::DialogueLine> insertLine(const fvp::InsertLineRequest& request);
    bool deleteLine(const std::string& projectId, const std::string& lineId);
    bool deleteLineAudio(const std::string& projectId, const std::string& lineId);
    // Lines made and characters taken, or nothing.
    std::optional<std::pair<int, int>> importText(const fvp::ImportChapterTextRequest& request);
    std::optional<int> assignRole(const fvp::BatchAssignRoleRequest& request);

    // Roles: the ones the lines name (with their counts) and the ones the user set up.
    std::optional<std::vector<fvp::RoleInfo>> roles(const std::string& projectId);
    std::optional<fvp::RoleInfo> upsertRole(const fvp::UpsertRoleRequest& request);
    bool deleteRole(const std::string& projectId, const std::string& role);
    std::optional<std::vector<fvp::RoleInfo>> importRoles(const fvp::ImportRolesFromProjectRequest& request, int* imported);
    // A line that opens with "<name>：" or "<name>:" is that speaker's; the others are left alone.
    std::optional<fvp::AutoDetectRolesResponse> detectRoles(const fvp::AutoDetectRolesRequest& request);

private:
    struct StoredChapter {
        fvp::Chapter record;
        std::vector<fvp::DialogueLine> lines;
        bool annotated = false;
    };
    struct StoredProject {
        fvp::VoiceProject record;
        std::vector<StoredChapter> chapters;
        std::map<std::string, fvp::RoleInfo> roles;  // set up by the user, by name
    };

    StoredProject* findProject(const std::string& id);
    // The project named or, when the request names none (the line calls do not), the one that
    // holds the chapter or the line: their ids are unique across projects.
    StoredProject* projectOf(const std::string& projectId, const std::string& chapterId, const std::string& lineId = {});
    StoredChapter* findChapter(StoredProject& project, const std::string& chapterId);
    // The chapter holding `lineId` and the line's place in it.
    std::pair<StoredChapter*, std::size_t> findLine(StoredProject& project, const std::string& lineId);
    StoredChapter& addChapter(StoredProject& project, const std::string& title, const std::string& text);
    fvp::DialogueLine makeLine(const StoredProject& project, const StoredChapter& chapter, std::string role,
        std::string text);
    void annotate(StoredProject& project, StoredChapter& chapter);
    // Every count and state from the chapters and lines themselves.
    void recount(StoredProject& project);
    std::vector<fvp::RoleInfo> rolesOf(const StoredProject& project) const;

    std::mutex mutex_;
    std::vector<StoredProject> projects_;  // newest first
    int nextId_ = 0;
};

} // namespace tolvane::test
