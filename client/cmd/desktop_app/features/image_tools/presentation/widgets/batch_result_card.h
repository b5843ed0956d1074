#pragma once

// The summary after a batch of images has run, on the tool page's result card: "Processing
// complete", "{success}/{total} files succeeded", the totals before and after with the saving as
// "-N%" (cut toward zero; 0 for an empty input), and "Open folder" when an action is given. The
// counts are shown as given.

#include "core/widgets/tool_page/tool_result_card.h"

#include <functional>

namespace tolvane {

struct BatchResult {
    qint64 totalCount = 0;
    qint64 successCount = 0;
    qint64 originalSize = 0;
    qint64 processedSize = 0;
    std::function<void()> onOpenFolder;
};

// The saving in whole percent, cut toward zero; 0 for an empty input.
int batchSavingPercent(qint64 originalSize, qint64 processedSize);
// "1023 B", "1.3 KB" (halves up), "1.00 MB"; the unit by the exact count, nothing above MB.
QString batchSizeText(qint64 bytes);

// The image family's summary card after a batch.
ToolResultCard::Style batchResultStyle();
ToolResultCard* batchResultCard(BatchResult result, QWidget* parent = nullptr);
// What that card shows of `result`, for a card kept from one batch to the next (setContent).
ToolResultContent batchResultContent(BatchResult result);

}  // namespace tolvane
