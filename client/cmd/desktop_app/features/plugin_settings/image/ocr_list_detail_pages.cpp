/*
 * Builds the pages that list all paragraphs, tables and formulas of a result. Each constructor
 * hands the base page its title and copy text, then sets a LazyRowList as the body, giving it the
 * row count and a function that makes row i. Those functions capture their list by value, so a
 * page does not depend on the result it was opened from. The row builders return cards without a
 * parent, and the list receives them.
 */
#include "features/plugin_settings/image/ocr_detail_pages.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/image_plugin_text.h"
#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* paragraphRow(const OcrParagraphRecord& paragraph)
{
    auto* card = new SettingsCard(QStringLiteral("ocr_detail_paragraph"), 12);
    auto* header = rowLayout(8);
    header->addWidget(ocrChip(imagePluginText("paragraph_index", {{QStringLiteral("index"), paragraph.index}}),
        sizeLook(11, 700, schemeColorOf(&ColorScheme::primary)),
        [](const ThemeData& t) { return withAlpha(t.colorScheme.primary, 0.1); }));
    // One colour function serves both the type text and, at a tenth of its opacity, the chip's
    // ground. The lambda copies it because it can be called after this function has returned.
    const ColorFn hint = hintColor();
    header->addWidget(ocrChip(paragraph.type, sizeLook(11, 400, hint), [hint](const ThemeData& t) { return withAlpha(hint(t), 0.1); },
        QStringLiteral("ocr_detail_paragraph_type")));
    // The stretch takes the spare width and pushes the confidence to the right edge.
    header->addStretch(1);
    header->addWidget(themedLabel(formatConfidencePercent(paragraph.confidence), sizeLook(11, 400, hint),
        QStringLiteral("ocr_detail_paragraph_confidence")));
    card->column()->addLayout(header);
    // Whole here: the card cuts it at three lines.
    card->column()->addWidget(ocrSelectableText(paragraph.text, sizeLook(14, 400, onSurface()), QStringLiteral("ocr_detail_paragraph_text")));
    return card;
}

QWidget* tableRow(const OcrTableRecord& table)
{
    auto* card = new SettingsCard(QStringLiteral("ocr_detail_table"), 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("table_chart"), 18, schemeColorOf(&ColorScheme::primary)));
    header->addWidget(themedLabel(imagePluginText("table_index", {{QStringLiteral("index"), table.index}}), sizeLook(14, 700, onSurface())));
    header->addStretch(1);
    // These sizes are the record's own fields and are not computed from the row list, so they need
    // not agree with the count in the block below.
    header->addWidget(themedLabel(imagePluginText("table_dimensions", {{QStringLiteral("rows"), table.rowCount}, {QStringLiteral("cols"), table.colCount}}),
        sizeLook(12, 400, hintColor()), QStringLiteral("ocr_detail_table_dimensions")));
    card->column()->addLayout(header);
    // Without this check an empty caption would leave its wording standing with nothing in it.
    if (!table.caption.isEmpty()) {
        card->column()->addWidget(themedLabel(imagePluginText("caption_value", {{QStringLiteral("caption"), table.caption}}),
            sizeLook(12, 400, hintColor()), QStringLiteral("ocr_detail_table_caption")));
    }
    // The length of the row list, not the row count field: cell texts are not shown.
    card->column()->addWidget(ocrTintedBlock(themedLabel(imagePluginText("table_content_rows", {{QStringLiteral("count"), table.rows}}),
        sizeLook(12, 400, onSurface()), QStringLiteral("ocr_detail_table_rows"))));
    return card;
}

QWidget* formulaRow(const OcrFormulaRecord& formula)
{
    auto* card = new SettingsCard(QStringLiteral("ocr_detail_formula"), 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("functions"), 18, schemeColorOf(&ColorScheme::primary)));
    header->addWidget(themedLabel(imagePluginText("formula_index", {{QStringLiteral("index"), formula.index}}), sizeLook(14, 700, onSurface())));
    // Only inline formulas are marked; the others have no chip in the header.
    if (formula.isInline) {
        header->addWidget(ocrInlineChip(QStringLiteral("ocr_detail_inline")));
    }
    header->addStretch(1);
    header->addWidget(themedLabel(formatConfidencePercent(formula.confidence), sizeLook(11, 400, hintColor()),
        QStringLiteral("ocr_detail_formula_confidence")));
    card->column()->addLayout(header);
    // The formula is shown as its LaTeX source, in selectable text, and is not typeset.
    auto* latex = ocrSelectableText(formula.latex, ocrMonospaceLook(sizeLook(15, 400, onSurface())), QStringLiteral("ocr_detail_formula_latex"));
    card->column()->addWidget(ocrTintedBlock(latex));
    // The plain reading is optional, so an empty one adds no line under the source.
    if (!formula.text.isEmpty()) {
        card->column()->addWidget(themedLabel(imagePluginText("plain_text_value", {{QStringLiteral("text"), formula.text}}),
            sizeLook(11, 400, hintColor()), QStringLiteral("ocr_detail_formula_text")));
    }
    return card;
}

} // namespace

// The copy text has to be ready for the base constructor, so the list is put into a result record
// of its own and converted from there. It covers the whole list, whether or not its rows have been
// made yet.
ParagraphsDetailPage::ParagraphsDetailPage(QList<OcrParagraphRecord> paragraphs, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_paragraphs_detail_page"), imagePluginText("paragraphs_count", {{QStringLiteral("count"), paragraphs.size()}}),
          ocrCopyText(OcrResultCard::paragraphs, copySourceOf(resultWith(&OcrResultRecord::paragraphs, paragraphs))), parent)
{
    // The body reads the list after the base call has used it, so the list must not be moved in
    // the initializer above. The lambda's copy then serves for as long as rows are made.
    setBody(new LazyRowList(paragraphs.size(), [paragraphs](int i) { return paragraphRow(paragraphs[i]); },
        QStringLiteral("ocr_detail_paragraphs")));
}

// The std::nullopt stands where the other pages pass their copy text.
TablesDetailPage::TablesDetailPage(QList<OcrTableRecord> tables, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_tables_detail_page"), imagePluginText("tables_count", {{QStringLiteral("count"), tables.size()}}), std::nullopt,
          parent)
{
    setBody(new LazyRowList(tables.size(), [tables](int i) { return tableRow(tables[i]); }, QStringLiteral("ocr_detail_tables")));
}

// The result cards open this page only for a list that is not empty; given an empty one, it would
// show a count of 0 and no rows.
FormulasDetailPage::FormulasDetailPage(QList<OcrFormulaRecord> formulas, QWidget* parent)
    : OcrDetailPage(QStringLiteral("ocr_formulas_detail_page"), imagePluginText("formulas_count", {{QStringLiteral("count"), formulas.size()}}),
          ocrCopyText(OcrResultCard::formulas, copySourceOf(resultWith(&OcrResultRecord::formulas, formulas))), parent)
{
    setBody(new LazyRowList(formulas.size(), [formulas](int i) { return formulaRow(formulas[i]); }, QStringLiteral("ocr_detail_formulas")));
}

} // namespace tolvane
