/*
 * Keeps voice projects in memory, each with its chapters, their lines and a map of roles.
 * splitChapters cuts a source text into chapters, annotate turns a chapter into lines through
 * splitLines, and the edit calls then change those lines and roles. The calls that serve requests
 * lock mutex_, look up their target and return copies, while the lookup and counting helpers
 * expect the lock to be held already. Sequences, counts and statuses are derived values: recount
 * stores them after a change to chapters or lines, and the status filters rely on what it stored.
 */
#include "testing/fake_voice_production/demo_voice_workbench.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <google/protobuf/util/time_util.h>

#include <algorithm>

namespace tolvane::test {

namespace {

using google::protobuf::util::TimeUtil;

// The role a line gets when a request names none, and the one deleteRole falls back to.
// detectRoles compares against it to tell a default role from a chosen one, so the places must
// share this spelling.
constexpr const char* kNarration = "旁白";
constexpr int kDefaultChapterChars = 3000;

// Characters as a reader counts them.
qint64 charsOf(const std::string& text)
{
    // Going through QString counts UTF-16 units instead of UTF-8 bytes: "旁白" gives 2 here, while
    // the std::string holds 6 bytes.
    return QString::fromStdString(text).size();
}

bool quoted(const QString& sentence)
{
    // Looks at the first character alone, so the sentence must already be trimmed; a leading space
    // would make speech look like narration.
    return sentence.startsWith(QChar(0x201C)) || sentence.startsWith(QChar(0x300C)) || sentence.startsWith(QLatin1Char('"'));
}

// A chapter's text as lines: each paragraph split after its sentence ends, quoted speech apart.
std::vector<std::pair<std::string, std::string>> splitLines(const std::string& text)
{
    // Both branches are zero-width, so the split removes no punctuation. The first cuts after an
    // end mark unless a closing quote follows, the second after the closing quote. “走吧！”他说。
    // becomes “走吧！” as 对白 and 他说。 as 旁白.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[。！？!?…])(?![”」\"])|(?<=[”」])"));
    std::vector<std::pair<std::string, std::string>> lines;
    for (const QString& paragraph : QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        for (QString sentence : paragraph.split(sentenceEnd, Qt::SkipEmptyParts)) {
            // Trimming comes before both the empty check and quoted(): a piece of spaces alone
            // gives no line, and an indented quotation is still recognised as speech.
            sentence = sentence.trimmed();
            if (sentence.isEmpty())
                continue;
            lines.emplace_back(quoted(sentence) ? "对白" : kNarration, sentence.toStdString());
        }
    }
    return lines;
}

// A book's text as chapters: at its "第…章" headings, else in parts of about `size` characters
// that end at a paragraph.
std::vector<std::pair<std::string, std::string>> splitChapters(const QString& text, int size)
{
    // MultilineOption lets ^ and $ match at each line, not just at the ends of the book. The
    // leading \s* can also take in blank lines, so the title is read from group 1 and not from the
    // whole match.
    static const QRegularExpression heading(QStringLiteral("^\\s*(第[0-9一二三四五六七八九十百千零〇两]+[章回节].*)$"),
        QRegularExpression::MultilineOption);
    std::vector<std::pair<std::string, std::string>> chapters;
    auto match = heading.globalMatch(text);
    QList<QRegularExpressionMatch> found;
    while (match.hasNext())
        found << match.next();
    if (!found.isEmpty()) {
        for (qsizetype i = 0; i < found.size(); ++i) {
            // A body runs from the end of its heading to the start of the next heading, or to the
            // end of the text for the last one. Two headings in a row give a chapter with an empty
            // body.
            const qsizetype from = found[i].capturedEnd();
            const qsizetype to = i + 1 < found.size() ? found[i + 1].capturedStart() : text.size();
            chapters.emplace_back(found[i].captured(1).trimmed().toStdString(), text.mid(from, to - from).trimmed().toStdString());
        }
        return chapters;
    }
    QString part;
    // Ends the part collected so far. A blank part makes no chapter, and the title number comes
    // from the chapters already made, so the numbers run on without gaps.
    const auto close = [&] {
        if (!part.trimmed().isEmpty())
            chapters.emplace_back("第" + std::to_string(chapters.size() + 1) + "部分", part.trimmed().toStdString());
        part.clear();
    };
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        part += paragraph + QLatin1Char('\n');
        // The size is checked after a whole paragraph is added, so a part can be longer than size
        // but never breaks a paragraph. With size 3000 and paragraphs of 1000 characters, the part
        // grows to 1001, 2002 and 3003 with the newlines and closes after the third.
        if (part.size() >= size)
            close();
    }
    // The text left after the last full part is still open here and would be lost without this
    // call.
    close();
    return chapters;
}

} // namespace

