/*
 * Shows a recognition result as a column of foldable cards, each with a short preview, a summary,
 * a copy action and a way to open the full page. For each card the content widget is built first,
 * since the copy action and the page opener both refer to it; then a CardSpec carries the parts to
 * resultCard. Statistics, full text and lines are shown even when empty, the other cards only when
 * they have items. The page openers hold their own copies of the data, while the folded state
 * lives in a set the caller owns.
 */
#include "features/plugin_settings/image/ocr_result_cards.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/image_plugin_text.h"
#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/plugin_settings/image/ocr_engine_labels.h"
#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/clipboard/image_utils.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/expandable_result_card.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/cards/tinted_box.h"

#include <QBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {

constexpr int kCardLines = 5;
// Serves as the item limit of the paragraph and formula cards and also as the line limit of a
// paragraph's text, so changing it changes both.
constexpr int kCardItems = 3;
constexpr int kCardGap = 8;

QString countItems(qsizetype count)
{
    return tolvane::tr(QStringLiteral("plugin_manager.count_items"), std::nullopt, {{QStringLiteral("count"), count}});
}

// Filled by position in addOcrResultCards, so the order of the fields matters: four strings in a
// row would swap without a compile error. objectName is also the card's key and its name in the
// folded set. page is a factory, so no page exists until it is opened.
struct CardSpec {
    QString objectName;
    QString glyph;
    QString title;
    QString summary;
    QWidget* content;
    std::function<QCoro::Task<void>()> copy;
    std::function<OcrDetailPage*()> page;
};

ExpandableResultCard* resultCard(CardSpec spec, OcrFoldedCards* folded)
{
    QWidget* content = spec.content;
    // Only page and copy are moved out of spec; objectName is still needed for the fold test, the
    // key and the handler below.
    auto* card = new ExpandableResultCard({.title = spec.title,
        .glyph = spec.glyph,
        .content = content,
        .summary = spec.summary,
        .onOpenInNewWindow = [content, make = std::move(spec.page)] { openOcrDetailPage(content, make()); },
        .openTooltip = imagePluginText("open_in_new_window"),
        .onCopy = std::move(spec.copy),
        .initiallyExpanded = !(folded && folded->contains(spec.objectName)),
        .key = spec.objectName});
    // Without a set, cards start expanded and nothing is remembered. With one, folding the lines
    // card inserts "ocr_debug_lines", and cards built later from the same set start with it
    // folded. The handler keeps the bare pointer, so the set must outlive the cards.
    if (folded) {
        QObject::connect(card, &ExpandableResultCard::expandedChanged, card, [folded, name = spec.objectName](bool expanded) {
            if (expanded) {
                folded->remove(name);
            } else {
                folded->insert(name);
            }
        });
    }
    return card;
}

// The card's items, one under the other, with no margin of their own.
QVBoxLayout* itemColumn(QWidget* content)
{
    auto* column = columnLayout(content, {0, 0, 0, 0}, kCardGap);
    return column;
}

void addMoreLine(QVBoxLayout* column, const char* name, qsizetype total, int shown, const QString& objectName)
{
    // total is the size of the whole list and shown the limit given to listContent: 8 lines with a
    // limit of 5 give a count of 3, while 5 or fewer add no line.
    if (total > shown) {
        column->addWidget(themedLabel(imagePluginText(name, {{QStringLiteral("count"), total - shown}}), sizeLook(12, 400, hintColor()), objectName));
    }
}

QWidget* statItem(const QString& label, const QString& value, const QString& objectName, ColorFn valueColour = onSurface())
{
    auto* item = new QWidget;
    item->setObjectName(objectName);
    auto* column = columnLayout(item, {0, 0, 0, 0}, 2);
    column->addWidget(themedLabel(label, sizeLook(11, 400, hintColor())));
    // The value label gets a name of its own, such as "ocr_stat_lines_value" inside
    // "ocr_stat_lines", so the two can be found apart.
    column->addWidget(themedLabel(value, sizeLook(14, 700, std::move(valueColour)), objectName + QStringLiteral("_value")));
    return item;
}

