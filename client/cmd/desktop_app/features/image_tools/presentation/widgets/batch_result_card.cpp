/*
 * Turns the totals of a finished batch into the content of a result card. `batchResultContent`
 * does the main work, using the size and percent helpers for the figures, and `batchResultCard`
 * wraps that content in a new card with the shared style. The result is passed by value, so its
 * folder action can be moved through to the card.
 */
#include "features/image_tools/presentation/widgets/batch_result_card.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

int batchSavingPercent(qint64 originalSize, qint64 processedSize)
{
    // An empty input would otherwise divide by zero.
    if (originalSize == 0) {
        return 0;
    }
    // Cutting avoids overstating the saving: 1000 bytes down to 1 is 99.9 and gives 99, and 100
    // appears only when nothing is left.
    return int(std::trunc(double(originalSize - processedSize) / double(originalSize) * 100.0));
}

QString batchSizeText(qint64 bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    // The unit is picked before rounding, so 1048575 bytes reads "1024.0 KB" and one byte more
    // "1.00 MB".
    if (bytes < 1048576) {
        return formatRatio(bytes, 1024, 1) + QStringLiteral(" KB");
    }
    return formatRatio(bytes, 1048576, 2) + QStringLiteral(" MB");
}

ToolResultCard::Style batchResultStyle()
{
    return {.layout = ToolResultCard::Layout::summary,
            .padding = {24, 24, 24, 24},
            .radius = 16};
}

ToolResultCard* batchResultCard(BatchResult result, QWidget* parent)
{
    return new ToolResultCard(batchResultStyle(), batchResultContent(std::move(result)), QStringLiteral("process"), parent);
}

ToolResultContent batchResultContent(BatchResult result)
{
    ToolResultContent card;
    card.success = true;
    card.message = t("image_tools.layout.process_complete", "Processing complete");
    card.detail = t("image_tools.layout.success_count", "{success}/{total} files succeeded",
                    {{QStringLiteral("success"), QString::number(result.successCount)},
                     {QStringLiteral("total"), QString::number(result.totalCount)}});
    // The whole percent is divided by 100.0 because `formatPercent` expects a fraction: 66 becomes
    // 0.66 and shows as "-66%". An integer division would lose it.
    card.figures = ToolResultFigures{
        .beforeLabel = t("image_tools.common.original_size", "Original size"),
        .before = batchSizeText(result.originalSize),
        .afterLabel = t("image_tools.common.processed_size", "Processed"),
        .after = batchSizeText(result.processedSize),
        .change = QLatin1Char('-') + formatPercent(batchSavingPercent(result.originalSize, result.processedSize) / 100.0),
        .changeKey = QStringLiteral("process_result_saving"),
    };
    // Without an action the card gets no button at all, rather than one that does nothing.
    if (result.onOpenFolder) {
        card.actions.append({.key = QStringLiteral("process_result_open_folder"),
                             .text = t("image_tools.common.open_folder", "Open folder"),
                             .glyph = QStringLiteral("folder_open"),
                             .run = std::move(result.onOpenFolder)});
    }
    return card;
}

}  // namespace tolvane