// Returns a pointer into projects_, not a copy, so it is good only while the caller holds mutex_
// and no project is added or removed.
VoiceWorkbench::StoredProject* VoiceWorkbench::findProject(const std::string& id)
{
    const auto found = std::find_if(projects_.begin(), projects_.end(), [&](const StoredProject& p) { return p.record.project_id() == id; });
    return found == projects_.end() ? nullptr : &*found;
}

VoiceWorkbench::StoredProject* VoiceWorkbench::projectOf(const std::string& projectId, const std::string& chapterId,
    const std::string& lineId)
{
    // A given project id is binding: if it is unknown the result is null, and the other ids are
    // not tried. Only an empty one starts the search for the first project that holds the chapter
    // or the line. Three empty ids find nothing.
    if (!projectId.empty())
        return findProject(projectId);
    for (StoredProject& project : projects_) {
        if ((!chapterId.empty() && findChapter(project, chapterId)) || (!lineId.empty() && findLine(project, lineId).first))
            return &project;
    }
    return nullptr;
}

VoiceWorkbench::StoredChapter* VoiceWorkbench::findChapter(StoredProject& project, const std::string& chapterId)
{
    const auto found = std::find_if(project.chapters.begin(), project.chapters.end(),
        [&](const StoredChapter& c) { return c.record.chapter_id() == chapterId; });
    return found == project.chapters.end() ? nullptr : &*found;
}

// Gives the chapter and an index instead of a pointer to the line, because deleteLine needs the
// position to erase. The index means something only when the chapter is not null.
std::pair<VoiceWorkbench::StoredChapter*, std::size_t> VoiceWorkbench::findLine(StoredProject& project, const std::string& lineId)
{
    for (StoredChapter& chapter : project.chapters) {
        for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
            if (chapter.lines[i].line_id() == lineId)
                return {&chapter, i};
        }
    }
    return {nullptr, 0};
}

VoiceWorkbench::StoredChapter& VoiceWorkbench::addChapter(StoredProject& project, const std::string& title, const std::string& text)
{
    StoredChapter chapter;
    // Projects, chapters and lines draw on the same nextId_, so a number is not used twice even
    // across kinds. The increment relies on the caller's lock.
    chapter.record.set_chapter_id("ch-" + std::to_string(++nextId_));
    chapter.record.set_project_id(project.record.project_id());
    chapter.record.set_sequence(int(project.chapters.size()) + 1);
    chapter.record.set_title(title);
    chapter.record.set_raw_text(text);
    *chapter.record.mutable_created_at() = TimeUtil::GetCurrentTime();
    *chapter.record.mutable_updated_at() = chapter.record.created_at();
    project.chapters.push_back(std::move(chapter));
    return project.chapters.back();
}

// Only builds the line; the caller puts it into the chapter. No sequence is set, so recount must
// run before the line is handed out.
fvp::DialogueLine VoiceWorkbench::makeLine(const StoredProject& project, const StoredChapter& chapter, std::string role,
    std::string text)
{
    fvp::DialogueLine line;
    line.set_line_id("line-" + std::to_string(++nextId_));
    line.set_chapter_id(chapter.record.chapter_id());
    line.set_project_id(project.record.project_id());
    line.set_role(std::move(role));
    line.set_text(std::move(text));
    line.set_synth_status(fvp::LINE_STATUS_PENDING);
    return line;
}

void VoiceWorkbench::annotate(StoredProject& project, StoredChapter& chapter)
{
    // Discards the chapter's lines with their roles, edits and audio fields and builds new ones
    // from raw_text, under new ids. Ids that a page still holds from before no longer match.
    chapter.lines.clear();
    for (auto& [role, text] : splitLines(chapter.record.raw_text()))
        chapter.lines.push_back(makeLine(project, chapter, role, text));
    // Set even when the text gave no lines, so an empty chapter counts as processed and is not
    // tried again without force.
    chapter.annotated = true;
}