QWidget* statisticsContent(const OcrResultRecord& r)
{
    const OcrStatisticsRecord& s = r.statistics;
    auto* content = new QWidget;
    auto* flow = new FlowLayout(24, 8, content);
    flow->addWidget(statItem(imagePluginText("total_chars"), QString::number(s.totalChars), QStringLiteral("ocr_stat_chars")));
    flow->addWidget(statItem(imagePluginText("total_lines"), QString::number(s.totalLines), QStringLiteral("ocr_stat_lines")));
    flow->addWidget(statItem(imagePluginText("total_paragraphs"), QString::number(s.totalParagraphs), QStringLiteral("ocr_stat_paragraphs")));
    // Tables and formulas are left out at zero, unlike characters, lines and paragraphs, which
    // show a 0.
    if (s.totalTables > 0) {
        flow->addWidget(statItem(imagePluginText("tables"), QString::number(s.totalTables), QStringLiteral("ocr_stat_tables")));
    }
    if (s.totalFormulas > 0) {
        flow->addWidget(statItem(imagePluginText("formulas"), QString::number(s.totalFormulas), QStringLiteral("ocr_stat_formulas")));
    }
    // The one value that does not use the default text colour: its colour depends on the
    // confidence itself.
    flow->addWidget(statItem(imagePluginText("avg_confidence"), formatConfidencePercent(s.avgConfidence), QStringLiteral("ocr_stat_confidence"),
        confidenceColour(s.avgConfidence)));
    flow->addWidget(statItem(imagePluginText("engine"), ocrEngineLabel(r.engineType), QStringLiteral("ocr_stat_engine")));
    if (!s.detectedLanguages.isEmpty()) {
        flow->addWidget(statItem(tolvane::tr(QStringLiteral("plugin_manager.language")), s.detectedLanguages.join(QStringLiteral(", ")),
            QStringLiteral("ocr_stat_languages")));
    }
    return content;
}

QWidget* lineItem(const OcrLineRecord& line)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("ocr_card_line"));
    auto* row = rowLayout(item, {0, 0, 0, 0}, 12);
    // Aligned to the top, so the badge stays beside the first line when the text wraps.
    row->addWidget(ocrIndexBadge(line.index), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(ocrSelectableText(line.text, sizeLook(13, 400, onSurface()), QStringLiteral("ocr_card_line_text")));
    // Left alignment keeps the chip at its own width; without it the column would stretch it
    // across.
    texts->addWidget(ocrConfidenceChip(line.confidence, QStringLiteral("ocr_card_line_confidence")), 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return item;
}

QWidget* paragraphItem(const OcrParagraphRecord& paragraph)
{
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surface; }, 8, nullptr,
        [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
    box->setObjectName(QStringLiteral("ocr_card_paragraph"));
    auto* column = columnLayout(box, {12, 10, 12, 10}, 6);
    auto* header = rowLayout(8);
    header->addWidget(ocrChip(imagePluginText("paragraph_index", {{QStringLiteral("index"), paragraph.index}}),
        sizeLook(11, 700, schemeColorOf(&ColorScheme::primary)),
        [](const ThemeData& t) { return withAlpha(t.colorScheme.primary, 0.1); }, QStringLiteral("ocr_card_paragraph_index")));
    header->addWidget(themedLabel(paragraph.type, sizeLook(11, 400, hintColor()), QStringLiteral("ocr_card_paragraph_type")));
    header->addStretch(1);
    column->addLayout(header);
    // Cut here: the paragraph's page shows it whole. The elided label breaks lines only at line
    // separators, so the paragraph's own line feeds become those and still count as lines.
    QString text = paragraph.text;
    // Works on a local copy, so the record keeps its line feeds. A text of "a\nb\nc\nd" becomes
    // four lines, of which the limit of 3 cuts the last.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    column->addWidget(themedElidedLabel(text, kCardItems, sizeLook(13, 400, onSurface()), QStringLiteral("ocr_card_paragraph_text")));
    return box;
}

QWidget* tableItem(const OcrTableRecord& table)
{
    // Both sizes come from the record's count fields; the row list itself is not read here.
    return ocrTintedBlock(themedLabel(imagePluginText("table_summary", {{QStringLiteral("index"), table.index}, {QStringLiteral("rows"), table.rowCount},
                                                                        {QStringLiteral("cols"), table.colCount}}),
        sizeLook(13, 400, onSurface()), QStringLiteral("ocr_card_table")));
}

QWidget* formulaItem(const OcrFormulaRecord& formula)
{
    auto* inside = new QWidget;
    inside->setObjectName(QStringLiteral("ocr_card_formula"));
    auto* column = itemColumn(inside);
    // Replaces the gap of 8 that itemColumn sets, for this item alone.
    column->setSpacing(6);
    auto* header = rowLayout(8);
    header->addWidget(themedLabel(imagePluginText("formula_index", {{QStringLiteral("index"), formula.index}}), sizeLook(13, 700, onSurface())));
    if (formula.isInline) {
        header->addWidget(ocrInlineChip(QStringLiteral("ocr_card_inline")));
    }
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(
        ocrSelectableText(formula.latex, ocrMonospaceLook(sizeLook(13, 400, onSurface())), QStringLiteral("ocr_card_formula_latex")));
    return ocrTintedBlock(inside);
}

// Makes a widget for each of the first `shown` items; mid() stops at the end of the list, so 2
// items with a limit of 5 give 2, and an empty list gives an empty widget. The layout is the
// QVBoxLayout from itemColumn, which the casts in addOcrResultCards rely on.
template <typename Record>
QWidget* listContent(const QList<Record>& items, qsizetype shown, QWidget* (*make)(const Record&))
{
    auto* content = new QWidget;
    QVBoxLayout* column = itemColumn(content);
    for (const Record& item : items.mid(0, shown)) {
        column->addWidget(make(item));
    }
    return content;
}

} // namespace

