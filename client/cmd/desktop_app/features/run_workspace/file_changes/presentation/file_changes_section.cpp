/*
 * Shows a card that sums up a changeset and carries the user's decision on it to the approval
 * service. The constructor builds the rows, previews and review button once; afterwards
 * setProcessing and paintReviewIcon change just the button. A click goes through review to
 * runReview, which opens the review dialog, waits for the choice, resolves the changeset and
 * reports the outcome in a message. reviewing_ covers that whole path, while processing_ covers
 * the part in which the decision is being resolved.
 */
#include "features/run_workspace/file_changes/presentation/file_changes_section.h"

#include "features/run_workspace/file_changes/domain/file_change_diff.h"
#include "features/run_workspace/file_changes/domain/file_changes_resolution.h"
#include "features/run_workspace/file_changes/presentation/diff_preview.h"
#include "features/run_workspace/file_changes/presentation/file_change_action_style.h"
#include "features/run_workspace/file_changes/presentation/file_change_diff_views.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"
#include "features/run_workspace/file_changes/presentation/file_changes_review_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kChangesHeaderIconSize = 18;
constexpr int kDotSize = 6;
constexpr double kPathSize = 11;
constexpr double kLabelSize = 10;
constexpr int kLabelMaxWidth = 52;
constexpr int kSpinnerSize = 14;
constexpr double kSpinnerStroke = 2;
constexpr int kTurnMs = 1000;

// A function-local static is built on first use, so the logger does not depend on the order in
// which globals are initialised.
const TaggedLogger& fileChangesLog()
{
    static const TaggedLogger logger(QStringLiteral("FileChanges"));
    return logger;
}

// Captures the action by value, so the function can be kept by a widget and asked again with
// another theme.
ColorFn actionColor(FileChangeAction action)
{
    return [action](const ThemeData& t) { return fileChangeActionColor(action, t); };
}

// A dot of 6 by 6 in a colour of the theme.
class ActionDot : public QWidget {
public:
    explicit ActionDot(ColorFn color) : color_(std::move(color)) { setFixedSize(kDotSize, kDotSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is resolved at paint time, so a repaint is enough to pick up a new theme.
        painter.setBrush(color_(themeOf(this)));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    ColorFn color_;
};

QWidget* entryRow(const FileChangeItem& item)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("file_changes_entry"));
    auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
    line->addWidget(new ActionDot(actionColor(item.action)), 0, Qt::AlignVCenter);
    line->addWidget(themedElidedLabel(sectionPathText(item), 1, [](const ThemeData& t) {
        return TextLook{fileChangesMonospaceFont(kPathSize), t.colorScheme.onSurface};
    }, QStringLiteral("file_changes_entry_path")), 1);
    auto* label = themedElidedLabel(fileChangeActionLabel(item.action), 1,
        sizeLook(kLabelSize, QFont::Normal, actionColor(item.action)), QStringLiteral("file_changes_entry_action"));
    // The cap keeps a long label from taking the path's room; the path has the row's stretch, and
    // text wider than 52 is elided.
    label->setMaximumWidth(kLabelMaxWidth);
    line->addWidget(label);
    return row;
}

} // namespace

