// The review dialog's content: the file selector beside or above the diff panel, the file list and
// the diff panel of the selected entry.

#include "features/run_workspace/file_changes/presentation/file_changes_review_dialog.h"

#include "features/run_workspace/file_changes/presentation/file_change_diff_views.h"
#include "features/run_workspace/file_changes/presentation/file_changes_divider.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"
#include "features/run_workspace/file_changes/presentation/file_review_controls.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/layout/clear_layout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kMinPrimaryWidth = 520;
constexpr double kMinSidePanelWidth = 240;
constexpr double kMaxSidePanelWidth = 320;
constexpr double kSidePanelFactor = 0.26;
constexpr double kSidePanelGap = 1;
constexpr double kStackedSelectorFactor = 0.32;
constexpr int kStackedSelectorMin = 120;
constexpr int kStackedSelectorMax = 220;

} // namespace

// Filters again on each call. Row numbers and selectedIndex_ are positions in this list, not in
// changeset_.changes.
QList<FileChangeItem> FileChangesReviewDialog::filteredChanges() const
{
    return filterFileChanges(changeset_.changes, filterQuery_);
}

// Takes a row of the filtered list and stores it unchecked; renderDiffPanel does the range test.
// The file list is rendered again as well, because each row receives its selected state when it is
// created.
void FileChangesReviewDialog::selectFile(int index)
{
    selectedIndex_ = index;
    renderFileList();
    renderDiffPanel();
}

void FileChangesReviewDialog::setViewMode(FileChangesViewMode mode)
{
    // There is no tab for an empty log, but this method is public, so the mode is refused here
    // too.
    if (mode == FileChangesViewMode::gitLog && changeset_.gitLog.isEmpty())
        return;
    mode_ = mode;
    renderTabs();
    renderContent();
}

void FileChangesReviewDialog::setFilterQuery(const QString& query)
{
    // The query is stored before the field is updated. setText emits textChanged, whose handler
    // finds the text equal to filterQuery_ and stops, so the lists are rendered once and not
    // twice.
    filterQuery_ = query;
    if (filter_ && filter_->lineEdit()->text() != query)
        filter_->lineEdit()->setText(query);
    renderFileList();
    renderDiffPanel();
}

// Puts three pages into one stack: the empty text, the git log, and the split of selector, divider
// and diff panel. renderContent picks the page, so all three exist whatever the mode.
QWidget* FileChangesReviewDialog::buildContent()
{
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("file_review_content"));
    auto* stack = new QStackedLayout(content_);
    contentLayout_ = nullptr;

    auto* empty = themedLabel(tolvane::tr(QStringLiteral("file.review.no_changes"), QStringLiteral("没有文件变更")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("file_review_no_changes"));
    empty->setAlignment(Qt::AlignCenter);
    emptyText_ = empty;
    stack->addWidget(emptyText_);

    gitLogView_ = buildGitLogView(changeset_.gitLog);
    stack->addWidget(gitLogView_);

    splitView_ = new QWidget;
    splitView_->setObjectName(QStringLiteral("file_review_split"));
    splitLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, splitView_);
    splitLayout_->setContentsMargins(0, 0, 0, 0);
    splitLayout_->setSpacing(0);
    selector_ = buildFileSelector();
    splitDivider_ = fileChangesDivider(Qt::Vertical);
    diffPanel_ = new QWidget;
    diffPanel_->setObjectName(QStringLiteral("file_review_diff_panel"));
    diffPanelLayout_ = columnLayout(diffPanel_, {0, 0, 0, 0});
    splitLayout_->addWidget(selector_);
    splitLayout_->addWidget(splitDivider_);
    splitLayout_->addWidget(diffPanel_, 1);
    stack->addWidget(splitView_);

    // Sends the resizes of this widget to eventFilter, which rearranges the split to the new size.
    content_->installEventFilter(this);
    return content_;
}

QWidget* FileChangesReviewDialog::buildFileSelector()
{
    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("file_review_file_selector"));
    auto* column = columnLayout(selector, {8, 8, 8, 8}, 6);
    // With 50 files there is no field and filter_ stays null, which setFilterQuery checks for;
    // with 51 the field is built.
    if (changeset_.changes.size() >= kFilterFromEntries) {
        auto* row = rowLayout(6);
        row->addWidget(glyphLabel(QStringLiteral("search"), 18,
            [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; }));
        filter_ = new ThemedTextField(tolvane::tr(QStringLiteral("file.review.filter_files_hint"), QStringLiteral("筛选文件...")),
            QStringLiteral("file_review_filter"));
        connect(filter_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text != filterQuery_)
                setFilterQuery(text);
        });
        row->addWidget(filter_, 1);
        column->addLayout(row);
    }
    fileList_ = new QWidget;
    fileList_->setObjectName(QStringLiteral("file_review_file_list"));
    fileList_->setAutoFillBackground(false);
    fileListLayout_ = columnLayout(fileList_, {0, 0, 0, 0}, 2);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(fileList_);
    column->addWidget(scroll, 1);
    return selector;
}