// Must follow each change to chapters, lines or their status, with mutex_ held. It renumbers lines
// from 1 in their stored order, so an insert or delete needs no numbering of its own.
void VoiceWorkbench::recount(StoredProject& project)
{
    int annotated = 0;
    int spoken = 0;
    for (StoredChapter& chapter : project.chapters) {
        int done = 0;
        for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
            chapter.lines[i].set_sequence(int(i) + 1);
            done += chapter.lines[i].synth_status() == fvp::LINE_STATUS_COMPLETED;
        }
        chapter.record.set_total_lines(int(chapter.lines.size()));
        chapter.record.set_synthesized_lines(done);
        chapter.record.set_char_count(charsOf(chapter.record.raw_text()));
        // A chapter without lines would meet done == size with 0 == 0, so the empty case is
        // excluded and stays READY.
        const bool complete = chapter.annotated && !chapter.lines.empty() && done == int(chapter.lines.size());
        chapter.record.set_status(complete ? fvp::CHAPTER_STATUS_COMPLETED
                : chapter.annotated       ? fvp::CHAPTER_STATUS_READY
                                          : fvp::CHAPTER_STATUS_SPLIT_DONE);
        annotated += chapter.annotated;
        spoken += complete;
    }
    const int total = int(project.chapters.size());
    project.record.set_total_chapters(total);
    project.record.set_processed_chapters(annotated);
    project.record.set_synthesized_chapters(spoken);
    // The order of the tests matters. Without total == 0 first, an empty project would match
    // spoken == total and be COMPLETED. A complete chapter is also annotated, so COMPLETED must be
    // tested before READY. With three chapters, one annotated gives PROCESSING and three annotated
    // give READY.
    project.record.set_status(total == 0 ? fvp::PROJECT_STATUS_CREATED
            : spoken == total            ? fvp::PROJECT_STATUS_COMPLETED
            : annotated == total         ? fvp::PROJECT_STATUS_READY
            : annotated > 0              ? fvp::PROJECT_STATUS_PROCESSING
                                         : fvp::PROJECT_STATUS_SPLIT_DONE);
    *project.record.mutable_updated_at() = TimeUtil::GetCurrentTime();
}

std::vector<fvp::RoleInfo> VoiceWorkbench::rolesOf(const StoredProject& project) const
{
    // Works on a copy, so the counts reset and the entries added below do not reach the project's
    // own map.
    std::map<std::string, fvp::RoleInfo> roles = project.roles;
    for (auto& [name, role] : roles)
        role.set_line_count(0);
    for (const StoredChapter& chapter : project.chapters) {
        for (const fvp::DialogueLine& line : chapter.lines) {
            // operator[] adds a role that occurs in lines but was never stored by upsertRole or
            // importRoles, so it is listed too. Stored roles without lines remain with a count of
            // 0.
            fvp::RoleInfo& role = roles[line.role()];
            role.set_role(line.role());
            role.set_line_count(role.line_count() + 1);
        }
    }
    std::vector<fvp::RoleInfo> list;
    for (auto& [name, role] : roles)
        list.push_back(role);
    // The list arrives in the map's name order and the stable sort keeps it for equal counts.
    // Roles A, B and C with 2, 5 and 2 lines come out as B, A, C.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.line_count() > b.line_count(); });
    return list;
}

std::vector<fvp::VoiceProject> VoiceWorkbench::projects(fvp::ProjectStatus filter)
{
    std::lock_guard lock(mutex_);
    std::vector<fvp::VoiceProject> list;
    for (const StoredProject& project : projects_) {
        if (filter == fvp::PROJECT_STATUS_UNSPECIFIED || project.record.status() == filter)
            list.push_back(project.record);
    }
    return list;
}

std::optional<fvp::VoiceProject> VoiceWorkbench::project(const std::string& id)
{
    std::lock_guard lock(mutex_);
    const StoredProject* found = findProject(id);
    return found ? std::optional(found->record) : std::nullopt;
}

