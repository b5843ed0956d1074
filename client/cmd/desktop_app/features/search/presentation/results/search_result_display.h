#pragma once

// What the search views show of a hit, as plain values: score, size and file type, the reasons'
// derived values and the marked runs of a passage. No widgets here.

#include "features/search/data/search_records.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

// 0.8734 gives "87.3%".
QString scorePercent(double score);
// "" below 1 byte; bytes without decimals, KB to GB with one ("1.5 KB").
QString fileSizeFormatted(qint64 bytes);
// After the last dot, lower case; "" without a dot or with a dot at the end.
QString fileExtension(const QString& fileName);
// The Material glyph name and colour of a file type.
QString fileTypeGlyph(const QString& extension);
QColor fileTypeColor(const QString& extension);

enum class ScoreTone { success, warning, neutral };
ScoreTone scoreTone(double score);

// 0..1 as a percentage with one decimal; anything else with three decimals.
QString formatReasonScore(double score);
QString lastPathSegment(const QString& path);

std::optional<double> rerankScore(const SearchResult& result);
QString sectionPath(const SearchResult& result);
QStringList relatedEntities(const SearchResult& result);
inline bool hasStructuredEvidence(const SearchResult& result) { return !result.reasons.empty(); }
bool isPrimaryReason(SearchHitReasonKind kind);

// The passages a card or the dialog shows: the highlights, else the content; blanks left out.
QStringList passagesOf(const SearchResult& result, std::optional<int> limit);

struct MarkedRun {
    QString text;
    bool marked = false;
    bool operator==(const MarkedRun&) const = default;
};
// "<mark>…</mark>" runs (any case, never across a line break) become marked runs, the tags
// dropped; unpaired tags stay as written.
std::vector<MarkedRun> parseMarkTags(const QString& text);

} // namespace tolvane
