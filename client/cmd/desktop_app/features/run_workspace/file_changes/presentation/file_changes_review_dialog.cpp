/*
 * Builds the dialog's frame, header, tabs and actions around the content, and turns the user's
 * choice into the dialog's result. The constructor first creates the parts, then renders the
 * current mode into them and places the surface. A tab click goes through setViewMode, which
 * renders tabs and content again. Approve and reject each start a coroutine that asks for
 * confirmation and finishes the dialog on a yes, while the close button finishes it without an
 * answer. Size changes lead to placeSurface for the frame and to arrangeContent for the split
 * inside it.
 */
#include "features/run_workspace/file_changes/presentation/file_changes_review_dialog.h"

#include "features/run_workspace/file_changes/presentation/file_change_diff_views.h"
#include "features/run_workspace/file_changes/presentation/file_changes_divider.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"
#include "features/run_workspace/file_changes/presentation/file_review_controls.h"
#include "features/run_workspace/file_changes/presentation/file_changes_box.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/theme/semantic_colors.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kHeaderIconSize = 22;
constexpr double kNoticeIconSize = 16;
constexpr double kNoticeSize = 11;

} // namespace

FileChangesReviewDialog::FileChangesReviewDialog(QWidget* parent, FileChangeset changeset)
    : ResponsiveDialog(parent, ResponsiveDialogSettings{.content = new QWidget,
          .semanticLabel = tolvane::tr(QStringLiteral("file.review.title"), QStringLiteral("AI 文件变更审核")),
          .barrierDismissible = false})
    , changeset_(std::move(changeset))
{
    setObjectName(QStringLiteral("file_review_dialog"));
    surface()->layout()->setContentsMargins(0, 0, 0, 0);
    // The first item of the content box's layout has to be a widget: the whole column is built
    // into it, and placeSurface gives it its size.
    frame_ = contentBox()->layout()->itemAt(0)->widget();
    auto* column = columnLayout(frame_, {0, 0, 0, 0}, 0);
    column->addWidget(buildHeader());
    column->addWidget(fileChangesDivider(Qt::Horizontal));
    column->addWidget(buildTabs());
    column->addWidget(fileChangesDivider(Qt::Horizontal));
    column->addWidget(buildContent(), 1);
    column->addWidget(fileChangesDivider(Qt::Horizontal));
    column->addWidget(buildActions());
    // Rendering comes after all the build calls, because renderTabs walks the tabs that buildTabs
    // collected and renderContent switches the stack that buildContent created.
    renderTabs();
    renderContent();
    placeSurface();
}

QCoro::Task<std::optional<bool>> FileChangesReviewDialog::show(QWidget* parent, FileChangeset changeset)
{
    QPointer<FileChangesReviewDialog> dialog = new FileChangesReviewDialog(parent, std::move(changeset));
    QCoro::Task<std::optional<bool>> answered = showSelfDeletingDialog(dialog);
    co_return co_await answered;
}

// The base class goes first here and in resizeEvent, so that the size rule of this dialog is
// applied after whatever the base does with the event.
void FileChangesReviewDialog::showEvent(QShowEvent* event)
{
    ResponsiveDialog::showEvent(event);
    placeSurface();
}

void FileChangesReviewDialog::resizeEvent(QResizeEvent* event)
{
    ResponsiveDialog::resizeEvent(event);
    placeSurface();
}

// Receives the resizes of content_, on which buildContent installs this filter, and of whatever
// else is being watched. A resize of content_ just rearranges the split. It must not lead to
// placeSurface, which itself sizes the frame around content_ and would be answering its own
// change. The base class's result is returned as it is, so the work done here does not consume the
// event.
bool FileChangesReviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = ResponsiveDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize && watched != content_)
        placeSurface();
    if (watched == content_ && event->type() == QEvent::Resize)
        arrangeContent();
    return handled;
}