// On failure error receives the reason, so it must point to a string; on success it is left alone.
// Without a file path the project is made with no text and no chapters.
std::optional<fvp::VoiceProject> VoiceWorkbench::createProject(const fvp::CreateProjectRequest& request, std::string* error)
{
    QString text;
    const QFileInfo source(QString::fromStdString(request.file_path()));
    if (!request.file_path().empty()) {
        QFile file(source.filePath());
        if (!source.isFile() || !file.open(QIODevice::ReadOnly)) {
            *error = "the text file cannot be read";
            return std::nullopt;
        }
        // The size is checked before readAll, so an oversized file is never loaded. A file of
        // exactly the limit is accepted.
        if (file.size() > kMaxSourceBytes) {
            *error = "the text file is larger than 16 MiB";
            return std::nullopt;
        }
        text = QString::fromUtf8(file.readAll());
    }
    // Taken only now, so that reading the file does not hold up other calls. From here on nextId_
    // and projects_ are touched.
    std::lock_guard lock(mutex_);
    StoredProject project;
    project.record.set_project_id("vp-" + std::to_string(++nextId_));
    // The request's name comes first, then the file name without its last suffix, so "a.b.txt"
    // gives "a.b"; the fixed name is used when both are empty.
    const std::string name = request.has_project_name() && !request.project_name().empty() ? request.project_name()
        : !source.completeBaseName().isEmpty()                                               ? source.completeBaseName().toStdString()
                                                                                              : "未命名项目";
    project.record.set_project_name(name);
    project.record.set_source_file_path(request.file_path());
    project.record.set_source_file_name(source.fileName().toStdString());
    project.record.set_source_file_size(source.exists() ? source.size() : 0);
    project.record.set_output_dir(request.has_output_dir() ? request.output_dir() : source.absolutePath().toStdString());
    *project.record.mutable_default_tts_config() = request.default_tts_config();
    *project.record.mutable_created_at() = TimeUtil::GetCurrentTime();
    if (request.auto_split() && !text.isEmpty()) {
        const int size = request.split_options().max_chapter_chars() > 0 ? request.split_options().max_chapter_chars()
                                                                          : kDefaultChapterChars;
        for (const auto& [title, body] : splitChapters(text, size))
            addChapter(project, title, body);
    }
    // Has to run after the chapters are added and before the project is moved into the list, so
    // that the stored record already has its totals and status.
    recount(project);
    // Inserting at the front makes projects() list the newest project first.
    projects_.insert(projects_.begin(), std::move(project));
    return projects_.front().record;
}

std::optional<fvp::VoiceProject> VoiceWorkbench::updateProject(const fvp::UpdateProjectRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    if (!project)
        return std::nullopt;
    // An empty name is ignored, while an empty output directory is accepted and clears the old
    // one. The speech configuration is replaced as a whole, not merged.
    if (request.has_project_name() && !request.project_name().empty())
        project->record.set_project_name(request.project_name());
    if (request.has_output_dir())
        project->record.set_output_dir(request.output_dir());
    if (request.has_default_tts_config())
        *project->record.mutable_default_tts_config() = request.default_tts_config();
    // No count can change here; the call serves to renew the project's updated_at.
    recount(*project);
    return project->record;
}

bool VoiceWorkbench::deleteProject(const std::string& id)
{
    std::lock_guard lock(mutex_);
    return std::erase_if(projects_, [&](const StoredProject& p) { return p.record.project_id() == id; }) > 0;
}

std::optional<std::vector<fvp::Chapter>> VoiceWorkbench::chapters(const std::string& projectId, fvp::ChapterStatus filter)
{
    std::lock_guard lock(mutex_);
    // An unknown project gives nullopt, whereas a known one with no matching chapter gives an
    // empty list.
    StoredProject* project = findProject(projectId);
    if (!project)
        return std::nullopt;
    std::vector<fvp::Chapter> list;
    for (const StoredChapter& chapter : project->chapters) {
        if (filter == fvp::CHAPTER_STATUS_UNSPECIFIED || chapter.record.status() == filter)
            list.push_back(chapter.record);
    }
    return list;
}

std::optional<fvp::Chapter> VoiceWorkbench::createChapter(const fvp::CreateChapterRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    if (!project)
        return std::nullopt;
    // The default title counts the chapters already there: with two of them the new one is called
    // "第3章".
    const std::string title = request.has_title() && !request.title().empty() ? request.title()
                                                                              : "第" + std::to_string(project->chapters.size() + 1) + "章";
    StoredChapter& chapter = addChapter(*project, title, request.raw_text());
    const std::string id = chapter.record.chapter_id();
    recount(*project);
    return findChapter(*project, id)->record;
}

