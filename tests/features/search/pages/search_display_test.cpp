// What the search views show of a hit: score, size, file type, the reason-derived values and the
// marked runs of a passage.

#include "features/search/presentation/results/search_reason_views.h"
#include "features/search/presentation/results/search_result_display.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(SearchDisplay, NumbersForPeople)
{
    EXPECT_EQ(scorePercent(0.8734), "87.3%");
    EXPECT_EQ(scorePercent(1.0), "100.0%");
    // The lower bounds are inclusive: 0.8 is already success and 0.5 already warning.
    EXPECT_EQ(scoreTone(0.8), ScoreTone::success);
    EXPECT_EQ(scoreTone(0.7999), ScoreTone::warning);
    EXPECT_EQ(scoreTone(0.5), ScoreTone::warning);
    EXPECT_EQ(scoreTone(0.4999), ScoreTone::neutral);
    // NaN compares false with every number, so it must end in the neutral tone and not pass for a
    // good score.
    EXPECT_EQ(scoreTone(std::nan("")), ScoreTone::neutral);
    // Scores from 0 to 1 are shown as percentages. Outside that range a percentage would mislead,
    // so 1.2 is shown plainly as "1.200".
    const std::pair<double, const char*> reasons[] = {{0.5, "50.0%"}, {1, "100.0%"}, {0, "0.0%"}, {1.2, "1.200"}, {-0.25, "-0.250"}};
    for (const auto& [score, shown] : reasons)
        EXPECT_EQ(formatReasonScore(score), shown) << score;
    // Units change at 1024, so 1536 bytes are 1.5 KB. Zero and negative sizes show nothing.
    EXPECT_EQ(fileSizeFormatted(1023), "1023 B");
    EXPECT_EQ(fileSizeFormatted(1024), "1.0 KB");
    EXPECT_EQ(fileSizeFormatted(1536), "1.5 KB");
    EXPECT_EQ(fileSizeFormatted(0), "");
    EXPECT_EQ(fileSizeFormatted(-5), "");
    // The part after the last dot counts, in lower case; a trailing dot gives none.
    const std::pair<const char*, const char*> extensions[] = {
        {"Report.PDF", "pdf"}, {"backup.tar.gz", "gz"}, {"name.", ""}, {"README", ""}, {".env", "env"}};
    for (const auto& [name, extension] : extensions)
        EXPECT_EQ(fileExtension(QString::fromUtf8(name)), extension) << name;
    EXPECT_EQ(fileTypeGlyph("pdf"), "picture_as_pdf");
    EXPECT_EQ(fileTypeColor("pdf"), QColor::fromRgba(0xFFD32F2F));
    EXPECT_EQ(fileTypeGlyph("gz"), "insert_drive_file");
}

TEST(SearchDisplay, MarkTagsBecomeRunsAndNeverMarkup)
{
    using Runs = std::vector<MarkedRun>;
    EXPECT_EQ(parseMarkTags("a <MARK>b</mark> c"), (Runs{{"a ", false}, {"b", true}, {" c", false}}));
    EXPECT_EQ(parseMarkTags("open <mark>only"), (Runs{{"open <mark>only", false}}));
    // A mark runs from the first opening tag to the next closing one, and an opening tag in
    // between stays as text.
    EXPECT_EQ(parseMarkTags("<mark>x<mark>y</mark>"), (Runs{{"x<mark>y", true}}));
    EXPECT_EQ(parseMarkTags("<mark>a\nb</mark>"), (Runs{{"<mark>a\nb</mark>", false}})) << "never across lines";
    // Empty text still gives one empty run, so the list is not empty.
    EXPECT_EQ(parseMarkTags(""), (Runs{{"", false}}));
    EXPECT_EQ(parseMarkTags("<b>bold</b>"), (Runs{{"<b>bold</b>", false}}));
}

TEST(SearchDisplay, ReasonsGiveTheDerivedValuesAndTheBannerEachSentenceOnce)
{
    SearchResult hit;
    hit.reasons = {{SearchHitReasonKind::chapter, " 第一章 > 概述 > ", "", 0},
        {SearchHitReasonKind::entity, "甲", "", 0}, {SearchHitReasonKind::alias, " ", "", 0},
        {SearchHitReasonKind::kgEntity, "甲", "", 0}, {SearchHitReasonKind::rerank, "", "", 0.9},
        {SearchHitReasonKind::rerank, "", "", 0.1}};
    EXPECT_EQ(sectionPath(hit), " 第一章 > 概述 > ");
    // Blank segments are skipped and the rest trimmed; if all are blank, the path comes back
    // unchanged.
    EXPECT_EQ(lastPathSegment(sectionPath(hit)), "概述");
    EXPECT_EQ(lastPathSegment(" > > "), " > > ");
    // The blank alias is dropped and the repeated name appears once.
    EXPECT_EQ(relatedEntities(hit), QStringList{"甲"});
    EXPECT_EQ(rerankScore(hit), 0.9);
    hit.highlights = {"1", " ", "2", "3", "4"};
    // The blank highlight is skipped before the limit counts.
    EXPECT_EQ(passagesOf(hit, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(passagesOf(hit, std::nullopt).size(), 4);

    SearchExecutionInfo execution;
    execution.degradations = {{SearchDegradationCode::rerankUnavailable, "a"}, {SearchDegradationCode::rerankUnavailable, "a"},
        {SearchDegradationCode::queryEmbeddingUnavailable, "m1"}, {SearchDegradationCode::queryEmbeddingUnavailable, "m2"}};
    // Four degradations hold one exact repeat, so three sentences remain, joined by two
    // separators.
    EXPECT_EQ(degradationText(execution).count(QStringLiteral(" · ")), 2);
    // Without a provider name the sentence falls back to a general wording.
    EXPECT_TRUE(degradationMessage({SearchDegradationCode::queryEmbeddingUnavailable, ""}).startsWith("当前模型"));
}

} // namespace
} // namespace tolvane
