/*
 * Checks the plain voice production models without any service: protocol numbers turn into enum
 * members, sizes and durations into display text, and a project's chapter counters into a progress
 * fraction with a caption. The table tests build a fresh object for each row, set the fields the
 * row names and compare the derived value. Labels and captions are compared as exact text, so a
 * new wording in the models has to be repeated here.
 */
#include "features/voice_production/domain/models/voice_production_project.h"
#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/domain/models/tts_capabilities.h"

#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

TEST(VoiceProductionModels, ProtocolNumbersWithoutAMemberFallBack)
{
    // Unknown numbers are tried on both sides of a valid one: 0 and 10 both read as created, while
    // 6 keeps its own member.
    EXPECT_EQ(projectStatusFromValue(0), ProjectStatus::created);
    EXPECT_EQ(projectStatusFromValue(10), ProjectStatus::created);
    EXPECT_EQ(projectStatusFromValue(6), ProjectStatus::ready);
    EXPECT_EQ(chapterStatusFromValue(0), ChapterStatus::pending);
    EXPECT_EQ(chapterStatusFromValue(5), ChapterStatus::ready);   // a ready chapter is 5, a project 6
    EXPECT_EQ(lineStatusFromValue(-1), LineStatus::pending);
    EXPECT_EQ(lineStatusFromValue(5), LineStatus::skipped);
    // Emotions have two separate defaults. 99 has no member and reads as neutral, while 0 is a
    // member itself and stays unspecified, so the two must not be merged.
    EXPECT_EQ(speechEmotionFromValue(99), SpeechEmotion::neutral);
    EXPECT_EQ(speechEmotionFromValue(0), SpeechEmotion::unspecified);
    EXPECT_EQ(speechEmotionFromValue(12), SpeechEmotion::humorous);
    EXPECT_EQ(ttsModelTypeFromValue(7), TTSModelType::unspecified);
    EXPECT_EQ(ttsModelTypeFromValue(3), TTSModelType::voiceClone);
    EXPECT_EQ(label(ProjectStatus::processing), QStringLiteral("标注中"));
    EXPECT_EQ(label(ChapterStatus::llmProcessing), QStringLiteral("LLM 标注中"));
    EXPECT_EQ(label(LineStatus::pending), QStringLiteral("待合成"));
    EXPECT_EQ(label(TTSModelType::customVoice), QStringLiteral("预训练多音色"));
}

TEST(VoiceProductionModels, SourceFileSizeCountsUpToGigabytes)
{
    // Zero and negative sizes give an empty text. Below 1024 the count is shown in whole bytes,
    // from there on with one decimal: 1536 / 1024 = 1.5 KB. GB is the largest unit, so 1024 times
    // 1 GB stays "1024.0 GB".
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, ""}, {-5, ""}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
        {1024LL * 1024 * 1024 * 1024, "1024.0 GB"}, {3LL * 1024 * 1024 * 1024, "3.0 GB"}};
    for (const auto& c : cases) {
        VoiceProductionProject project;
        project.sourceFileSize = c.bytes;
        EXPECT_EQ(project.fileSizeFormatted(), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(VoiceProductionModels, LineDurationInMinutesAndSeconds)
{
    // Milliseconds are cut down to whole seconds, not rounded: 999 gives "0s" and 61500 gives "1m
    // 1s". 125000 ms are 125 s, which is 2 * 60 + 5. A duration of 0 gives an empty text instead
    // of "0s", and a full minute still shows its zero seconds.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, ""}, {999, "0s"}, {45000, "45s"}, {60000, "1m 0s"}, {61500, "1m 1s"}, {125000, "2m 5s"}};
    for (const auto& c : cases) {
        DialogueLine line;
        line.audioDurationMs = c.ms;
        EXPECT_EQ(line.durationFormatted(), QString::fromUtf8(c.text)) << c.ms;
    }
}

TEST(VoiceProductionModels, OverrideProfileAndModelLabel)
{
    DialogueLine line;
    line.ttsVolume = 1.2;
    line.ttsPitch = 0.5;
    EXPECT_FALSE(line.hasTtsOverride());   // volume or pitch alone is no override
    line.ttsSpeed = 1.1;
    EXPECT_TRUE(line.hasTtsOverride());

    RoleInfo role;
    // A chosen voice does not count as a profile; a descriptive field such as the accent does.
    role.voiceId = QStringLiteral("v1");
    EXPECT_FALSE(role.hasProfile());
    role.accent = QStringLiteral("北方口音");
    EXPECT_TRUE(role.hasProfile());

    // No parameter size is set yet, so the label must be the bare name without empty brackets.
    TTSModelInfo model{QStringLiteral("m"), QStringLiteral("Studio"), {}, TTSModelType::customVoice, {}};
    EXPECT_EQ(model.shortLabel(), QStringLiteral("Studio"));
    model.parameterSize = QStringLiteral("1.7B");
    EXPECT_EQ(model.shortLabel(), QStringLiteral("Studio (1.7B)"));
    EXPECT_EQ(languageDisplayName(QStringLiteral("ja-JP")), QStringLiteral("日本語"));
    // A code without a known display name comes back unchanged, so the text is never blank.
    EXPECT_EQ(languageDisplayName(QStringLiteral("nl-NL")), QStringLiteral("nl-NL"));
}

} // namespace
} // namespace tolvane::voice_production