std::optional<int> VoiceWorkbench::annotateAll(const std::string& projectId, bool force, int limit)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(projectId);
    if (!project)
        return std::nullopt;
    int done = 0;
    for (StoredChapter& chapter : project->chapters) {
        // Skipped chapters do not count towards limit, and a limit of 0 or less means none. With
        // five new chapters and a limit of 2, three calls without force return 2, 2 and 1.
        if ((chapter.annotated && !force) || (limit > 0 && done >= limit))
            continue;
        annotate(*project, chapter);
        ++done;
    }
    recount(*project);
    return done;
}

std::optional<std::vector<fvp::DialogueLine>> VoiceWorkbench::lines(const fvp::GetChapterLinesRequest& request)
{
    std::lock_guard lock(mutex_);
    // The project id may be empty here, in which case projectOf finds the project by the chapter.
    StoredProject* project = projectOf(request.project_id(), request.chapter_id());
    StoredChapter* chapter = project ? findChapter(*project, request.chapter_id()) : nullptr;
    if (!chapter)
        return std::nullopt;
    std::vector<fvp::DialogueLine> list;
    for (const fvp::DialogueLine& line : chapter->lines) {
        const bool role = request.role_filter().empty() || line.role() == request.role_filter();
        const bool status = request.status_filter() == fvp::LINE_STATUS_UNSPECIFIED || line.synth_status() == request.status_filter();
        if (role && status)
            list.push_back(line);
    }
    return list;
}

std::optional<fvp::DialogueLine> VoiceWorkbench::updateLine(const fvp::UpdateLineRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = projectOf(request.project_id(), {}, request.line_id());
    const auto [chapter, index] = project ? findLine(*project, request.line_id()) : std::pair<StoredChapter*, std::size_t>{};
    if (!chapter)
        return std::nullopt;
    fvp::DialogueLine& line = chapter->lines[index];
    if (request.has_role())
        line.set_role(request.role());
    if (request.has_emotion())
        line.set_emotion(request.emotion());
    if (request.has_emotion_description())
        line.set_emotion_description(request.emotion_description());
    if (request.has_tts_override())
        *line.mutable_tts_override() = request.tts_override();
    // New words need new audio.
    if (request.has_text() && request.text() != line.text()) {
        // The status goes back to PENDING together with the audio fields, so recount lowers the
        // finished count: a chapter with 4 of 4 lines completed drops to 3 and from COMPLETED to
        // READY. Sending the same text again keeps the audio.
        line.set_text(request.text());
        line.set_synth_status(fvp::LINE_STATUS_PENDING);
        line.clear_audio_file_path();
        line.set_audio_duration_ms(0);
    }
    const fvp::DialogueLine changed = line;
    recount(*project);
    return changed;
}

std::optional<fvp::DialogueLine> VoiceWorkbench::insertLine(const fvp::InsertLineRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    StoredChapter* chapter = project ? findChapter(*project, request.chapter_id()) : nullptr;
    if (!chapter)
        return std::nullopt;
    fvp::DialogueLine line = makeLine(*project, *chapter, request.role().empty() ? kNarration : request.role(), request.text());
    line.set_emotion(request.emotion());
    line.set_emotion_description(request.emotion_description());
    // Sequences start at 1 and indexes at 0, so "after sequence n" is index n. With three lines,
    // after_sequence 1 makes the new line number 2 and moves the old 2 and 3 to 3 and 4. Zero or
    // less inserts at the front, too large a value at the end.
    const std::size_t at = std::clamp<std::size_t>(std::size_t(std::max(0, request.after_sequence())), 0, chapter->lines.size());
    chapter->lines.insert(chapter->lines.begin() + std::ptrdiff_t(at), line);
    // Marks hand-made lines as the chapter's annotation, so annotateAll without force does not
    // replace them.
    chapter->annotated = true;
    recount(*project);
    // Read back from the chapter after recount, because the local line has no sequence yet.
    return chapter->lines[at];
}

