#include "features/image_tools/presentation/widgets/batch_result_card.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

int batchSavingPercent(qint64 originalSize, qint64 processedSize)
{
    if (originalSize == 0) {
        return 0;
    }
    return int(std::trunc(double(originalSize - processedSize) / double(originalSize) * 100.0));
}

QString batchSizeText(qint64 bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return formatRatio(bytes, 1024, 1) + QStringLiteral(" KB");
    }
    return formatRatio(bytes, 1048576, 2) + QStringLiteral(" MB");
}

ToolResultCard* batchResultCard(BatchResult result, QWidget* parent)
{
    ToolResultCard::Params card;
    card.arrangement = ToolResultCard::Arrangement::summary;
    card.success = true;
    card.message = tolvane::tr(QStringLiteral("image_tools.layout.process_complete"), QStringLiteral("Processing complete"));
    card.detail = tolvane::tr(QStringLiteral("image_tools.layout.success_count"), QStringLiteral("{success}/{total} files succeeded"),
                              {{QStringLiteral("success"), QString::number(result.successCount)},
                               {QStringLiteral("total"), QString::number(result.totalCount)}});
    card.detailKey = QStringLiteral("process_result_count");
    card.figures = ToolResultCard::Figures{
        .beforeLabel = tolvane::tr(QStringLiteral("image_tools.common.original_size"), QStringLiteral("Original size")),
        .before = batchSizeText(result.originalSize),
        .beforeKey = QStringLiteral("process_result_original"),
        .afterLabel = tolvane::tr(QStringLiteral("image_tools.common.processed_size"), QStringLiteral("Processed")),
        .after = batchSizeText(result.processedSize),
        .afterKey = QStringLiteral("process_result_processed"),
        .change = QStringLiteral("-%1%").arg(batchSavingPercent(result.originalSize, result.processedSize)),
        .changeKey = QStringLiteral("process_result_saving"),
    };
    if (result.onOpenFolder) {
        card.actions.append({QStringLiteral("process_result_open_folder"),
                             tolvane::tr(QStringLiteral("image_tools.common.open_folder"), QStringLiteral("Open folder")),
                             QStringLiteral("folder_open"), std::move(result.onOpenFolder), ButtonVariant::outlined});
    }
    auto* view = new ToolResultCard(std::move(card), parent);
    view->setObjectName(QStringLiteral("process_result_card"));
    return view;
}

}  // namespace tolvane
