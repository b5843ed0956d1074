// Voiceprint comparison as tables: cosine similarity and the match rule, the pair order, the
// preview's stride and bars, and the card texts.

#include "features/plugin_settings/diarization/embedding_cards.h"
#include "features/plugin_settings/diarization/embedding_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tolvane {
namespace {

// Checks the calculations behind the voiceprint comparison without a worker or a tab. The first
// test takes pairs of vectors through cosine similarity, its text and the same-speaker verdict.
// The second covers the order of pairs, how a long vector is thinned into preview bars, and the
// wording of the card texts. Expected values are written out by hand, so a changed threshold,
// rounding or format shows up here.
TEST(EmbeddingRecords, SimilarityAndVerdict)
{
    struct Case {
        std::vector<double> a;
        std::vector<double> b;
        QString text;
        bool match;
    };
    // Inputs without a usable angle, namely a zero vector, unequal lengths or empty vectors, score
    // 0 and do not match. The verdict needs more than 0.75: exactly 0.75 fails and 0.8 passes.
    const std::vector<Case> cases{
        {{1, 2, 3}, {1, 2, 3}, "1.0000", true},
        {{0, 0, 0}, {1, 2, 3}, "0.0000", false},
        {{1, 2}, {1, 2, 3}, "0.0000", false},
        {{}, {}, "0.0000", false},
        {{1, 0}, {0, 1}, "0.0000", false},
        // cos = 0.75 exactly: not a match.
        {{1, 0}, {0.75, std::sqrt(1 - 0.5625)}, "0.7500", false},
        {{1, 0}, {0.8, 0.6}, "0.8000", true},
    };
    for (const Case& c : cases) {
        const double similarity = cosineSimilarity(c.a, c.b);
        EXPECT_EQ(similarityText(similarity), c.text) << c.text.toStdString();
        EXPECT_EQ(isSameSpeaker(similarity), c.match) << c.text.toStdString();
    }
    EXPECT_EQ(similarityText(std::nan("")), "NaN");
    // Comparisons with NaN are false, so an undefined score must never read as a match.
    EXPECT_FALSE(isSameSpeaker(std::nan("")));
}

TEST(EmbeddingRecords, PairsStrideAndTexts)
{
    const std::vector<EmbeddingEntry> entries{{"A", {1, 0}, {}}, {"B", {0, 1}, {}}, {"C", {1, 1}, {}}};
    // Each pair appears once, lower index first: (0,1), (0,2), (1,2).
    const auto pairs = embeddingPairs(entries);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(std::make_pair(pairs[0].first, pairs[0].second), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(pairs[1].first, pairs[1].second), std::make_pair(0, 2));
    EXPECT_EQ(std::make_pair(pairs[2].first, pairs[2].second), std::make_pair(1, 2));
    EXPECT_TRUE(embeddingPairs({entries[0]}).empty());

    // Length, stride, bars. The stride is length / 200 rounded up, which keeps the bars at 200 or
    // fewer: 512 gives 3 and then 171 bars, 201 gives 2 and then 101. An empty vector has stride 0
    // and must draw nothing.
    const std::vector<std::tuple<std::size_t, int, std::size_t>> strides{{512, 3, 171}, {192, 1, 192}, {1, 1, 1}, {200, 1, 200},
        {201, 2, 101}, {0, 0, 0}};
    for (const auto& [length, stride, bars] : strides) {
        EXPECT_EQ(previewStride(length), stride) << length;
        EmbeddingBarPreview preview(std::make_shared<std::vector<double>>(length, 0.5));
        EXPECT_EQ(preview.barsAt(400).size(), bars) << length;
    }
    // A negative value still has a positive height: at width 100 the lone bar is 80 wide and runs
    // from y = 30 down to y = 60.
    EmbeddingBarPreview single(std::make_shared<std::vector<double>>(std::vector<double>{-2.0}));
    const auto bars = single.barsAt(100);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_DOUBLE_EQ(bars[0].width(), 80);
    EXPECT_DOUBLE_EQ(bars[0].top(), 30);
    EXPECT_DOUBLE_EQ(bars[0].height(), 30);

    // Four decimals for the preview and six for the copied text; the dots follow even when fewer
    // than ten values exist.
    EXPECT_EQ(leadingValuesText({0.1, -0.25, 1}), "Top-10 值: 0.1000, -0.2500, 1.0000...");
    EXPECT_EQ(embeddingCopyText({0.5, -1}), "[0.500000, -1.000000]");
    EXPECT_EQ(extractionCompletedMessage(192, 35), "声纹提取完成 (192维, 35ms)");
}

} // namespace
} // namespace tolvane