bool VoiceWorkbench::deleteLine(const std::string& projectId, const std::string& lineId)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = projectOf(projectId, {}, lineId);
    const auto [chapter, index] = project ? findLine(*project, lineId) : std::pair<StoredChapter*, std::size_t>{};
    if (!chapter)
        return false;
    chapter->lines.erase(chapter->lines.begin() + std::ptrdiff_t(index));
    // Closes the gap in the sequences. The chapter stays annotated even if this was its last line,
    // so a plain annotateAll does not bring the lines back.
    recount(*project);
    return true;
}

bool VoiceWorkbench::deleteLineAudio(const std::string& projectId, const std::string& lineId)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = projectOf(projectId, {}, lineId);
    const auto [chapter, index] = project ? findLine(*project, lineId) : std::pair<StoredChapter*, std::size_t>{};
    if (!chapter)
        return false;
    fvp::DialogueLine& line = chapter->lines[index];
    line.set_synth_status(fvp::LINE_STATUS_PENDING);
    // Only the record forgets the audio; no file is deleted here.
    line.clear_audio_file_path();
    line.set_audio_duration_ms(0);
    recount(*project);
    return true;
}

std::optional<std::pair<int, int>> VoiceWorkbench::importText(const fvp::ImportChapterTextRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    StoredChapter* chapter = project ? findChapter(*project, request.chapter_id()) : nullptr;
    if (!chapter)
        return std::nullopt;
    // Any mode other than "append" replaces the lines, an empty one included. raw_text is
    // untouched either way, so char_count does not follow the import.
    if (request.import_mode() != "append")
        chapter->lines.clear();
    const QString separator = request.paragraph_separator().empty() ? QStringLiteral("\n")
                                                                     : QString::fromStdString(request.paragraph_separator());
    int made = 0;
    for (const QString& paragraph : QString::fromStdString(request.text()).split(separator, Qt::SkipEmptyParts)) {
        const QString text = paragraph.trimmed();
        if (text.isEmpty())
            continue;
        chapter->lines.push_back(makeLine(*project, *chapter, request.default_role().empty() ? kNarration : request.default_role(),
            text.toStdString()));
        ++made;
    }
    chapter->annotated = true;
    recount(*project);
    // The second number covers the whole request text with its separators. "甲\n\n乙" makes 2 lines
    // and returns 4 characters.
    return std::pair{made, int(charsOf(request.text()))};
}

std::optional<int> VoiceWorkbench::assignRole(const fvp::BatchAssignRoleRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    if (!project)
        return std::nullopt;
    int changed = 0;
    for (const std::string& id : request.line_ids()) {
        const auto [chapter, index] = findLine(*project, id);
        // An unknown id is passed over without failing the batch, and an id given twice counts
        // twice. The result can therefore differ from the number of distinct lines.
        if (!chapter)
            continue;
        chapter->lines[index].set_role(request.role());
        if (request.emotion() != brivanta::facade::speech::SPEECH_EMOTION_UNSPECIFIED)
            chapter->lines[index].set_emotion(request.emotion());
        ++changed;
    }
    recount(*project);
    return changed;
}

std::optional<std::vector<fvp::RoleInfo>> VoiceWorkbench::roles(const std::string& projectId)
{
    std::lock_guard lock(mutex_);
    const StoredProject* project = findProject(projectId);
    return project ? std::optional(rolesOf(*project)) : std::nullopt;
}

std::optional<fvp::RoleInfo> VoiceWorkbench::upsertRole(const fvp::UpsertRoleRequest& request)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    // An empty role name gives the same nullopt as an unknown project, so the caller cannot tell
    // the two apart from the result.
    if (!project || request.role_name().empty())
        return std::nullopt;
    fvp::RoleInfo& role = project->roles[request.role_name()];
    role.set_role(request.role_name());
    if (request.has_description())
        role.set_description(request.description());
    if (request.has_accent())
        role.set_accent(request.accent());
    if (request.has_voice_id())
        role.set_voice_id(request.voice_id());
    if (request.has_language_code())
        role.set_language_code(request.language_code());
    if (request.has_tts_instruct())
        role.set_tts_instruct(request.tts_instruct());
    if (request.has_tts_speed())
        role.set_tts_speed(request.tts_speed());
    if (request.has_tts_volume())
        role.set_tts_volume(request.tts_volume());
    if (request.has_tts_pitch())
        role.set_tts_pitch(request.tts_pitch());
    if (request.has_default_emotion())
        role.set_default_emotion(request.default_emotion());
    // The stored record has no current line count, so the answer is taken from rolesOf, which
    // counts the lines afresh.
    for (const fvp::RoleInfo& listed : rolesOf(*project)) {
        if (listed.role() == request.role_name())
            return listed;
    }
    return role;
}

