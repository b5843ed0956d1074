#pragma once

// The large review of a run's staged file changes: the changed files (filterable from 51 on), the
// selected file's difference in the unified or side-by-side view, the sandbox's git log, and a
// reject-all and an approve-all button, each behind a confirmation. It only answers the choice:
// true (approve all), false (reject all) or none (closed with the close button). A tap outside
// does not close it.
//
//   std::optional<bool> choice = co_await FileChangesReviewDialog::show(this, changeset);

#include "features/run_workspace/file_changes/domain/file_change_diff.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QList>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class FileReviewTab;
class FileReviewRow;
class ThemedTextField;

class FileChangesReviewDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 600;
    static constexpr int kNarrowMargin = 8;
    static constexpr int kMargin = 24;
    static constexpr int kMaxWidth = 900;
    static constexpr double kNarrowHeightFactor = 0.94;
    static constexpr double kHeightFactor = 0.85;
    // A filter field heads the file list from this many entries on (counted before filtering).
    static constexpr int kFilterFromEntries = 51;

    FileChangesReviewDialog(QWidget* parent, FileChangeset changeset);

    static QCoro::Task<std::optional<bool>> show(QWidget* parent, FileChangeset changeset);

    int selectedIndex() const { return selectedIndex_; }
    FileChangesViewMode viewMode() const { return mode_; }
    const QString& filterQuery() const { return filterQuery_; }
    QList<FileChangeItem> filteredChanges() const;
    // Whether the file selector stands beside the diff panel (rather than above it).
    bool showsSidePanel() const { return sidePanel_; }

    void selectFile(int index);
    void setViewMode(FileChangesViewMode mode);
    void setFilterQuery(const QString& query);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Chrome: the frame, header, view mode tabs and actions.
    void placeSurface();
    QWidget* buildHeader();
    QWidget* buildTabs();
    QWidget* buildActions();
    void renderTabs();
    void confirmApprove();
    void confirmReject();
    static QCoro::Task<void> runConfirmApprove(QPointer<FileChangesReviewDialog> self);
    static QCoro::Task<void> runConfirmReject(QPointer<FileChangesReviewDialog> self);

    // File list: the responsive content, file selector, file list and diff panel.
    QWidget* buildContent();
    QWidget* buildFileSelector();
    void arrangeContent();
    void renderContent();
    void renderFileList();
    void renderDiffPanel();

    FileChangeset changeset_;
    int selectedIndex_ = 0;
    FileChangesViewMode mode_ = FileChangesViewMode::unified;
    QString filterQuery_;
    bool sidePanel_ = false;
    std::optional<bool> arrangedSide_;

    QWidget* frame_ = nullptr;
    QList<FileReviewTab*> tabs_;
    QWidget* content_ = nullptr;
    QBoxLayout* contentLayout_ = nullptr;
    QWidget* emptyText_ = nullptr;
    QWidget* gitLogView_ = nullptr;
    QWidget* splitView_ = nullptr;
    QBoxLayout* splitLayout_ = nullptr;
    QWidget* selector_ = nullptr;
    QWidget* splitDivider_ = nullptr;
    ThemedTextField* filter_ = nullptr;
    QWidget* fileList_ = nullptr;
    QVBoxLayout* fileListLayout_ = nullptr;
    QWidget* diffPanel_ = nullptr;
    QVBoxLayout* diffPanelLayout_ = nullptr;
};

} // namespace tolvane