FileChangesSection::FileChangesSection(FileChangeset changeset, QString projectId, LLMApprovalService& approvals,
    QWidget* parent)
    : QWidget(parent)
    , changeset_(std::move(changeset))
    , projectId_(std::move(projectId))
    , approvals_(approvals)
{
    setObjectName(QStringLiteral("file_changes_section"));
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 8);

    auto* header = new FlowLayout(12, 8);
    auto* summary = new QWidget;
    auto* summaryRow = rowLayout(summary, {0, 0, 0, 0}, 6);
    summaryRow->addWidget(glyphLabel(QStringLiteral("description"), kChangesHeaderIconSize, fileChangesWarning()));
    auto* summaryText = themedElidedLabel(
        tolvane::tr(QStringLiteral("llm.file_changes.summary"), QStringLiteral("AI 修改了 {count} 个文件"), {{QStringLiteral("count"), QString::number(changeset_.changes.size())}}),
        1, styleLook(&TextTheme::labelLarge, fileChangesWarningText(), 1.0, QFont::DemiBold),
        QStringLiteral("file_changes_summary"));
    summaryText->setMaximumWidth(kSummaryMaxWidth);
    summaryRow->addWidget(summaryText);
    header->addWidget(summary);

    review_ = appButton(ButtonVariant::text, QString(), QStringLiteral("file_changes_review"));
    review_->setAutoDefault(false);
    review_->setIconSize(QSize(kSpinnerSize, kSpinnerSize));
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(kTurnMs);
    // A loop count of -1 repeats the turn from 0 to 360 degrees until the animation is stopped. It
    // is not started here: setProcessing tells the gate whether it is wanted.
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { paintReviewIcon(); });
    spinGate_ = new SeenAnimationGate(review_, &spin_);
    spinGate_->setWanted(false);
    watchTheme(review_, this, [this] { paintReviewIcon(); });
    connect(review_, &QPushButton::clicked, this, [this] { review(); });
    header->addWidget(review_);
    // The flow puts its items at the top of their line: the summary takes the button's height
    // so that both stand on one centre line.
    summary->setFixedHeight(review_->sizeHint().height());
    column->addLayout(header);

    // Both operands are brought to qsizetype, the type of size(), before the smaller is taken; an
    // empty changeset gives 0 rows.
    const int listed = int(qMin<qsizetype>(kListedEntries, changeset_.changes.size()));
    for (int index = 0; index < listed; ++index)
        column->addWidget(entryRow(changeset_.changes.at(index)));
    // The label counts just the entries without a row. At exactly kListedEntries there is no
    // label, and one entry more makes it say 1.
    if (changeset_.changes.size() > kListedEntries) {
        column->addWidget(themedLabel(
            tolvane::tr(QStringLiteral("llm.file_changes.more_files"), QStringLiteral("...还有 {count} 个文件"), {{QStringLiteral("count"), QString::number(changeset_.changes.size() - kListedEntries)}}),
            sizeLook(kLabelSize, QFont::Normal, fileChangesNeutral()), QStringLiteral("file_changes_more_files")));
    }
    if (!changeset_.unifiedDiff.isEmpty()) {
        column->addWidget(new CollapsiblePreviewRow(
            tolvane::tr(QStringLiteral("llm.file_changes.diff_preview"), QStringLiteral("差异预览")), fileChangesWarningText(),
            changeset_.unifiedDiff, kDiffPreviewMaxHeight,
            previewStorageKey(QStringLiteral("file-changes-diff-"), changeset_.unifiedDiff)));
    }
    if (!changeset_.gitLog.isEmpty()) {
        column->addWidget(new CollapsiblePreviewRow(
            tolvane::tr(QStringLiteral("llm.file_changes.operation_log"), QStringLiteral("操作记录")), onSurfaceVariant(),
            changeset_.gitLog, kLogPreviewMaxHeight,
            previewStorageKey(QStringLiteral("file-changes-log-"), changeset_.gitLog)));
    }
    // The button was created without text. This call gives it its first label, accessible name and
    // icon, so it has to follow the creation of review_ and spinGate_.
    setProcessing(false);
}

