#include "features/plugin_settings/image/ocr_detail_pages.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/image_plugin_text.h"
#include "features/plugin_settings/image/ocr_engine_labels.h"
#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QString valueLine(const char* name, const QString& value)
{
    return imagePluginText(name, {{QStringLiteral("value"), value}});
}

QString languagesText(const OcrResultRecord& result)
{
    return result.statistics.detectedLanguages.join(QStringLiteral(", "));
}

QWidget* statRow(const QString& label, const QString& value, const QString& valueKey)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 4, 0, 4});
    line->addWidget(themedLabel(label, sizeLook(13, 400, hintColor())));
    line->addStretch(1);
    auto* shown = themedElidedLabel(value, 1, sizeLook(13, 700, onSurface()), valueKey);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown, 1);
    return row;
}

QWidget* section(const QString& title, const QList<QWidget*>& rows)
{
    auto* card = new SettingsCard({}, 16);
    card->column()->addWidget(themedLabel(title, sizeLook(14, 700, onSurface())));
    for (QWidget* row : rows) {
        card->column()->addWidget(row);
    }
    return card;
}

QWidget* scrolling(QWidget* content)
{
    auto* scroll = framelessScrollArea();
    scroll->setWidget(content);
    return scroll;
}

QWidget* lineRow(const OcrLineRecord& line)
{
    auto* card = new SettingsCard(QStringLiteral("ocr_detail_line"), 12);
    auto* row = rowLayout(12);
    row->addWidget(ocrIndexBadge(line.index), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(ocrSelectableText(line.text, sizeLook(14, 400, onSurface()), QStringLiteral("ocr_detail_line_text")));
    auto* chips = rowLayout(8);
    chips->addWidget(ocrConfidenceChip(line.confidence, QStringLiteral("ocr_detail_line_confidence")));
    if (!line.language.isEmpty()) {
        chips->addWidget(themedLabel(line.language, sizeLook(11, 400, hintColor()), QStringLiteral("ocr_detail_line_language")));
    }
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    card->column()->addLayout(row);
    return card;
}

} // namespace

QString formatAllStatistics(const OcrResultRecord& result)
{
    const OcrStatisticsRecord& s = result.statistics;
    const QStringList lines{
        imagePluginText("statistics_detail"),
        QString(16, QLatin1Char('=')),
        valueLine("total_chars_value", QString::number(s.totalChars)),
        valueLine("total_lines_value", QString::number(s.totalLines)),
        valueLine("total_paragraphs_value", QString::number(s.totalParagraphs)),
        valueLine("total_tables_value", QString::number(s.totalTables)),
        valueLine("total_formulas_value", QString::number(s.totalFormulas)),
        valueLine("avg_confidence_value", formatConfidencePercent(s.avgConfidence)),
        valueLine("min_confidence_value", formatConfidencePercent(s.minConfidence)),
        valueLine("max_confidence_value", formatConfidencePercent(s.maxConfidence)),
        valueLine("detected_languages_value", languagesText(result)),
        valueLine("engine_used_value", ocrEngineLabel(result.engineType)),
        valueLine("processing_time_value", formatProcessingTime(result.processingTimeMs)),
    };
    return joinedParts(lines, QStringLiteral("\n"));
}

StatsDetailPage::StatsDetailPage(const OcrResultRecord& result, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_stats_detail_page"), imagePluginText("statistics_detail"), formatAllStatistics(result), parent)
{
    const OcrStatisticsRecord& s = result.statistics;
    auto* content = new QWidget;
    auto* column = columnLayout(content, {16, 16, 16, 16}, 12);
    const auto count = [](int value) { return QString::number(value); };
    column->addWidget(section(imagePluginText("task_info"),
        {statRow(tolvane::tr(QStringLiteral("plugin_manager.asr.processing_time")), formatProcessingTime(result.processingTimeMs),
             QStringLiteral("ocr_stats_processing_time")),
            statRow(imagePluginText("engine_used"), ocrEngineLabel(result.engineType), QStringLiteral("ocr_stats_engine"))}));
    column->addWidget(section(imagePluginText("content_stats"),
        {statRow(imagePluginText("total_chars"), count(s.totalChars), QStringLiteral("ocr_stats_total_chars")),
            statRow(imagePluginText("total_lines"), count(s.totalLines), QStringLiteral("ocr_stats_total_lines")),
            statRow(imagePluginText("total_paragraphs"), count(s.totalParagraphs), QStringLiteral("ocr_stats_total_paragraphs")),
            statRow(imagePluginText("total_tables"), count(s.totalTables), QStringLiteral("ocr_stats_total_tables")),
            statRow(imagePluginText("total_formulas"), count(s.totalFormulas), QStringLiteral("ocr_stats_total_formulas"))}));
    column->addWidget(section(imagePluginText("confidence"),
        {statRow(imagePluginText("avg_confidence"), formatConfidencePercent(s.avgConfidence), QStringLiteral("ocr_stats_avg_confidence")),
            statRow(imagePluginText("min_confidence"), formatConfidencePercent(s.minConfidence), QStringLiteral("ocr_stats_min_confidence")),
            statRow(imagePluginText("max_confidence"), formatConfidencePercent(s.maxConfidence), QStringLiteral("ocr_stats_max_confidence"))}));
    column->addWidget(section(tolvane::tr(QStringLiteral("plugin_manager.language")),
        {statRow(imagePluginText("detected_languages"), languagesText(result), QStringLiteral("ocr_stats_languages"))}));
    column->addStretch(1);
    setBody(scrolling(content));
}

FullTextDetailPage::FullTextDetailPage(const QString& fullText, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_full_text_detail_page"), imagePluginText("full_text"), fullText, parent)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {16, 16, 16, 16});
    column->addWidget(ocrSelectableText(fullText, sizeLook(14, 400, onSurface()), QStringLiteral("ocr_detail_full_text")));
    column->addStretch(1);
    setBody(scrolling(content));
}

LinesDetailPage::LinesDetailPage(QList<OcrLineRecord> lines, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_lines_detail_page"), imagePluginText("text_lines_count", {{QStringLiteral("count"), lines.size()}}),
          ocrCopyText(OcrResultCard::lines, copySourceOf(resultWith(&OcrResultRecord::lines, lines))), parent)
{
    list_ = new LazyRowList(lines.size(), [lines](int i) { return lineRow(lines[i]); }, QStringLiteral("ocr_detail_lines"));
    setBody(list_);
}

} // namespace tolvane
