/*
 * Builds two sample projects in memory out of a short fixed list of sentences. Each one is
 * assembled as a local value, chapter by chapter: annotated chapters get their lines directly, and
 * some of those are marked as spoken. recount then derives the figures before the project is moved
 * into projects_. All of it runs under mutex_.
 */
#include "testing/fake_voice_production/demo_voice_workbench.h"

#include <google/protobuf/util/time_util.h>

namespace tolvane::test {

namespace {

struct SeedLine {
    const char* role;
    const char* text;
};

// The sentences the sample chapters are made of, in turn.
constexpr SeedLine kSentences[] = {
    {"旁白", "雾从海面升起，港口的灯一盏一盏亮了。"},
    {"林舟", "“你终于来了。”"},
    {"阿禾", "“信在哪里？”"},
    {"旁白", "林舟从怀里取出一封泛黄的信，封口的蜡还没有裂。"},
    {"林舟", "“十年前就该送到的。”"},
    {"旁白", "阿禾接过信，指尖碰到了潮湿的纸角。"},
    {"阿禾", "“这是我外婆的字。”"},
    {"旁白", "远处传来汽笛声，渡船慢慢靠了岸。"},
};

// Wraps around the sentence list: offset 6 with 8 lines takes sentences 6 and 7, then 0 to 5.
std::string chapterText(int lines, int offset)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(kSentences[(offset + i) % std::size(kSentences)].text) + "\n";
    return text;
}

} // namespace

void VoiceWorkbench::seedDemo()
{
    // std::mutex is not recursive, so nothing called from here may lock it again.
    std::lock_guard lock(mutex_);
    struct SeedChapter {
        const char* title;
        int lines;   // 0: not annotated yet
        int spoken;  // of those, with audio
    };
    const auto seed = [this](const char* id, const char* name, const char* file, qint64 size,
                          std::initializer_list<SeedChapter> chapters) {
        StoredProject project;
        project.record.set_project_id(id);
        project.record.set_project_name(name);
        project.record.set_source_file_name(file);
        project.record.set_source_file_size(size);
        project.record.set_output_dir("/tmp/tolvane-voice-demo");
        *project.record.mutable_created_at() = google::protobuf::util::TimeUtil::SecondsToTimestamp(1'780'000'000);
        int offset = 0;
        for (const SeedChapter& seeded : chapters) {
            // A chapter seeded with 0 lines still gets six sentences of text, so there is
            // something to annotate later.
            StoredChapter& chapter = addChapter(project, seeded.title, chapterText(seeded.lines > 0 ? seeded.lines : 6, offset));
            offset += 3;
            if (seeded.lines == 0)
                continue;
            for (int i = 0; i < seeded.lines; ++i) {
                // offset has already moved on by 3, so the subtraction brings back the start that
                // chapterText used: the second chapter begins at sentence 3 in both its text and
                // its lines.
                const SeedLine& sentence = kSentences[(offset - 3 + i) % std::size(kSentences)];
                fvp::DialogueLine line = makeLine(project, chapter, sentence.role, sentence.text);
                if (i < seeded.spoken) {
                    line.set_synth_status(fvp::LINE_STATUS_COMPLETED);
                    // The lengths cycle through 3500, 4500 and 5500 ms.
                    line.set_audio_duration_ms(3'500 + (i % 3) * 1'000);
                }
                chapter.lines.push_back(line);
            }
            chapter.annotated = true;
        }
        recount(project);
        projects_.push_back(std::move(project));
        return &projects_.back();
    };
    // The pointer reaches into projects_, so the roles are set before the next seed call, whose
    // push_back may move the elements.
    StoredProject* letters = seed("vp-1", "雾港来信", "wugang.txt", 186'442,
        {{"第一章 雾起", 12, 12}, {"第二章 旧信", 8, 3}, {"第三章 归港", 10, 0}});
    letters->roles["旁白"].set_role("旁白");
    letters->roles["旁白"].set_voice_id("narrator-warm");
    letters->roles["林舟"].set_role("林舟");
    letters->roles["林舟"].set_description("港口的邮差，说话简短");
    seed("vp-2", "短篇练习", "", 0,
        {{"第一章", 6, 0}, {"第二章", 5, 0}, {"第三章", 7, 0}, {"第四章", 0, 0}, {"第五章", 0, 0}, {"第六章", 0, 0},
            {"第七章", 0, 0}, {"第八章", 0, 0}, {"第九章", 0, 0}, {"第十章", 0, 0}});
}

} // namespace tolvane::test
