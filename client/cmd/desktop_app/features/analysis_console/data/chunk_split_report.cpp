/*
 * Turns a chunk split reply into a plain text report with an overview, totals and one block for
 * each chunk. A first pass over the chunks gathers the totals, which have to be known before the
 * statistics are written; a second pass writes the details in the reply's order. The lines collect
 * in a ReportLines and are joined at the end.
 */
#include "features/analysis_console/data/chunk_split_report.h"

#include "features/analysis_console/data/debug_language_names.h"
#include "features/analysis_console/data/debug_report_text.h"

#include "core/labels/format_utils.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

QString chunkContentPreview(const QString& content)
{
    return cutWithEllipsis(content, 100);
}

QString chunkSplitReport(const pa::ChunkSplitResponse& response, const QList<SupportedLanguage>& languages,
    int maxChunkSize, int overlapSize)
{
    qint64 totalChars = 0;
    qint64 totalSentences = 0;
    for (const pa::TextChunk& chunk : response.chunks()) {
        // Converted from UTF-8 before measuring, so "中" counts as 1 and not as its 3 bytes. Text
        // that two chunks share is counted in both, so with an overlap the sum can exceed the
        // length of the source.
        totalChars += QString::fromStdString(chunk.content()).size();
        totalSentences += chunk.sentence_count();
    }
    const int count = response.chunks_size();
    // A reply without chunks must not reach the division. Otherwise the average has no decimals:
    // 250 units in 2 chunks give 125.
    const QString average = count == 0 ? QStringLiteral("0") : formatRatio(totalChars, count, 0);

    ReportLines report;
    report.add(heavyRule());
    report.add(QStringLiteral("✂️ 切分结果概览"));
    report.add(heavyRule());
    report.add(QStringLiteral("🌐 检测语言: ")
        + resolveLanguageNameFromSupportedLanguages(QString::fromStdString(response.detected_language()), languages));
    report.add(QStringLiteral("⏱️ 处理时间: ") + processingMs(response.processing_time_us()));
    report.add(QStringLiteral("📦 切分数量: %1 个块").arg(count));
    report.add(QStringLiteral("📏 最大块大小: %1").arg(maxChunkSize));
    report.add(QStringLiteral("🔗 重叠大小: %1").arg(overlapSize));
    // An empty entry becomes a blank line in the joined text.
    report.add({});
    report.add(QStringLiteral("📊 统计信息:"));
    report.add(QStringLiteral("  - 总字符数: %1").arg(totalChars));
    report.add(QStringLiteral("  - 总句子数: %1").arg(totalSentences));
    report.add(QStringLiteral("  - 平均块大小: ") + average);
    report.add({});
    report.add(lightRule());
    report.add(QStringLiteral("📋 切分详情:"));
    report.add(lightRule());
    for (const pa::TextChunk& chunk : response.chunks()) {
        const QString content = QString::fromStdString(chunk.content());
        report.add({});
        // The index is shown counting from one, so index 0 reads 【块 1】; it is widened first so
        // that adding 1 can't overflow 32 bits.
        report.add(QStringLiteral("【块 %1】").arg(qint64(chunk.index()) + 1));
        report.add(QStringLiteral("  位置: %1 - %2").arg(chunk.start_offset()).arg(chunk.end_offset()));
        report.add(QStringLiteral("  字符数: %1").arg(content.size()));
        report.add(QStringLiteral("  句子数: %1").arg(chunk.sentence_count()));
        report.add(QStringLiteral("  内容: ") + chunkContentPreview(content));
    }
    return report.text();
}

} // namespace tolvane