void FileChangesSection::paintEvent(QPaintEvent*)
{
    const StatusVisualTheme& status = statusVisual(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(status.warningBorder, 1));
    painter.setBrush(status.warningSurface);
    // The half pixel inset keeps the 1 px border sharp and within the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void FileChangesSection::setProcessing(bool processing)
{
    // Set before anything else, because paintReviewIcon at the end reads it to choose between the
    // eye glyph and the spinner.
    processing_ = processing;
    review_->setEnabled(!processing);
    const QString label = processing ? tolvane::tr(QStringLiteral("common.processing"), QStringLiteral("处理中..."))
                                     : tolvane::tr(QStringLiteral("llm.file_changes.review"), QStringLiteral("审核变更"));
    review_->setText(label);
    review_->setAccessibleName(label);
    spinGate_->setWanted(processing);
    paintReviewIcon();
}

// Runs on a theme change, on each step of the animation and from setProcessing. The icon is a
// finished pixmap, so it has to be drawn again for each new colour or angle.
void FileChangesSection::paintReviewIcon()
{
    const qreal ratio = review_->devicePixelRatioF();
    if (!processing_) {
        review_->setIconSize(QSize(18, 18));
        review_->setIcon(QIcon(glyphPixmap(QStringLiteral("visibility"), 18, buttonForegroundOf(review_), ratio)));
        return;
    }
    QColor color = themeOf(review_).colorScheme.onSurface;
    color.setAlphaF(0.38);
    // The pixmap is sized in device pixels and then told its ratio, so the drawing below uses
    // logical units. At a ratio of 2 it holds 28 by 28 pixels and is painted as 14 by 14.
    QPixmap frame(QSize(kSpinnerSize, kSpinnerSize) * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kSpinnerStroke, Qt::SolidLine, Qt::RoundCap));
    // Half the stroke, here 1, gives an arc box of 12 by 12 at (1, 1), so the 2 wide pen is not
    // cut off at the edge.
    const double inset = kSpinnerStroke / 2;
    // drawArc counts in sixteenths of a degree and anticlockwise, so the minus sign makes the
    // spinner turn clockwise. At 90 degrees the start is -1440; the span of 4320 is three quarters
    // of a circle.
    painter.drawArc(QRectF(inset, inset, kSpinnerSize - 2 * inset, kSpinnerSize - 2 * inset),
        int(-spin_.currentValue().toDouble() * 16), 270 * 16);
    // Painting ends before the pixmap is copied into the icon.
    painter.end();
    QIcon icon;
    icon.addPixmap(frame, QIcon::Normal);
    // The button is disabled while processing. Without a pixmap for that state Qt would derive a
    // greyed one from the normal frame, which already has its faded colour.
    icon.addPixmap(frame, QIcon::Disabled);
    review_->setIconSize(QSize(kSpinnerSize, kSpinnerSize));
    review_->setIcon(icon);
}

void FileChangesSection::review()
{
    if (reviewing_ || processing_)
        return;
    // Set before the coroutine is launched, so that another click finds it and returns at the test
    // above.
    reviewing_ = true;
    launchGuarded(runReview(QPointer<FileChangesSection>(this)));
}

QCoro::Task<void> FileChangesSection::runReview(QPointer<FileChangesSection> self)
{
    // A copy of its own, because the changeset is still needed after the awaits, when the section
    // may be gone. Reading through self is fine here, as nothing has been awaited yet.
    const FileChangeset changeset = self->changeset_;
    QCoro::Task<std::optional<bool>> asking = FileChangesReviewDialog::show(self, changeset);
    const std::optional<bool> choice = co_await asking;
    // The section can be destroyed while the dialog is open, so self is tested again after each
    // await before it is used.
    if (!self)
        co_return;
    // Closed without a choice: nothing is resolved, and clearing the flag lets the button open the
    // review again.
    if (!choice) {
        self->reviewing_ = false;
        co_return;
    }
    const bool approve = *choice;
    self->setProcessing(true);
    std::exception_ptr failure;
    try {
        QCoro::Task<RunApproval> resolving = resolveFileChangeset(self->approvals_, self->projectId_,
            changeset, approve);
        co_await resolving;
    } catch (...) {
        // The exception is kept rather than handled here, so that the log entry and the message
        // can follow in order, with the test of self between them.
        failure = std::current_exception();
    }
    // Logged before self is tested, so a failure is recorded even when there is no section left to
    // show it.
    if (failure)
        fileChangesLog().w(QStringLiteral("文件变更审批处理失败"), {.error = LogError(failure)});
    if (!self)
        co_return;
    if (failure) {
        ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("llm.feedback.operation_failed"), QStringLiteral("操作失败: {error}"), {{QStringLiteral("error"), publicErrorMessage(failure)}}));
    } else if (approve) {
        ScaffoldMessengerX::showSuccess(self,
            tolvane::tr(QStringLiteral("llm.feedback.file_changes_applied"), QStringLiteral("已应用 {count} 个文件变更"), {{QStringLiteral("count"), QString::number(changeset.totalFiles)}}));
    } else {
        ScaffoldMessengerX::showInfo(self,
            tolvane::tr(QStringLiteral("llm.feedback.file_changes_rejected"), QStringLiteral("已拒绝文件变更，暂存已清理")));
    }
    // Reached after success, rejection and failure alike, so the button is enabled again and a
    // failed decision can be retried.
    self->setProcessing(false);
    self->reviewing_ = false;
}

} // namespace tolvane