void addOcrResultCards(QVBoxLayout* into, const OcrResultRecord& r, OcrFoldedCards* folded)
{
    // Converted once from the whole result, so the copy actions start from the full lists and not
    // from the few items a card shows.
    const OcrResult copied = copySourceOf(r);
    // The column's spacing keeps the cards apart.
    const auto addCard = [into, folded](CardSpec spec) { into->addWidget(resultCard(std::move(spec), folded)); };

    QWidget* statistics = statisticsContent(r);
    // The text is joined now, so the copy action holds a plain string and no record. It has three
    // lines: characters, lines and average confidence; the other figures on the card are not in
    // it.
    const QString statsCopy = QStringList{imagePluginText("total_chars_value", {{QStringLiteral("value"), r.statistics.totalChars}}),
        imagePluginText("total_lines_value", {{QStringLiteral("value"), r.statistics.totalLines}}),
        imagePluginText("avg_confidence_value", {{QStringLiteral("value"), formatConfidencePercent(r.statistics.avgConfidence)}})}
                                  .join(QLatin1Char('\n'));
    // The summary beside the title is the processing time. The opener captures the whole record,
    // because the statistics page needs more of it than the statistics field.
    addCard({QStringLiteral("ocr_debug_statistics"), QStringLiteral("analytics"), imagePluginText("statistics"), formatProcessingTime(r.processingTimeMs),
        statistics, [statistics, statsCopy] { return ImageUtils::copyToClipboard(statistics, statsCopy); },
        [r] { return new StatsDetailPage(r); }});

    QWidget* fullText = ocrTintedBlock(ocrSelectableText(r.fullText, sizeLook(13, 400, onSurface()), QStringLiteral("ocr_debug_full_text_text")));
    // The summary counts the text itself in UTF-16 units, as QString::size() does, and does not
    // use the totalChars field.
    addCard({QStringLiteral("ocr_debug_full_text"), QStringLiteral("article"), imagePluginText("full_text"),
        imagePluginText("char_count", {{QStringLiteral("count"), r.fullText.size()}}), fullText,
        ocrCopyAction(OcrResultCard::fullText, fullText, copied), [text = r.fullText] { return new FullTextDetailPage(text); }});

    QWidget* lines = listContent(r.lines, kCardLines, &lineItem);
    // The limit must be the one given to listContent, or the number of remaining lines would not
    // match what is shown.
    addMoreLine(static_cast<QVBoxLayout*>(lines->layout()), "more_lines", r.lines.size(), kCardLines, QStringLiteral("ocr_debug_more_lines"));
    addCard({QStringLiteral("ocr_debug_lines"), QStringLiteral("format_list_numbered"), imagePluginText("text_lines"),
        imagePluginText("line_count", {{QStringLiteral("count"), r.lines.size()}}), lines, ocrCopyAction(OcrResultCard::lines, lines, copied),
        [list = r.lines] { return new LinesDetailPage(list); }});

    // An empty list gets no card at all, where the lines card above would show a count of 0.
    if (!r.paragraphs.isEmpty()) {
        QWidget* paragraphs = listContent(r.paragraphs, kCardItems, &paragraphItem);
        addMoreLine(static_cast<QVBoxLayout*>(paragraphs->layout()), "more_items", r.paragraphs.size(), kCardItems,
            QStringLiteral("ocr_debug_more_paragraphs"));
        addCard({QStringLiteral("ocr_debug_paragraphs"), QStringLiteral("view_headline"), imagePluginText("paragraphs"), countItems(r.paragraphs.size()),
            paragraphs, ocrCopyAction(OcrResultCard::paragraphs, paragraphs, copied),
            [list = r.paragraphs] { return new ParagraphsDetailPage(list); }});
    }
    if (!r.tables.isEmpty()) {
        // The limit is the list's own size, so all tables are shown, one short block each, and no
        // line about the rest is needed.
        QWidget* tables = listContent(r.tables, r.tables.size(), &tableItem);
        addCard({QStringLiteral("ocr_debug_tables"), QStringLiteral("table_chart"), imagePluginText("tables"), countItems(r.tables.size()), tables,
            ocrCopyAction(OcrResultCard::tables, tables, copied), [list = r.tables] { return new TablesDetailPage(list); }});
    }
    if (!r.formulas.isEmpty()) {
        // Only the first few, with no line about the rest: the page lists them all.
        QWidget* formulas = listContent(r.formulas, kCardItems, &formulaItem);
        // The summary gives the full count: with 10 formulas the card shows 3 and its summary says
        // 10.
        addCard({QStringLiteral("ocr_debug_formulas"), QStringLiteral("functions"), imagePluginText("formulas"), countItems(r.formulas.size()), formulas,
            ocrCopyAction(OcrResultCard::formulas, formulas, copied), [list = r.formulas] { return new FormulasDetailPage(list); }});
    }
}

} // namespace tolvane