bool VoiceWorkbench::deleteRole(const std::string& projectId, const std::string& role)
{
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(projectId);
    if (!project)
        return false;
    // The lines of a removed role are read by the narrator.
    for (StoredChapter& chapter : project->chapters) {
        for (fvp::DialogueLine& line : chapter.lines) {
            if (line.role() == role)
                line.set_role(kNarration);
        }
    }
    // Erasing the entry alone would not be enough: rolesOf also collects names from the lines, so
    // the role would reappear if they still carried it. The result is true even when the role did
    // not exist.
    project->roles.erase(role);
    recount(*project);
    return true;
}

std::optional<std::vector<fvp::RoleInfo>> VoiceWorkbench::importRoles(const fvp::ImportRolesFromProjectRequest& request,
    int* imported)
{
    std::lock_guard lock(mutex_);
    StoredProject* target = findProject(request.target_project_id());
    StoredProject* source = findProject(request.source_project_id());
    if (!target || !source)
        return std::nullopt;
    *imported = 0;
    // rolesOf returns a list of its own, so writing to the target's map does not disturb the loop
    // even if both ids name the same project. Roles known only from the source's lines are
    // imported as well.
    for (const fvp::RoleInfo& role : rolesOf(*source)) {
        const bool asked = request.role_names().empty()
            || std::find(request.role_names().begin(), request.role_names().end(), role.role()) != request.role_names().end();
        if (!asked || (target->roles.count(role.role()) && !request.overwrite_existing()))
            continue;
        fvp::RoleInfo copy = role;
        // The count belongs to the source's lines and says nothing about the target.
        copy.set_line_count(0);
        target->roles[role.role()] = copy;
        ++*imported;
    }
    return rolesOf(*target);
}

std::optional<fvp::AutoDetectRolesResponse> VoiceWorkbench::detectRoles(const fvp::AutoDetectRolesRequest& request)
{
    // Takes one to eight characters before the first colon, of either width, as the name; colons
    // and double quotes cannot be part of it. "小明：你好" gives 小明. The line's text keeps the prefix.
    static const QRegularExpression speaker(QStringLiteral("^\\s*([^：:“”\"]{1,8})[：:]"));
    std::lock_guard lock(mutex_);
    StoredProject* project = findProject(request.project_id());
    if (!project)
        return std::nullopt;
    std::vector<std::string> known;
    // Collected before the loop renames any line, so it holds the roles as they stood. Adding each
    // new name to it afterwards reports that name once, however many lines have it.
    for (const fvp::RoleInfo& role : rolesOf(*project))
        known.push_back(role.role());
    fvp::AutoDetectRolesResponse reply;
    for (StoredChapter& chapter : project->chapters) {
        if (!request.chapter_id().empty() && chapter.record.chapter_id() != request.chapter_id())
            continue;
        for (fvp::DialogueLine& line : chapter.lines) {
            const bool asked = request.line_ids().empty()
                || std::find(request.line_ids().begin(), request.line_ids().end(), line.line_id()) != request.line_ids().end();
            const auto match = speaker.match(QString::fromStdString(line.text()));
            if (!asked || !match.hasMatch())
                continue;
            const std::string role = match.captured(1).trimmed().toStdString();
            // The two roles that splitLines hands out count as not yet assigned and may be
            // replaced. Any other role is kept unless the request sets override_existing.
            if (line.role() != kNarration && line.role() != "对白" && !request.override_existing())
                continue;
            auto* result = reply.add_results();
            result->set_line_id(line.line_id());
            result->set_detected_role(role);
            // A fixed value; the pattern either matches or does not, so nothing is measured.
            result->set_confidence(0.9F);
            line.set_role(role);
            if (std::find(known.begin(), known.end(), role) == known.end()) {
                known.push_back(role);
                reply.add_new_roles(role);
            }
        }
    }
    reply.set_detected_count(reply.results_size());
    recount(*project);
    return reply;
}

} // namespace tolvane::test
