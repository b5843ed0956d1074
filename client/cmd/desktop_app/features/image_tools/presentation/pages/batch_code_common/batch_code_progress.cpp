#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"

#include "core/i18n/tr.h"
#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/run_input_lock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

class ProgressBox : public QWidget {
public:
    enum class Tint { info, success, warning };
    explicit ProgressBox(Tint tint) : tint_(tint) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& status = statusVisualOf(themeOf(this));
        const QColor fill = tint_ == Tint::info ? status.infoSurface : tint_ == Tint::success ? status.successSurface : status.warningSurface;
        paintRoundedBox(painter, QRectF(rect()), 12, fill);
    }

private:
    Tint tint_;
};

}  // namespace

QStringList batchCodeLinesOf(const QString& text)
{
    QStringList lines;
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
    return line.size() > 20 ? line.left(20) + QStringLiteral("...") : line;
}

QString batchCodeFailedItemsText(const QStringList& items)
{
    return tolvane::tr(QStringLiteral("image_tools.common.failed_items"), QStringLiteral("失败项: {items}"),
                       {{QStringLiteral("items"), shortFailedItems(items)}});
}

QString batchCodeProcessingText(const ToolBatchTally& run)
{
    return tolvane::tr(QStringLiteral("image_tools.common.processing_count"), QStringLiteral("处理中: {index}/{total}"),
                       {{QStringLiteral("index"), QString::number(run.processedCount)}, {QStringLiteral("total"), QString::number(run.totalCount)}});
}

QString batchCodeCompletedText(const ToolBatchTally& run)
{
    return tolvane::tr(QStringLiteral("image_tools.batch_code.completed_count"), QStringLiteral("完成: 成功 {success}, 失败 {failed}"),
                       {{QStringLiteral("success"), QString::number(run.successCount)}, {QStringLiteral("failed"), QString::number(run.failedCount)}});
}

QWidget* buildBatchCodeProgress(const ToolBatchTally& run, bool going, const QString& keyPrefix,
                                std::function<void()> onCancel, QWidget* themeContext)
{
    auto* box = new ProgressBox(going ? ProgressBox::Tint::info
                                      : run.failedCount == 0 ? ProgressBox::Tint::success : ProgressBox::Tint::warning);
    box->setObjectName(keyPrefix + QStringLiteral("_progress"));
    auto* column = columnLayout(box, {16, 12, 16, 12}, 6);
    auto* row = rowLayout(8);
    if (going) {
        row->addWidget(new CircularProgress(16, 2, themeOf(themeContext).colorScheme.primary));
        row->addWidget(themedLabel(batchCodeProcessingText(run), styleLook(&TextTheme::bodyMedium, onSurface()),
                                   keyPrefix + QStringLiteral("_progress_text")));
        row->addStretch();
        auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("image_tools.common.cancel"), QStringLiteral("取消")),
                                 keyPrefix + QStringLiteral("_progress_cancel"));
        setButtonGlyph(cancel, QStringLiteral("close"));
        // The batch's cancel stands among the lines the run holds.
        RunInputLock::leaveFree(cancel);
        QObject::connect(cancel, &QPushButton::clicked, box, [onCancel = std::move(onCancel)] {
            if (onCancel) {
                onCancel();
            }
        });
        row->addWidget(cancel);
    } else {
        const bool clean = run.failedCount == 0;
        row->addWidget(glyphLabel(clean ? QStringLiteral("check_circle") : QStringLiteral("warning"), 18,
                                  [clean](const ThemeData& th) { return clean ? statusVisualOf(th).success : statusVisualOf(th).warning; }));
        row->addWidget(themedLabel(batchCodeCompletedText(run), styleLook(&TextTheme::bodyMedium, onSurface()),
                                   keyPrefix + QStringLiteral("_progress_text")));
        row->addStretch();
    }
    column->addLayout(row);
    if (!run.failedItems.isEmpty()) {
        auto* failed = themedLabel(batchCodeFailedItemsText(run.failedItems),
                                   styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return statusVisualOf(th).warningText; }),
                                   keyPrefix + QStringLiteral("_failed_items"));
        failed->setWordWrap(true);
        failed->setMaximumHeight(failed->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(failed);
    }
    return box;
}

void showBatchCodeProgress(LineListInput* input, const ToolBatchTally* run, bool going, const QString& keyPrefix,
                           std::function<void()> onCancel, QWidget* themeContext)
{
    if (!run || (!going && run->successCount == 0 && run->failedCount == 0)) {
        input->setProgress(nullptr);
        return;
    }
    input->setProgress(buildBatchCodeProgress(*run, going, keyPrefix, std::move(onCancel), themeContext));
}

}  // namespace tolvane