// The frame's own size rule: wider and taller than the common dialog, with a small margin when the
// window is narrow.
void FileChangesReviewDialog::placeSurface()
{
    // frame_ is null until the constructor has looked it up, so an event that arrives before that
    // is ignored.
    if (!frame_)
        return;
    const QSize area = size();
    const bool narrow = area.width() < kNarrowBelow;
    const int margin = narrow ? kNarrowMargin : kMargin;
    // A 1000 by 800 dialog gives min(900, 952) = 900 by min(680, 752) = 680, placed at (50, 60).
    // At 500 by 600 the narrow values apply: 484 by min(564, 584) = 564, placed at (8, 18). The
    // lower bound of 0 covers a window smaller than its two margins.
    const int width = qMax(0, qMin(kMaxWidth, area.width() - 2 * margin));
    const int height = qMax(0, qMin(int(area.height() * (narrow ? kNarrowHeightFactor : kHeightFactor)),
        area.height() - 2 * margin));
    contentBox()->setFixedWidth(width);
    frame_->setFixedSize(width, height);
    // The maximum is set before the geometry because Qt limits setGeometry to the maximum in
    // force; in the other order a growing window would leave the surface at its old size.
    surface()->setMaximumSize(width, height);
    surface()->setGeometry(QRect(QPoint((area.width() - width) / 2, (area.height() - height) / 2), QSize(width, height)));
}

QWidget* FileChangesReviewDialog::buildHeader()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {20, 12, 12, 12}, 10);
    row->addWidget(glyphLabel(QStringLiteral("description"), kHeaderIconSize, fileChangesPrimary()));
    row->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("file.review.title"), QStringLiteral("AI 文件变更审核")), 1,
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, QFont::DemiBold), QStringLiteral("file_review_title")), 1,
        Qt::AlignVCenter);
    // Counts the whole changeset, so the number does not follow the file filter.
    QWidget* count = fileChangeChip(tolvane::tr(QStringLiteral("file.review.files"), QStringLiteral("{count} 个文件"), {{QStringLiteral("count"), QString::number(changeset_.changes.size())}}), fileChangesPrimary());
    count->setObjectName(QStringLiteral("file_review_file_count"));
    row->addWidget(count);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")), QStringLiteral("file_review_close"));
    // An empty result differs from the false of a confirmed rejection: the section that opened the
    // dialog then resolves nothing.
    connect(close, &QToolButton::clicked, this, [this] { finishWith(std::nullopt); });
    row->addWidget(close);
    return header;
}

QWidget* FileChangesReviewDialog::buildTabs()
{
    auto* strip = new QWidget;
    auto* row = rowLayout(strip, {16, 8, 16, 8}, 8);
    // Creates one tab and records it in tabs_. The click handler captures the mode by value, since
    // the argument of this call is gone by the time the tab is clicked.
    const auto add = [this, row](FileChangesViewMode mode, const QString& glyph, const QString& text, const QString& key) {
        auto* tab = new FileReviewTab(glyph, text, key);
        connect(tab, &QAbstractButton::clicked, this, [this, mode] { setViewMode(mode); });
        // renderTabs compares this property with mode_, so both sides have to use the same cast to
        // int.
        tab->setProperty("viewMode", int(mode));
        tabs_.append(tab);
        row->addWidget(tab);
    };
    add(FileChangesViewMode::unified, QStringLiteral("difference"), QStringLiteral("Unified diff"),
        QStringLiteral("file_review_tab_unified"));
    add(FileChangesViewMode::sideBySide, QStringLiteral("vertical_split"),
        tolvane::tr(QStringLiteral("file.review.side_by_side"), QStringLiteral("并排对比")),
        QStringLiteral("file_review_tab_side_by_side"));
    // An empty log gets no tab, and setViewMode refuses the mode under the same condition.
    if (!changeset_.gitLog.isEmpty()) {
        add(FileChangesViewMode::gitLog, QStringLiteral("history"),
            tolvane::tr(QStringLiteral("file.review.git_log"), QStringLiteral("Git 历史")), QStringLiteral("file_review_tab_git_log"));
    }
    row->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    scroll->setWidget(strip);
    // The height is read from the strip's size hint, so the tabs must already have been added to
    // its row.
    scroll->setFixedHeight(strip->sizeHint().height());
    return scroll;
}

void FileChangesReviewDialog::renderTabs()
{
    for (FileReviewTab* tab : tabs_)
        tab->setCurrent(tab->property("viewMode").toInt() == int(mode_));
}