#include "features/voice_production/domain/models/project_progress.h"

namespace tolvane::voice_production {
namespace {

TEST(VoiceProductionModels, ProjectProgressByStatus)
{
    // Annotation and synthesis each make up half of the work: fraction = (processed + synthesized)
    // / (2 * total), with each count capped at the total. 10 and 5 of 10 give 15 / 20 = 0.75; 12
    // and 3 of 10 count as 10 + 3, so 0.65. A total of 0 gives 0.0 rather than a division by zero.
    // Created and completed projects have no progress at all, whatever their counters say.
    // Captions name the running stage alone, so 3/10 annotated stands beside a fraction of 0.15.
    const struct {
        ProjectStatus status;
        int processed, synthesized, total;
        std::optional<double> fraction;
        const char* text;
    } cases[] = {
        {ProjectStatus::created, 0, 0, 10, std::nullopt, ""},
        {ProjectStatus::completed, 10, 10, 10, std::nullopt, ""},
        {ProjectStatus::uploading, 0, 0, 0, 0.0, "0%"},
        {ProjectStatus::failed, 0, 0, 0, 0.0, "0%"},
        // Split into chapters, none annotated or synthesised: nothing of the work is done yet.
        {ProjectStatus::splitting, 0, 0, 0, 0.0, "正在拆分章节..."},
        {ProjectStatus::splitDone, 0, 0, 2, 0.0, "0%"},
        {ProjectStatus::ready, 10, 0, 10, 0.50, "50%"},
        {ProjectStatus::processing, 3, 0, 10, 0.15, "标注进度: 3/10 章"},
        {ProjectStatus::processing, 0, 0, 0, 0.0, "标注进度: 0/0 章"},
        {ProjectStatus::synthesizing, 10, 5, 10, 0.75, "合成进度: 5/10 章"},
        // Counts past the total read as all of it.
        {ProjectStatus::synthesizing, 12, 3, 10, 0.65, "合成进度: 3/10 章"},
    };
    for (const auto& c : cases) {
        VoiceProductionProject p;
        p.status = c.status;
        p.processedChapters = c.processed;
        p.synthesizedChapters = c.synthesized;
        p.totalChapters = c.total;
        const auto progress = projectProgress(p);
        // Must come before the fraction is read: once both sides agree on having a value,
        // dereferencing c.fraction below is valid.
        ASSERT_EQ(progress.has_value(), c.fraction.has_value()) << memberName(c.status).toStdString();
        if (progress) {
            EXPECT_NEAR(progress->fraction, *c.fraction, 1e-9) << memberName(c.status).toStdString();
            EXPECT_EQ(progress->text, QString::fromUtf8(c.text));
        }
    }
}

} // namespace
} // namespace tolvane::voice_production