// The log is tested first, so it can be read even when the changeset has no files. Both diff modes
// then share the empty text or the split.
void FileChangesReviewDialog::renderContent()
{
    // The cast relies on buildContent having given content_ a QStackedLayout.
    auto* stack = static_cast<QStackedLayout*>(content_->layout());
    if (mode_ == FileChangesViewMode::gitLog) {
        stack->setCurrentWidget(gitLogView_);
        return;
    }
    if (changeset_.changes.isEmpty()) {
        stack->setCurrentWidget(emptyText_);
        return;
    }
    stack->setCurrentWidget(splitView_);
    arrangeContent();
    renderFileList();
    renderDiffPanel();
}

// Beside when the content leaves the primary area its minimum next to the side panel; above
// otherwise, with a height that follows the content's.
void FileChangesReviewDialog::arrangeContent()
{
    if (!splitLayout_)
        return;
    const double width = content_->width();
    const double height = content_->height();
    // At a width of 800 the share is 208, raised to 240, so the split needs 520 + 240 + 1 = 761
    // and fits. At 1000 the share is 260 and the need 781. The breakpoint has to be reached as
    // well.
    const double sideWidth = std::clamp(width * kSidePanelFactor, kMinSidePanelWidth, kMaxSidePanelWidth);
    sidePanel_ = width >= Breakpoints::mediumOrWiderFrom && width >= kMinPrimaryWidth + sideWidth + kSidePanelGap;
    if (sidePanel_) {
        splitLayout_->setDirection(QBoxLayout::LeftToRight);
        // sideWidth above just decides the arrangement; the width the selector gets comes from
        // listSidePanelWidth.
        selector_->setFixedSize(int(AppLayoutConstraints::listSidePanelWidth(width)), QWIDGETSIZE_MAX);
        // setFixedSize has also set the minimum height to QWIDGETSIZE_MAX. Back at 0, the height
        // is free for the layout to choose, here and for the divider.
        selector_->setMinimumHeight(0);
        splitDivider_->setFixedSize(1, QWIDGETSIZE_MAX);
        splitDivider_->setMinimumHeight(0);
    } else {
        splitLayout_->setDirection(QBoxLayout::TopToBottom);
        // A content height of 500 gives 160; 300 gives 96, raised to 120; 800 gives 256, cut to
        // 220.
        const int selectorHeight = std::clamp(int(height * kStackedSelectorFactor), kStackedSelectorMin, kStackedSelectorMax);
        // Lifts the fixed width that the side arrangement may have left, or the selector would
        // stay a narrow column above the diff.
        selector_->setMinimumWidth(0);
        selector_->setMaximumWidth(QWIDGETSIZE_MAX);
        selector_->setFixedHeight(selectorHeight);
        splitDivider_->setMinimumWidth(0);
        splitDivider_->setMaximumWidth(QWIDGETSIZE_MAX);
        splitDivider_->setFixedHeight(1);
    }
}

void FileChangesReviewDialog::renderFileList()
{
    clearLayout(fileListLayout_);
    const QList<FileChangeItem> shown = filteredChanges();
    for (int index = 0; index < shown.size(); ++index) {
        auto* row = new FileReviewRow(shown.at(index), index == selectedIndex_);
        // The index is captured by value and stays right because a change of filter builds the
        // rows anew.
        connect(row, &QAbstractButton::clicked, this, [this, index] { selectFile(index); });
        fileListLayout_->addWidget(row);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    fileListLayout_->addStretch(1);
}

void FileChangesReviewDialog::renderDiffPanel()
{
    clearLayout(diffPanelLayout_);
    const QList<FileChangeItem> shown = filteredChanges();
    // A filter leaves selectedIndex_ as it is, so the index can lie past the end of a shorter
    // list. The panel then stays empty, as it does when nothing matches.
    if (selectedIndex_ < 0 || selectedIndex_ >= shown.size())
        return;
    diffPanelLayout_->addWidget(buildDiffPanel(shown.at(selectedIndex_), mode_));
}

} // namespace tolvane