QWidget* FileChangesReviewDialog::buildActions()
{
    auto* area = new QWidget;
    auto* outer = columnLayout(area, {20, 12, 20, 12});

    auto* notice = new QWidget;
    auto* noticeRow = rowLayout(notice, {0, 0, 0, 0}, 6);
    const ColorFn secondaryText = semanticColorOf(&SemanticColors::textSecondary);
    noticeRow->addWidget(glyphLabel(QStringLiteral("info_outline"), kNoticeIconSize, secondaryText), 0, Qt::AlignVCenter);
    noticeRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("file.review.sandbox_notice"),
        QStringLiteral("变更仅存在于沙箱中，批准后才会应用到实际文件")), sizeLook(kNoticeSize, QFont::Normal, secondaryText),
        QStringLiteral("file_review_sandbox_notice")), 1, Qt::AlignVCenter);

    auto* buttons = new QWidget;
    auto* buttonRow = rowLayout(buttons, {0, 0, 0, 0}, 8);
    auto* reject = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("file.review.reject"), QStringLiteral("全部拒绝")),
        QStringLiteral("file_review_reject"));
    // In a QDialog an auto-default button can be pressed with Enter. Both decision buttons turn
    // that off, so that a choice takes a deliberate press.
    reject->setAutoDefault(false);
    // The danger colour on an outline: the label, icon and border all in the error colour.
    watchTheme(reject, [reject] {
        // The colour is looked up inside the callback rather than captured, so that each run uses
        // the theme then in force. The one arg call fills both places of %1.
        const QColor error = statusVisualOf(themeOf(reject)).error;
        reject->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; }").arg(error.name()));
    });
    setButtonGlyph(reject, QStringLiteral("close"), fileChangesError());
    auto* approve = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("file.review.approve"), QStringLiteral("全部批准")),
        QStringLiteral("file_review_approve"));
    approve->setAutoDefault(false);
    // Takes the colour from the button itself and ignores the theme argument, so that the check
    // mark matches the button's foreground.
    setButtonGlyph(approve, QStringLiteral("check"), [approve](const ThemeData&) { return buttonForegroundOf(approve); });
    connect(reject, &QPushButton::clicked, this, [this] { confirmReject(); });
    connect(approve, &QPushButton::clicked, this, [this] { confirmApprove(); });
    buttonRow->addWidget(reject);
    buttonRow->addWidget(approve);

    // The notice takes the free width with the buttons at its end; when the row is less than 600
    // wide, the buttons move below the notice.
    outer->addWidget(new CompactStackRow(notice, buttons));
    return area;
}

void FileChangesReviewDialog::confirmApprove()
{
    // A click handler cannot await, so the coroutine is handed to launchGuarded and this method
    // returns without the answer.
    launchGuarded(runConfirmApprove(QPointer<FileChangesReviewDialog>(this)));
}

void FileChangesReviewDialog::confirmReject()
{
    launchGuarded(runConfirmReject(QPointer<FileChangesReviewDialog>(this)));
}

// Static and given a QPointer instead of using `this`, because the dialog can be destroyed while
// the question is open; the pointer then reads as null.
QCoro::Task<void> FileChangesReviewDialog::runConfirmApprove(QPointer<FileChangesReviewDialog> self)
{
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(self,
        tolvane::tr(QStringLiteral("file.review.confirm_approve_title"), QStringLiteral("确认批准")),
        tolvane::tr(QStringLiteral("file.review.confirm_approve_message"),
            QStringLiteral("批准后所有变更将立即应用到工作区文件。\n此操作不可撤销，确定继续吗？")),
        tolvane::tr(QStringLiteral("file.review.confirm_approve_action"), QStringLiteral("确认批准")),
        ConfirmOptions{.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            .confirmKey = QStringLiteral("file_review_confirm_approve"),
            .cancelKey = QStringLiteral("file_review_confirm_cancel")});
    const std::optional<bool> confirmed = co_await asking;
    // The comparison fails both for an empty optional and for a stored false, so a dismissed
    // question leaves the review open. The other two tests skip a dialog that has been destroyed
    // or is no longer visible.
    if (confirmed == true && self && self->isVisible())
        self->finishWith(true);
}

QCoro::Task<void> FileChangesReviewDialog::runConfirmReject(QPointer<FileChangesReviewDialog> self)
{
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(self,
        tolvane::tr(QStringLiteral("file.review.confirm_reject_title"), QStringLiteral("确认拒绝")),
        tolvane::tr(QStringLiteral("file.review.confirm_reject_message"),
            QStringLiteral("拒绝后所有暂存的变更将被丢弃。\n此操作不可撤销，确定继续吗？")),
        DangerOptions{.confirmLabel = tolvane::tr(QStringLiteral("file.review.confirm_reject_action"), QStringLiteral("确认拒绝")),
            .cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            .confirmKey = QStringLiteral("file_review_confirm_reject")});
    const std::optional<bool> confirmed = co_await asking;
    // The same three tests as for approval, but the result is false, which the section reads as
    // reject all. Cancelling the question does not produce a false.
    if (confirmed == true && self && self->isVisible())
        self->finishWith(false);
}

} // namespace tolvane
