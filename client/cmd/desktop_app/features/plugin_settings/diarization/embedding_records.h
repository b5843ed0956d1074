#pragma once

// The voiceprints of the diarization Debug tab and their comparison: cosine similarity, the
// match rule, the pair order, the preview's stride and the texts of the cards.

#include <QString>

#include <vector>

namespace tolvane {

struct EmbeddingEntry {
    QString label;
    std::vector<double> vector;
    QString modelName;
};

struct EmbeddingPair {
    int first;
    int second;
    double similarity;
};

// 0 for vectors of different lengths, two empty ones, or a zero vector.
double cosineSimilarity(const std::vector<double>& a, const std::vector<double>& b);
// Above 0.75 only; NaN is no match.
bool isSameSpeaker(double similarity);
// Four decimals, "NaN" when not a number.
QString similarityText(double similarity);
// Every pair (i, j) with i < j, in order.
std::vector<EmbeddingPair> embeddingPairs(const std::vector<EmbeddingEntry>& entries);

// ⌈n / 200⌉ clamped to 1 … n; 0 for an empty vector.
int previewStride(std::size_t length);
// "Top-10 值: " and the first ten values with four decimals, then "...".
QString leadingValuesText(const std::vector<double>& vector);
// "[v1, v2, …]" with six decimals.
QString embeddingCopyText(const std::vector<double>& vector);
// "声纹提取完成 (" dim "维, " ms "ms)".
QString extractionCompletedMessage(int dimension, qint64 processingTimeMs);

} // namespace tolvane
