/*
 * Builds the text a result card copies and wraps it in an action that a copy button can run later.
 * The action owns its copy of the result and builds the text anew at each run through ocrCopyText,
 * which picks the matching list and joins its items.
 */
#include "features/vision/presentation/ocr_results/ocr_copy_actions.h"

#include "core/clipboard/image_utils.h"
#include "core/i18n/tr.h"

#include <QStringList>

namespace tolvane {

namespace {

// The separator stands only between items, so an empty list gives an empty string. An empty item
// keeps its place: "a", "" and "b" joined by a line feed give "a\n\n\nb" with three line feeds
// less one, that is two in a row.
template <typename Item, typename Text>
QString joined(const QList<Item>& items, Text text, const QString& separator)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const Item& item : items)
        parts.append(text(item));
    return parts.join(separator);
}

} // namespace

QString ocrCopyText(OcrResultCard card, const OcrResult& result)
{
    const QString lineFeed = QStringLiteral("\n");
    switch (card) {
    case OcrResultCard::fullText:
        return result.fullText;
    case OcrResultCard::lines:
        return joined(result.lines, [](const TextLine& line) { return line.text; }, lineFeed);
    case OcrResultCard::paragraphs:
        return joined(
            result.paragraphs, [](const TextParagraph& paragraph) { return paragraph.text; }, QStringLiteral("\n\n"));
    case OcrResultCard::tables:
        // No default text: without a table entry the key itself is copied.
        return joined(
            result.tables,
            [](const OcrTable& table) {
                return tr(QStringLiteral("plugin_manager.image.table_summary_compact"), std::nullopt,
                    {{QStringLiteral("index"), table.tableIndex}, {QStringLiteral("rows"), table.rowCount},
                        {QStringLiteral("cols"), table.colCount}});
            },
            lineFeed);
    case OcrResultCard::formulas:
        return joined(result.formulas, [](const OcrFormula& formula) { return formula.latex; }, lineFeed);
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new card lacks its case.
    return {};
}

// The returned lambda is a plain function, not a coroutine: it reads its captures before it hands
// back the task. The context is held as a bare pointer and must be alive whenever the action runs.
std::function<QCoro::Task<void>()> ocrCopyAction(OcrResultCard card, const QWidget* context, OcrResult result)
{
    return [card, context, result = std::move(result)]() -> QCoro::Task<void> {
        return ImageUtils::copyToClipboard(context, ocrCopyText(card, result));
    };
}

} // namespace tolvane
