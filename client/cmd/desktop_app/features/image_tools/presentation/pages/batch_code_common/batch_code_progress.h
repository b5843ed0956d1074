#pragma once

// What the batch QR and batch barcode pages share about a run: the lines taken from the field,
// the shortened failed lines, the words of its counts, and the progress box (info tint while
// running with a cancel button, then success or warning tint with the counts and the failed lines).

#include "core/tool_run/tool_batch_run.h"
#include "core/widgets/cards/tinted_box.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace tolvane {

// The field's lines, trimmed, blank ones dropped.
QStringList batchCodeLinesOf(const QString& text);
// A failed line as listed: its first 20 characters and "..." when longer.
QString batchCodeFailedItemText(const QString& line);
// "失败项: " and the first three items, "..." after them when there are more.
QString batchCodeFailedItemsText(const QStringList& items);
QString batchCodeProcessingText(const ToolBatchTally& run);
QString batchCodeCompletedText(const ToolBatchTally& run);

// The box for a run that is going or has counts, built once and set in place: the info tint with
// a spinner, the count so far and a cancel button while the run goes, then the success or warning
// tint with the counts; the failed lines under them. Hidden while there is no run, or the run is
// over with no counts. `keyPrefix` names its parts ("<prefix>_progress", "_progress_text",
// "_progress_cancel", "_failed_items").
//
//   progress_ = new BatchCodeProgress(QStringLiteral("batch_qrcode"), [this] { cancelBatch(); });
//   input_->setProgress(progress_);
//   progress_->showRun(run(), isGenerating());   // at each change
class BatchCodeProgress : public TintedBox {
    Q_OBJECT
public:
    BatchCodeProgress(const QString& keyPrefix, std::function<void()> onCancel, QWidget* parent = nullptr);

    void showRun(const ToolBatchTally* run, bool going);

private:
    enum class Tint { info, success, warning };

    Tint tint_ = Tint::info;
    QWidget* spinner_;
    QLabel* mark_;
    QLabel* text_;
    QPushButton* cancel_;
    QLabel* failed_;
};

}  // namespace tolvane
