#include "features/plugin_settings/image/ocr_result_cards.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/image_utils.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr int kCardLines = 5;
constexpr int kCardItems = 3;

QString key(const char* name, const TrArgs& args = {})
{
    return tolvane::tr(QStringLiteral("plugin_manager.image.") + QLatin1String(name), std::nullopt, args);
}

struct CardSpec {
    QString objectName;
    QString glyph;
    QString title;
    QString summary;
    QString copyText;
    std::function<OcrDetailPage*()> page;
};

SettingsCard* resultCard(const CardSpec& spec)
{
    auto* card = new SettingsCard(spec.objectName);
    QBoxLayout* header = card->addHeader(spec.glyph, spec.title);
    header->addWidget(themedLabel(spec.summary, sizeLook(12, 400, hintColor()), spec.objectName + QStringLiteral("_summary")));
    header->addStretch(1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), tolvane::tr(QStringLiteral("common.copy")),
        spec.objectName + QStringLiteral("_copy"));
    QObject::connect(copy, &QToolButton::clicked, card,
        [card, text = spec.copyText] { launchGuarded(ImageUtils::copyToClipboard(card, text)); });
    header->addWidget(copy);
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"), key("open_in_new_window"),
        spec.objectName + QStringLiteral("_open"));
    QObject::connect(open, &QToolButton::clicked, card, [card, make = spec.page] { openOcrDetailPage(card, make()); });
    header->addWidget(open);
    return card;
}

QLabel* bodyText(const QString& text, const QString& objectName, int maxLines = 0)
{
    auto* label = themedLabel(text, sizeLook(13, 400, onSurface()), objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (maxLines > 0) {
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
    }
    return label;
}

void addMoreLine(SettingsCard* card, const char* name, qsizetype total, int shown, const QString& objectName)
{
    if (total > shown) {
        card->column()->addWidget(
            themedLabel(key(name, {{QStringLiteral("count"), total - shown}}), sizeLook(12, 400, hintColor()), objectName));
    }
}

QString countItems(qsizetype count)
{
    return tolvane::tr(QStringLiteral("plugin_manager.count_items"), std::nullopt, {{QStringLiteral("count"), count}});
}

} // namespace

void addOcrResultCards(QVBoxLayout* into, const OcrResultRecord& r)
{
    const OcrResult copied = copySourceOf(r);
    const QString stats = QStringLiteral("%1: %2 · %3: %4 · %5: %6 · %7")
                              .arg(key("total_chars"))
                              .arg(r.statistics.totalChars)
                              .arg(key("total_lines"))
                              .arg(r.statistics.totalLines)
                              .arg(key("avg_confidence"))
                              .arg(formatConfidencePercent(r.statistics.avgConfidence))
                              .arg(ocrEngineText(r.engineType));
    const QString statsCopy = QStringList{key("total_chars_value", {{QStringLiteral("value"), r.statistics.totalChars}}),
        key("total_lines_value", {{QStringLiteral("value"), r.statistics.totalLines}}),
        key("avg_confidence_value", {{QStringLiteral("value"), formatConfidencePercent(r.statistics.avgConfidence)}})}
                                  .join(QLatin1Char('\n'));
    SettingsCard* statistics = resultCard({QStringLiteral("ocr_debug_statistics"), QStringLiteral("analytics"), key("statistics"),
        formatProcessingTime(r.processingTimeMs), statsCopy, [r] { return new StatsDetailPage(r); }});
    statistics->column()->addWidget(bodyText(stats, QStringLiteral("ocr_debug_statistics_text")));
    into->addWidget(statistics);

    SettingsCard* fullText = resultCard({QStringLiteral("ocr_debug_full_text"), QStringLiteral("article"), key("full_text"),
        key("char_count", {{QStringLiteral("count"), r.fullText.size()}}), r.fullText,
        [text = r.fullText] { return new FullTextDetailPage(text); }});
    fullText->column()->addWidget(bodyText(r.fullText, QStringLiteral("ocr_debug_full_text_text")));
    into->addWidget(fullText);

    SettingsCard* lines = resultCard({QStringLiteral("ocr_debug_lines"), QStringLiteral("format_list_numbered"), key("text_lines"),
        key("line_count", {{QStringLiteral("count"), r.lines.size()}}), ocrCopyText(OcrResultCard::lines, copied),
        [list = r.lines] { return new LinesDetailPage(list); }});
    QStringList first;
    for (const OcrLineRecord& line : r.lines.mid(0, kCardLines)) {
        first << QStringLiteral("%1  %2  (%3)").arg(line.index).arg(line.text, formatConfidencePercent(line.confidence));
    }
    lines->column()->addWidget(bodyText(first.join(QLatin1Char('\n')), QStringLiteral("ocr_debug_lines_text")));
    addMoreLine(lines, "more_lines", r.lines.size(), kCardLines, QStringLiteral("ocr_debug_more_lines"));
    into->addWidget(lines);

    if (!r.paragraphs.isEmpty()) {
        SettingsCard* card = resultCard({QStringLiteral("ocr_debug_paragraphs"), QStringLiteral("view_headline"), key("paragraphs"),
            countItems(r.paragraphs.size()), ocrCopyText(OcrResultCard::paragraphs, copied),
            [list = r.paragraphs] { return new ParagraphsDetailPage(list); }});
        for (const OcrParagraphRecord& paragraph : r.paragraphs.mid(0, kCardItems)) {
            card->column()->addWidget(bodyText(paragraph.text, QStringLiteral("ocr_debug_paragraph_text"), 3));
        }
        addMoreLine(card, "more_items", r.paragraphs.size(), kCardItems, QStringLiteral("ocr_debug_more_paragraphs"));
        into->addWidget(card);
    }
    if (!r.tables.isEmpty()) {
        SettingsCard* card = resultCard({QStringLiteral("ocr_debug_tables"), QStringLiteral("table_chart"), key("tables"),
            countItems(r.tables.size()), ocrCopyText(OcrResultCard::tables, copied),
            [list = r.tables] { return new TablesDetailPage(list); }});
        for (const OcrTableRecord& table : r.tables) {
            card->column()->addWidget(bodyText(key("table_summary", {{QStringLiteral("index"), table.index},
                                                   {QStringLiteral("rows"), table.rowCount}, {QStringLiteral("cols"), table.colCount}}),
                QStringLiteral("ocr_debug_table_text")));
        }
        into->addWidget(card);
    }
    if (!r.formulas.isEmpty()) {
        SettingsCard* card = resultCard({QStringLiteral("ocr_debug_formulas"), QStringLiteral("functions"), key("formulas"),
            countItems(r.formulas.size()), ocrCopyText(OcrResultCard::formulas, copied),
            [list = r.formulas] { return new FormulasDetailPage(list); }});
        for (const OcrFormulaRecord& formula : r.formulas.mid(0, kCardItems)) {
            card->column()->addWidget(bodyText(formula.latex, QStringLiteral("ocr_debug_formula_text")));
        }
        into->addWidget(card);
    }
}

} // namespace tolvane
