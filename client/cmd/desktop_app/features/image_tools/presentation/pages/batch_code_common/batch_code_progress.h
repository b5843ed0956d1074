#pragma once

// What the batch QR and batch barcode pages share about a run: the lines taken from the field,
// the shortened failed lines, the words of its counts, and the progress box (info tint while
// running with a cancel button, then success or warning tint with the counts and the failed lines).

#include "core/tool_run/tool_batch_run.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane {

// The field's lines, trimmed, blank ones dropped.
QStringList batchCodeLinesOf(const QString& text);
// A failed line as listed: its first 20 characters and "..." when longer.
QString batchCodeFailedItemText(const QString& line);
// "失败项: " and the first three items, "..." after them when there are more.
QString batchCodeFailedItemsText(const QStringList& items);
QString batchCodeProcessingText(const ToolBatchTally& run);
QString batchCodeCompletedText(const ToolBatchTally& run);

// The box for a run that is going or has counts; `keyPrefix` names its parts ("<prefix>_progress",
// "_progress_text", "_progress_cancel", "_failed_items").
QWidget* buildBatchCodeProgress(const ToolBatchTally& run, bool going, const QString& keyPrefix,
                                std::function<void()> onCancel, QWidget* themeContext);
class LineListInput;

// Puts that box under `input`, or takes it away when there is no run or the run is over with no
// counts.
void showBatchCodeProgress(LineListInput* input, const ToolBatchTally* run, bool going, const QString& keyPrefix,
                           std::function<void()> onCancel, QWidget* themeContext);

}  // namespace tolvane
