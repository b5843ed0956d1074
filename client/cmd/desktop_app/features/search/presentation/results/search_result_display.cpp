/*
 * Turns raw search-hit data into the strings, colours, lists and text runs that the search views
 * draw. The functions keep no state, so they can be called in any order; one group formats a
 * single value, another searches a hit's reasons, and a third prepares passages. They chain
 * through plain values: the lower-case result of fileExtension feeds the glyph and colour lookups,
 * and the passages from passagesOf can go to parseMarkTags. Missing data comes back as an empty
 * string, an empty list or nullopt.
 */
#include "features/search/presentation/results/search_result_display.h"

#include "core/labels/format_utils.h"

#include <QRegularExpression>

#include <cmath>

namespace tolvane {

QString scorePercent(double score)
{
    return formatPercent(score, 1);
}

QString fileSizeFormatted(qint64 bytes)
{
    if (bytes < 1)
        return {};
    return formatFileSize(bytes);
}

QString fileExtension(const QString& fileName)
{
    // Only the last dot counts, so "a.tar.gz" gives "gz", while ".profile" gives "profile" because
    // a dot at index 0 is accepted.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == fileName.size() - 1)
        return {};
    return fileName.mid(dot + 1).toLower();
}

// The comparisons are case-sensitive and expect no dot, which is the form fileExtension returns;
// "PDF" or ".pdf" would get the generic file glyph.
QString fileTypeGlyph(const QString& e)
{
    if (e == "pdf") return QStringLiteral("picture_as_pdf");
    if (e == "doc" || e == "docx") return QStringLiteral("article");
    if (e == "xls" || e == "xlsx") return QStringLiteral("table_chart");
    if (e == "ppt" || e == "pptx") return QStringLiteral("slideshow");
    if (e == "md" || e == "txt") return QStringLiteral("text_snippet");
    if (e == "jpg" || e == "jpeg" || e == "png" || e == "gif" || e == "webp") return QStringLiteral("image");
    if (e == "mp3" || e == "wav" || e == "flac") return QStringLiteral("audio_file");
    if (e == "mp4" || e == "mkv" || e == "avi") return QStringLiteral("video_file");
    if (e == "zip" || e == "rar" || e == "7z" || e == "tar") return QStringLiteral("folder_zip");
    if (e == "html" || e == "htm") return QStringLiteral("language");
    if (e == "json" || e == "xml" || e == "yaml" || e == "yml") return QStringLiteral("data_object");
    return QStringLiteral("insert_drive_file");
}

// Audio, video, archive, web and data files have glyphs of their own but no colour branch here, so
// they share the final grey with unknown types.
QColor fileTypeColor(const QString& e)
{
    if (e == "pdf") return QColor::fromRgba(0xFFD32F2F);
    if (e == "doc" || e == "docx") return QColor::fromRgba(0xFF1976D2);
    if (e == "xls" || e == "xlsx") return QColor::fromRgba(0xFF388E3C);
    if (e == "ppt" || e == "pptx") return QColor::fromRgba(0xFFF57C00);
    if (e == "md" || e == "txt") return QColor::fromRgba(0xFF546E7A);
    if (e == "jpg" || e == "jpeg" || e == "png" || e == "gif" || e == "webp") return QColor::fromRgba(0xFF8E24AA);
    return QColor::fromRgba(0xFF757575);
}

ScoreTone scoreTone(double score)
{
    // NaN compares false with both thresholds and would end up neutral anyway; the check makes
    // that case explicit.
    if (std::isnan(score))
        return ScoreTone::neutral;
    if (score >= 0.8)
        return ScoreTone::success;
    if (score >= 0.5)
        return ScoreTone::warning;
    return ScoreTone::neutral;
}

QString formatReasonScore(double score)
{
    if (score >= 0 && score <= 1)
        return formatPercent(score, 1);
    // NaN fails the range test above, so it arrives here along with negative scores and scores
    // above 1; 12.5 becomes "12.500".
    return std::isnan(score) ? QStringLiteral("NaN") : formatFixed(score, 3);
}

// Keeps the last piece that isn't blank: "Part 1 > Intro > " gives "Intro". A path made only of
// separators and blanks comes back unchanged.
QString lastPathSegment(const QString& path)
{
    QString last;
    for (const QString& piece : path.split(QLatin1Char('>'))) {
        if (!piece.trimmed().isEmpty())
            last = piece.trimmed();
    }
    return last.isEmpty() ? path : last;
}

// The first rerank reason in list order wins; nullopt means that the hit has none.
std::optional<double> rerankScore(const SearchResult& result)
{
    for (const SearchHitReason& reason : result.reasons) {
        if (reason.kind == SearchHitReasonKind::rerank)
            return reason.score;
    }
    return std::nullopt;
}

QString sectionPath(const SearchResult& result)
{
    for (const SearchHitReason& reason : result.reasons) {
        if (reason.kind == SearchHitReasonKind::chapter)
            return reason.value;
    }
    return {};
}

QStringList relatedEntities(const SearchResult& result)
{
    QStringList entities;
    for (const SearchHitReason& reason : result.reasons) {
        const bool entity = reason.kind == SearchHitReasonKind::entity || reason.kind == SearchHitReasonKind::alias
            || reason.kind == SearchHitReasonKind::kgEntity;
        // Blankness is tested on the trimmed value, but the value is stored and compared untrimmed
        // and case-sensitively, so "Paris" and "paris" both stay. Order of first appearance is
        // kept.
        if (entity && !reason.value.trimmed().isEmpty() && !entities.contains(reason.value))
            entities.append(reason.value);
    }
    return entities;
}

// True for the kinds that relatedEntities, sectionPath and rerankScore pick out; a new kind falls
// to the default and isn't primary.
bool isPrimaryReason(SearchHitReasonKind kind)
{
    switch (kind) {
    case SearchHitReasonKind::entity:
    case SearchHitReasonKind::alias:
    case SearchHitReasonKind::kgEntity:
    case SearchHitReasonKind::chapter:
    case SearchHitReasonKind::rerank:
        return true;
    default:
        return false;
    }
}

QStringList passagesOf(const SearchResult& result, std::optional<int> limit)
{
    QStringList source = result.highlights;
    // The content stands in only when the highlight list itself is empty; a list of blank
    // highlights yields no passages.
    if (source.isEmpty() && !result.content.isEmpty())
        source = {result.content};
    QStringList passages;
    for (const QString& passage : source) {
        if (passage.trimmed().isEmpty())
            continue;
        // Blanks are skipped before this test and don't use up the limit: "", "a", "b" with limit
        // 1 gives "a". A limit of 0 gives an empty list.
        if (limit && passages.size() >= *limit)
            break;
        passages.append(passage);
    }
    return passages;
}

std::vector<MarkedRun> parseMarkTags(const QString& text)
{
    // The lazy group stops at the nearest closing tag, so two marked words in one passage stay two
    // runs.
    static const QRegularExpression kMark(QStringLiteral("<mark>(.*?)</mark>"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<MarkedRun> runs;
    // End of the last match, where the next unmarked run begins. "a <mark>b</mark> c" gives "a "
    // unmarked, "b" marked and " c" unmarked.
    qsizetype at = 0;
    for (auto it = kMark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > at)
            runs.push_back({text.mid(at, match.capturedStart() - at), false});
        runs.push_back({match.captured(1), true});
        at = match.capturedEnd();
    }
    if (at < text.size())
        runs.push_back({text.mid(at), false});
    // Reached only for empty text, so callers get at least one run.
    if (runs.empty())
        runs.push_back({text, false});
    return runs;
}

} // namespace tolvane
