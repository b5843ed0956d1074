/*
 * Derives what the debug result views show from the worker's replies: chunk sizes, token filtering
 * and tag counts, short labels and the metadata chips of a spaCy result. The functions keep no
 * state, but some build on others: averageChunkSize needs the figures from chunkFigures, and
 * spacyMetadataChips relies on shownDependencyResult so that the chips describe the same parse as
 * the view. Missing replies are passed as null pointers and lead to fewer chips or no parse.
 */
#include "features/analysis_console/data/debug_result_figures.h"

#include "core/labels/format_utils.h"

#include <QHash>

#include <algorithm>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// Start value for the search of the smallest chunk, also read as "no chunk seen"; this works as
// long as chunk sizes stay below it.
constexpr qint64 kNoSmallest = 9999999;

QString trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed();
}

// `count` UTF-16 units from the start, one less when that would end on a high surrogate.
QString headWithoutSplit(const QString& text, int count)
{
    if (text.size() <= count)
        return text;
    int cut = count;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

ChunkFigures chunkFigures(const pa::ChunkSplitResponse& response)
{
    ChunkFigures figures;
    figures.count = response.chunks_size();
    qint64 smallest = kNoSmallest;
    for (const pa::TextChunk& chunk : response.chunks()) {
        const qint64 size = QString::fromStdString(chunk.content()).size();
        figures.totalChars += size;
        figures.largest = std::max(figures.largest, size);
        smallest = std::min(smallest, size);
    }
    // Without chunks the start value is still there and must not be shown as a size.
    figures.smallest = smallest == kNoSmallest ? 0 : smallest;
    return figures;
}

QString averageChunkSize(const ChunkFigures& figures)
{
    // Guards the division; 350 units in 4 chunks give "87.5".
    return figures.count == 0 ? QStringLiteral("0.0") : formatRatio(figures.totalChars, figures.count, 1);
}

QString chunkSummaryPreview(const QString& content)
{
    if (content.size() <= 100)
        return content;
    return headWithoutSplit(content, 100) + QChar(0x2026);
}

QString detailDurationMs(qint64 microseconds)
{
    return formatRatio(microseconds, 1000, 2) + QStringLiteral(" ms");
}

bool passesTokenPreview(const pa::Token& token, bool includeStopwords, bool enforceLength)
{
    // Each switch relaxes or tightens one test: a stop word passes only with includeStopwords, and
    // a token of invalid length is dropped only with enforceLength. The worker's flags decide; the
    // length isn't measured here.
    return (includeStopwords || !token.is_stopword()) && (!enforceLength || token.is_length_valid());
}

QList<QPair<QString, int>> posDistribution(const pa::TokenizeResponse& response, int limit)
{
    QHash<QString, int> counts;
    // A QHash has no fixed order, so the tags are also listed by first appearance to keep the
    // result the same on each run.
    QList<QString> order;
    for (const pa::Token& token : response.tokens()) {
        const QString tag = QString::fromStdString(token.pos_tag());
        if (tag.isEmpty())
            continue;
        if (!counts.contains(tag))
            order.append(tag);
        ++counts[tag];
    }
    QList<QPair<QString, int>> result;
    for (const QString& tag : order)
        result.append({tag, counts.value(tag)});
    // The stable sort keeps tags of equal count in order of appearance: NOUN, VERB, NOUN, ADJ
    // gives NOUN 2, VERB 1, ADJ 1. Cutting must come after it, or a frequent tag that appears late
    // could be lost.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

QString entityAvatarText(const QString& label)
{
    int units = 0;
    // Steps by code points, two units for a pair and one otherwise: "😀AB" advances 2, then 1, and
    // keeps "😀A". The check for a following unit keeps a lone high surrogate at the end from
    // running past the label.
    for (int characters = 0; characters < 2 && units < label.size(); ++characters)
        units += label.at(units).isHighSurrogate() && units + 1 < label.size() ? 2 : 1;
    return label.left(units);
}

const pa::DependencyParseResult* shownDependencyResult(const pa::ParseDependenciesResponse* dependencies,
    const pa::ExtractRelationsResponse* relations)
{
    // The result points into the reply it was taken from, so that reply must outlive it and stay
    // unchanged.
    if (relations && relations->has_dependencies())
        return &relations->dependencies();
    if (dependencies)
        return &dependencies->result();
    return nullptr;
}

QString compactMetadataValue(const QString& value)
{
    if (value.size() <= 24)
        return value;
    // The outcome has 21 units, so it is shorter than any value that gets here: 64 units become 12
    // + 3 + 6.
    return value.left(12) + QStringLiteral("...") + value.right(6);
}

QString shownPredicate(const QString& predicate)
{
    QString shown = predicate;
    // Searched anywhere, not just at the start: "a:rs:b" becomes "a:b", and a second "rs:" stays.
    const qsizetype at = shown.indexOf(QStringLiteral("rs:"));
    if (at >= 0)
        shown.remove(at, 3);
    return shown;
}

QList<SpacyMetadataChip> spacyMetadataChips(const pa::ParseDependenciesResponse* dependencies,
    const pa::ExtractRelationsResponse* relations)
{
    const pa::DependencyParseResult* parse = shownDependencyResult(dependencies, relations);
    // Trimmed so that a value of white space alone counts as missing and lets the fallback take
    // over.
    const QString relationPrint = relations ? trimmed(relations->asset_fingerprint()) : QString();
    const QString dependencyPrint = parse ? trimmed(parse->asset_fingerprint()) : QString();
    const QString relationProfile = relations ? trimmed(relations->model_profile_id()) : QString();
    // Falls back separately from the fingerprint, so the two chips may come from different
    // messages. The parse can also be the one inside the relation reply.
    const QString profile = !relationProfile.isEmpty() ? relationProfile
                                                       : (parse ? trimmed(parse->model_profile_id()) : QString());
    QList<SpacyMetadataChip> chips;
    // The chip shows the shortened fingerprint and keeps the full one as its tooltip.
    if (!relationPrint.isEmpty())
        chips.append({SpacyMetadataKind::relationFingerprint, compactMetadataValue(relationPrint), relationPrint});
    else if (!dependencyPrint.isEmpty())
        chips.append({SpacyMetadataKind::dependencyFingerprint, compactMetadataValue(dependencyPrint), dependencyPrint});
    // Shown in full, so it needs no tooltip.
    if (!profile.isEmpty())
        chips.append({SpacyMetadataKind::modelProfile, profile, {}});
    return chips;
}

} // namespace tolvane
