/*
 * Checks the plain value types of the knowledge domain: the size text, the copy-with edits and the
 * engine labels. The edit tests call copyWith on one object again and again, so they also depend
 * on it leaving its source unchanged. No service or event loop takes part.
 */
#include "features/knowledge/domain/knowledge_base.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(KnowledgeBaseSize, SwitchesUnitAtEachPowerOf1024)
{
    // The unit is chosen from the byte count before rounding, so 1'048'575 stays in KB although
    // 1023.999 rounds to 1024.0. A tie rounds up: 1280 / 1024 is exactly 1.25 and gives 1.3, where
    // half-to-even formatting would give 1.2.
    const std::pair<qint64, const char*> rows[] = {
        {0, "0 B"},
        {512, "512 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1280, "1.3 KB"},
        {1'048'575, "1024.0 KB"},
        {1'048'576, "1.0 MB"},
        {1'073'741'823, "1024.0 MB"},
        {1'073'741'824, "1.0 GB"},
        {5'000'000'000LL, "4.7 GB"},
    };
    for (const auto& [bytes, expected] : rows) {
        KnowledgeBase base;
        base.totalSizeBytes = bytes;
        EXPECT_EQ(base.formattedSize(), expected) << bytes;
    }
}

TEST(KnowledgeBaseEdit, KeepsADeclarationOnlyWhileSharingStaysOn)
{
    NetworkSharingDeclaration current;
    current.statementId = QStringLiteral("current");
    NetworkSharingDeclaration given;
    given.statementId = QStringLiteral("given");
    KnowledgeBase base;
    base.id = QStringLiteral("kb-1");
    base.description = QStringLiteral("kept");
    base.documentCount = 4;
    base.networkSharingDeclaration = current;

    // Switching sharing off drops even a declaration given in the same edit, so neither the stored
    // nor the given one survives.
    const KnowledgeBase off = base.copyWith({.name = "n", .enableNetworkSharing = false,
        .networkSharingDeclaration = given});
    EXPECT_FALSE(off.networkSharingDeclaration);
    const KnowledgeBase onKept = base.copyWith({.name = "n", .enableNetworkSharing = true});
    EXPECT_EQ(onKept.networkSharingDeclaration, current);
    const KnowledgeBase onGiven = base.copyWith({.name = "n", .enableNetworkSharing = true,
        .networkSharingDeclaration = given});
    EXPECT_EQ(onGiven.networkSharingDeclaration, given);

    EXPECT_EQ(off.id, "kb-1");
    EXPECT_EQ(off.description, "kept");
    EXPECT_EQ(off.documentCount, 4);
    // A null QString still counts as a given value and clears the stored text; leaving the field
    // out, as the edits above do, keeps it.
    EXPECT_EQ(base.copyWith({.name = "n", .description = QString()}).description, "");
}

TEST(ChunkConfigEdit, AnAbsentFieldKeepsItsValue)
{
    const ChunkConfig config{ChunkSplitMode::sentence, 512, 64};
    EXPECT_EQ(config.copyWith({.chunkSize = 1024}), (ChunkConfig{ChunkSplitMode::sentence, 1024, 64}));
    // A given zero is a value too: the overlap goes from 64 to 0 instead of keeping 64.
    EXPECT_EQ(config.copyWith({.mode = ChunkSplitMode::paragraph, .chunkOverlap = 0}),
        (ChunkConfig{ChunkSplitMode::paragraph, 512, 0}));
}

TEST(AnalysisEngineLabel, NamesEachMode)
{
    AnalysisEngineConfig config;
    EXPECT_EQ(config.displayName(), QStringLiteral("spaCy 规则分析"));
    config.mode = AnalysisEngineMode::disabled;
    EXPECT_EQ(config.displayName(), QStringLiteral("关闭增强分析"));
    config.mode = AnalysisEngineMode::ai;
    EXPECT_EQ(config.displayName(), QStringLiteral("AI 模型抽取"));
}

} // namespace
} // namespace tolvane
