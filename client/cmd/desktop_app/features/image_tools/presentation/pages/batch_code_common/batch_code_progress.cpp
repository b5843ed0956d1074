/*
 * Turns a batch run's tally into what the user sees: plain functions split the field's text into
 * lines and word the counts, and the box picks its tint, icons and texts from them. The parts are
 * built once in the constructor and start hidden. After that showRun alone decides what is
 * visible, working from the tally it is handed and keeping only the current tint between calls.
 */
#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/run_input_lock.h"

#include <QPushButton>

namespace tolvane {

QStringList batchCodeLinesOf(const QString& text)
{
    QStringList lines;
    // Trimming also takes off a "\r" left by Windows line ends, so "a\r\n\n b " gives "a" and "b".
    // Order and duplicates are kept.
    for (const QString& piece : text.split(u'\n')) {
        const QString line = piece.trimmed();
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines;
}

QString batchCodeFailedItemText(const QString& line)
{
    // Exactly 20 characters pass whole; 21 become the first 20 plus "...", 23 in all.
    return line.size() > 20 ? line.left(20) + QStringLiteral("...") : line;
}

QString batchCodeFailedItemsText(const QStringList& items)
{
    return t("image_tools.common.failed_items", "失败项: {items}", {{QStringLiteral("items"), shortFailedItems(items)}});
}

QString batchCodeProcessingText(const ToolBatchTally& run)
{
    // The index is the number of lines already processed, so a run of 5 starts at 0/5 and not at
    // 1/5.
    return t("image_tools.common.processing_count", "处理中: {index}/{total}",
             {{QStringLiteral("index"), QString::number(run.processedCount)}, {QStringLiteral("total"), QString::number(run.totalCount)}});
}

QString batchCodeCompletedText(const ToolBatchTally& run)
{
    return t("image_tools.batch_code.completed_count", "完成: 成功 {success}, 失败 {failed}",
             {{QStringLiteral("success"), QString::number(run.successCount)}, {QStringLiteral("failed"), QString::number(run.failedCount)}});
}

BatchCodeProgress::BatchCodeProgress(const QString& keyPrefix, std::function<void()> onCancel, QWidget* parent)
    : TintedBox(
          [this](const ThemeData& theme) {
              // Reads tint_ at each call rather than a colour fixed at construction, so changing
              // tint_ and asking for a repaint is enough to recolour the box.
              const StatusVisualTheme& status = statusVisualOf(theme);
              return tint_ == Tint::info ? status.infoSurface : tint_ == Tint::success ? status.successSurface : status.warningSurface;
          },
          12, parent)
{
    setObjectName(keyPrefix + QStringLiteral("_progress"));
    auto* column = columnLayout(this, {16, 12, 16, 12}, 6);
    auto* row = rowLayout(8);
    spinner_ = new CircularProgress(16, 2, [](const ThemeData& th) { return th.colorScheme.primary; });
    row->addWidget(spinner_);
    mark_ = glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& th) { return statusVisualOf(th).success; });
    row->addWidget(mark_);
    text_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface()), keyPrefix + QStringLiteral("_progress_text"));
    row->addWidget(text_);
    row->addStretch();
    cancel_ = appButton(ButtonVariant::text, t("image_tools.common.cancel", "取消"),
                        keyPrefix + QStringLiteral("_progress_cancel"));
    setButtonGlyph(cancel_, QStringLiteral("close"));
    // The batch's cancel stands among the lines the run holds.
    RunInputLock::leaveFree(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
        if (onCancel) {
            onCancel();
        }
    });
    row->addWidget(cancel_);
    column->addLayout(row);
    failed_ = themedLabel({}, styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return statusVisualOf(th).warningText; }),
                          keyPrefix + QStringLiteral("_failed_items"));
    column->addWidget(failed_);
    hide();
}

void BatchCodeProgress::showRun(const ToolBatchTally* run, bool going)
{
    // A null run must be ruled out before its counts are read. A run that ended with 0 successes
    // and 0 failures, such as one cancelled before its first line, hides the box, while a going
    // run shows even at 0.
    if (!run || (!going && run->successCount == 0 && run->failedCount == 0)) {
        hide();
        return;
    }
    const bool clean = run->failedCount == 0;
    // Going wins over the counts: a run with 2 failures so far stays info and turns to warning
    // only when it ends.
    const Tint tint = going ? Tint::info : clean ? Tint::success : Tint::warning;
    if (tint != tint_) {
        tint_ = tint;
        update();
    }
    spinner_->setVisible(going);
    cancel_->setVisible(going);
    mark_->setVisible(!going);
    if (!going) {
        // Set only at the end, as the mark is hidden while the run goes. The colour function takes
        // `clean` by value because it is used after this call returns.
        setLabelGlyph(mark_, clean ? QStringLiteral("check_circle") : QStringLiteral("warning"),
                      [clean](const ThemeData& th) { return clean ? statusVisualOf(th).success : statusVisualOf(th).warning; });
    }
    text_->setText(going ? batchCodeProcessingText(*run) : batchCodeCompletedText(*run));
    failed_->setVisible(!run->failedItems.isEmpty());
    if (!run->failedItems.isEmpty()) {
        failed_->setText(batchCodeFailedItemsText(run->failedItems));
        // Room for two lines of text and 2 px more: a line spacing of 16 gives 34, so long failed
        // lines cannot stretch the page.
        failed_->setMaximumHeight(failed_->fontMetrics().lineSpacing() * 2 + 2);
    }
    QWidget::show();
}

}  // namespace tolvane
