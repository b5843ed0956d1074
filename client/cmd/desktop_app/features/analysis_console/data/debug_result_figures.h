#pragma once

// The figures the debug result views show of a reply: chunk statistics and previews, the token
// preview filter and part-of-speech counts, entity avatars, and the spaCy result's shown parse,
// metadata values and predicates. Lengths are UTF-16 code units.

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"
#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

struct ChunkFigures {
    int count = 0;
    qint64 totalChars = 0;
    qint64 largest = 0;
    qint64 smallest = 0;  // 0 without chunks
};
ChunkFigures chunkFigures(const brivanta::client::plugins::analysis::ChunkSplitResponse& response);
// The average chunk size with one decimal, "0.0" without chunks.
QString averageChunkSize(const ChunkFigures& figures);

// A chunk's content in the summary: whole up to 100 code units, else the first 100 and "…"; a
// cut never splits a surrogate pair.
QString chunkSummaryPreview(const QString& content);

// Microseconds as milliseconds with two decimals, a space and "ms": 1500 → "1.50 ms".
QString detailDurationMs(qint64 microseconds);

bool passesTokenPreview(const brivanta::client::plugins::analysis::Token& token, bool includeStopwords,
    bool enforceLength);

// The non-empty tags with their counts, the most frequent first, at most `limit`.
QList<QPair<QString, int>> posDistribution(const brivanta::client::plugins::analysis::TokenizeResponse& response,
    int limit = 20);

// The first two characters of a label (fewer when shorter), never half a surrogate pair.
QString entityAvatarText(const QString& label);

// The parse the spaCy result shows: the relation reply's own when it carries one, else the
// dependency reply's result, else none.
const brivanta::client::plugins::analysis::DependencyParseResult* shownDependencyResult(
    const brivanta::client::plugins::analysis::ParseDependenciesResponse* dependencies,
    const brivanta::client::plugins::analysis::ExtractRelationsResponse* relations);

// Up to 24 characters unchanged; longer: the first 12, "..." and the last 6.
QString compactMetadataValue(const QString& value);

// The predicate without its first "rs:".
QString shownPredicate(const QString& predicate);

enum class SpacyMetadataKind { relationFingerprint, dependencyFingerprint, modelProfile };
struct SpacyMetadataChip {
    SpacyMetadataKind kind;
    QString value;    // as shown
    QString tooltip;  // empty: none
};
// At most one fingerprint (the relation reply's first), then the model profile.
QList<SpacyMetadataChip> spacyMetadataChips(
    const brivanta::client::plugins::analysis::ParseDependenciesResponse* dependencies,
    const brivanta::client::plugins::analysis::ExtractRelationsResponse* relations);

} // namespace tolvane
