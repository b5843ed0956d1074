/*
 * Does the arithmetic and text formatting behind the voiceprint cards, with no widgets and no
 * stored state. embeddingPairs scores entries through cosineSimilarity, and isSameSpeaker and
 * similarityText each turn such a score into a verdict or a text.
 */
#include "features/plugin_settings/diarization/embedding_records.h"
#include "core/i18n/tr.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tolvane {

// Depends on direction, not length: (1, 0) against (1, 1) gives 1 / (1 × 1.4142) = 0.7071, just
// short of a match.
double cosineSimilarity(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size() || a.empty()) {
        return 0;
    }
    double dot = 0;
    double na = 0;
    double nb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    // Avoids 0/0 for a zero vector. A NaN element passes this test and makes the result NaN, which
    // the two functions below handle.
    if (na == 0 || nb == 0) {
        return 0;
    }
    return dot / (std::sqrt(na) * std::sqrt(nb));
}

bool isSameSpeaker(double similarity)
{
    return !std::isnan(similarity) && similarity > 0.75;
}

QString similarityText(double similarity)
{
    return std::isnan(similarity) ? QStringLiteral("NaN") : QString::number(similarity, 'f', 4);
}

std::vector<EmbeddingPair> embeddingPairs(const std::vector<EmbeddingEntry>& entries)
{
    std::vector<EmbeddingPair> pairs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Starting at i + 1 skips self-pairs and mirrored ones, so 4 entries give 6 pairs.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            pairs.push_back({static_cast<int>(i), static_cast<int>(j), cosineSimilarity(entries[i].vector, entries[j].vector)});
        }
    }
    return pairs;
}

int previewStride(std::size_t length)
{
    if (length == 0) {
        return 0;
    }
    const auto n = static_cast<long long>(length);
    // Rounds up so that the samples never exceed 200: 200 values give stride 1, 201 give 2 and so
    // 101 samples.
    return static_cast<int>(std::clamp((n + 199) / 200, 1LL, n));
}

QString leadingValuesText(const std::vector<double>& vector)
{
    QStringList values;
    // Shorter vectors simply list what they have.
    for (std::size_t i = 0; i < vector.size() && i < 10; ++i) {
        values << QString::number(vector[i], 'f', 4);
    }
    return tolvane::tr(QStringLiteral("plugin_settings.diarization.top_values"), QStringLiteral("Top-10 值: {values}..."),
        {{QStringLiteral("values"), values.join(QStringLiteral(", "))}});
}

QString embeddingCopyText(const std::vector<double>& vector)
{
    QStringList values;
    for (double value : vector) {
        values << QString::number(value, 'f', 6);
    }
    return QStringLiteral("[") + values.join(QStringLiteral(", ")) + QStringLiteral("]");
}

QString extractionCompletedMessage(int dimension, qint64 processingTimeMs)
{
    return tolvane::tr(QStringLiteral("plugin_settings.diarization.extracted"), QStringLiteral("声纹提取完成 ({dimension}维, {ms}ms)"),
        {{QStringLiteral("dimension"), dimension}, {QStringLiteral("ms"), processingTimeMs}});
}

} // namespace tolvane
