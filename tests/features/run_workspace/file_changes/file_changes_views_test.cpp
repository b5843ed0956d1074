// The section in a chat message and the review dialog, offscreen in a themed window: what they
// list, the dialog's filter, tabs and panels, and the whole review against the fake node agent's
// run service; the section and each view of the dialog in English. Screenshots go beside the
// test binaries (or to /tmp).

#include "features/run_workspace/file_changes/presentation/diff_line_list.h"
#include "features/run_workspace/file_changes/presentation/file_change_chip.h"
#include "features/run_workspace/file_changes/presentation/file_changes_review_dialog.h"
#include "features/run_workspace/file_changes/presentation/file_changes_section.h"
#include "features/run_workspace/file_changes/presentation/file_review_controls.h"

#include "tests/features/run_workspace/file_changes/file_changes_fixture.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/input/themed_text_field.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace tolvane {
namespace {

using test::pendingReply;
using test::resolvedReply;
using test::runApproval;

// Builds changesets in code, places the section in a themed window and drives it through its own
// buttons, then reads back labels, feedback events and the requests recorded by the fake run
// service. A test of a full review scripts the replies first, calls openDialog, clicks an answer
// and its confirmation, and pumps the event loop until the section reports. Widgets are looked up
// in the whole window by object name or type, so a test that places another section and searches
// that way deletes the previous one first. Expected texts are Chinese unless a test installs the
// English table itself.
FileChangeItem item(const QString& path, FileChangeAction action, QString oldContent = {}, QString newContent = {})
{
    FileChangeItem change;
    change.path = path;
    change.action = action;
    change.oldContent = std::move(oldContent);
    change.newContent = std::move(newContent);
    return change;
}

// The first seven entries show one kind each in a fixed order that tests address by index, for
// example 0 for the edit, 4 for the binary file and 5 for the new directory. Project, run and
// digest equal those of runApproval("mine", "run-1"), so that approval matches this changeset.
FileChangeset changesetOf(int entries, bool withLog = true)
{
    FileChangeset changeset;
    changeset.projectId = QStringLiteral("project-1");
    changeset.runId = QStringLiteral("run-1");
    changeset.reviewSha256 = QByteArray::fromStdString(test::kReviewDigest);
    const QList<FileChangeItem> kinds = {
        item(QStringLiteral("src/app/main.cpp"), FileChangeAction::write, QStringLiteral("int main() {\n    return 1;\n}"),
            QStringLiteral("int main() {\n    start();\n    return 0;\n}\n")),
        item(QStringLiteral("docs/notes.md"), FileChangeAction::append, {}, QStringLiteral("# Notes\nMore text")),
        item(QStringLiteral("build/old.log"), FileChangeAction::remove, QStringLiteral("line one\nline two")),
        item(QStringLiteral("src/legacy.cpp"), FileChangeAction::move),
        item(QStringLiteral("assets/logo.png"), FileChangeAction::write),
        item(QStringLiteral("src/generated"), FileChangeAction::mkdir),
        item(QStringLiteral("config/app.json"), FileChangeAction::copy, {}, QStringLiteral("{}")),
    };
    // Past the seventh entry the kinds repeat under new paths: index 10 gives 10 % 7 = 3, a move
    // named extra/file_10.txt with the same destination as entry 3.
    for (int index = 0; index < entries; ++index) {
        FileChangeItem change = kinds.at(index % kinds.size());
        if (index >= kinds.size())
            change.path = QStringLiteral("extra/file_%1.txt").arg(index);
        if (change.action == FileChangeAction::move)
            change.destination = QStringLiteral("src/core/legacy.cpp");
        // This tests the path after the renaming above, so index 11, though again the image kind,
        // is called extra/file_11.txt and is not binary. Only entry 4 ever is.
        if (change.path.endsWith(QLatin1String(".png"))) {
            change.isBinary = true;
            change.oldSize = 1280;
            change.newSize = 3 * 1048576;
        }
        changeset.changes.append(change);
    }
    changeset.totalFiles = entries;
    // This diff belongs to the changeset as a whole; the entries carry none of their own, which
    // the dialog test relies on when it expects a generated diff for the first file.
    changeset.unifiedDiff = QStringLiteral("--- a/src/app/main.cpp\n+++ b/src/app/main.cpp\n@@ -1,3 +1,4 @@\n int main() {\n+    start();\n-    return 1;\n+    return 0;\n }");
    // The log has three commits, a blank line that must not be counted, and a last line that
    // starts with a space and so has no id in front of its first space.
    if (withLog)
        changeset.gitLog = QStringLiteral("a1b2c3d Edit main\n9f8e7d6 Add notes\n\n 0c0ffee starts with a space\n");
    return changeset;
}

// Adds a window with a section column, the Chinese texts and a record of feedback events to the
// fake run service of the base class.
class FileChangesViewTest : public test::FileChangesServiceTest {
protected:
    void SetUp() override
    {
        // The base class starts the server and connects the channel, which has to happen before a
        // section uses the approval service.
        FileChangesServiceTest::SetUp();
        // Installed before any widget is built, because the tests compare the exact Chinese
        // labels.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // At this width the dialog shows its side panel; the narrow-window test shrinks the window
        // to get the stacked layout.
        window()->resize(1200, 860);
        container.attachTo(window());
        container.read(appFeedbackProvider);
        // Each event is copied as it is published, so a test can check it even after the
        // provider's state has moved on. A change that leaves no event in the state is not
        // recorded.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event)
                feedback.append({event->severity, event->message});
        });
        column = new QVBoxLayout(placed.view());
        column->setContentsMargins(24, 24, 24, 24);
    }

    // The table is set through a free function and outlives the fixture, so it is taken back here,
    // whether it came from SetUp or from the test, and later tests don't inherit it.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    QWidget* window() const { return placed.view()->window(); }

    // The section becomes a child of the placed view, so it stays until the view goes or a test
    // deletes it; deleting it directly is allowed because Qt then takes it out of its parent and
    // layout.
    FileChangesSection* place(FileChangeset changeset)
    {
        auto* section = new FileChangesSection(std::move(changeset), QStringLiteral("project-1"), approvals);
        column->addWidget(section);
        column->addStretch(1);
        QCoreApplication::processEvents();
        return section;
    }

    // Searches again on each call and gives null once the dialog has been destroyed, so tests can
    // wait for both its appearance and its end with the same function.
    FileChangesReviewDialog* dialog() const
    {
        return window()->findChild<FileChangesReviewDialog*>(QStringLiteral("file_review_dialog"));
    }

    template <class W = QWidget>
    QList<W*> shown(const QString& key) const
    {
        // Widgets put into a shown layout show on the next turn of the event loop.
        QCoreApplication::processEvents();
        QList<W*> visible;
        // findChildren also returns hidden widgets, such as rows or panels not in view at the
        // moment, so each one is checked. isVisibleTo asks about visibility relative to the window
        // and so does not depend on the window itself being on screen.
        for (W* widget : window()->findChildren<W*>(key)) {
            if (widget->isVisibleTo(window()))
                visible.append(widget);
        }
        return visible;
    }

    // The texts keep the order in which findChildren visits the widgets, so callers compare whole
    // lists, order included.
    QStringList shownTexts(const QString& key) const
    {
        QStringList texts;
        for (ElidedLabel* label : shown<ElidedLabel>(key))
            texts.append(label->text());
        return texts;
    }

    // Opens the dialog through the section's button instead of constructing it, so the section is
    // waiting for the answer and acts on it.
    FileChangesReviewDialog* openDialog(FileChangeset changeset)
    {
        auto* section = place(std::move(changeset));
        section->reviewButton()->click();
        // This has to be EXPECT_TRUE: the ASSERT macros return without a value and can't be used
        // in a function that returns one.
        EXPECT_TRUE(test::pumpUntil([&] { return dialog() && dialog()->isVisible(); }));
        return dialog();
    }

    void clickKey(const QString& key)
    {
        QPushButton* button = nullptr;
        // The lambda looks the button up again on every poll, since a confirmation button need not
        // exist until the answer before it was clicked. When the wait succeeds, button holds the
        // visible one.
        EXPECT_TRUE(test::pumpUntil([&] { return (button = window()->findChild<QPushButton*>(key)) && button->isVisible(); }))
            << key.toStdString();
        ASSERT_TRUE(button);
        button->click();
    }

    // Saves a picture for people to look at; the test only checks that a frame was rendered and
    // written, not what it shows.
    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        ASSERT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        // With TOLVANE_TEST_BIN_DIR set to /build/bin, the name "section" is written to
        // /build/file_changes_section.png, one level above the binaries.
        const QString path = dir.isEmpty() ? QStringLiteral("/tmp/file_changes_%1.png").arg(name)
                                           : QDir(dir).absoluteFilePath(QStringLiteral("../file_changes_%1.png").arg(name));
        EXPECT_TRUE(frame.save(path));
    }

    // Members are destroyed in reverse order, so placed goes before the container attached to its
    // window, and both go before the base class's service that the sections were given. Keep
    // placed declared after the container.
    ProviderContainer container;
    Subscription feedbackWatch;
    QList<std::pair<AppFeedbackSeverity, QString>> feedback;
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    QVBoxLayout* column = nullptr;
};

TEST_F(FileChangesViewTest, SectionListsTheFirstFiveEntriesAndCountsTheRest)
{
    struct Case {
        int entries;
        int rows;
        std::optional<QString> more;
    };
    // Five entries fit without a remainder line; the sixth is the first to be left out and
    // counted.
    for (const Case& c : {Case{5, 5, std::nullopt}, Case{6, 5, QStringLiteral("...还有 1 个文件")}}) {
        auto* section = place(changesetOf(c.entries));
        EXPECT_EQ(section->findChildren<QWidget*>(QStringLiteral("file_changes_entry")).size(), c.rows);
        auto* more = section->findChild<QLabel*>(QStringLiteral("file_changes_more_files"));
        // Comparing optionals makes a missing label part of the check: with five entries the label
        // must not exist at all, not merely be empty.
        EXPECT_EQ(more ? std::optional<QString>(more->text()) : std::nullopt, c.more) << c.entries;
        QStringList paths;
        for (auto* label : section->findChildren<ElidedLabel*>(QStringLiteral("file_changes_entry_path")))
            paths.append(label->text());
        // The move is the fourth entry and so among the listed ones in both cases; its row joins
        // source and destination.
        EXPECT_TRUE(paths.contains(QStringLiteral("src/legacy.cpp → src/core/legacy.cpp")));
        EXPECT_EQ(section->reviewButton()->text(), QStringLiteral("审核变更"));
        delete section;
    }
}

TEST_F(FileChangesViewTest, SectionScreenshotWithTheDiffPreviewExpanded)
{
    auto* section = place(changesetOf(7));
    // The object name is shared by the preview toggles, so the label picks out the ones that open
    // a diff.
    for (auto* toggle : section->findChildren<QToolButton*>(QStringLiteral("file_changes_preview_toggle"))) {
        if (toggle->text() == QStringLiteral("差异预览"))
            toggle->click();
    }
    EXPECT_TRUE(section->findChild<QWidget*>(QStringLiteral("file_changes_preview")));
    shoot(QStringLiteral("section"));
    // Rebuilt for the same changeset (as a scrolled chat list does), the preview is still open.
    delete section;
    // This is a new widget with an equal changeset, so the open state must be kept somewhere
    // outside the section that was just deleted.
    section = place(changesetOf(7));
    EXPECT_TRUE(section->findChild<QWidget*>(QStringLiteral("file_changes_preview")));
}

TEST_F(FileChangesViewTest, ClosingTheDialogLeavesTheSectionIdleAndCallsNothing)
{
    auto* review = openDialog(changesetOf(3));
    EXPECT_EQ(review->selectedIndex(), 0);
    EXPECT_EQ(review->viewMode(), FileChangesViewMode::unified);
    window()->findChild<QToolButton*>(QStringLiteral("file_review_close"))->click();
    // dialog() finds hidden dialogs too, so this waits until the dialog is destroyed and not just
    // closed on screen.
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog(); }));
    auto* section = window()->findChild<FileChangesSection*>();
    EXPECT_FALSE(section->isProcessing());
    EXPECT_TRUE(section->reviewButton()->isEnabled());
    // Closing is neither an approval nor a rejection, so no request may reach the run service and
    // the user is told nothing.
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
    EXPECT_TRUE(feedback.isEmpty());
}

TEST_F(FileChangesViewTest, ConfirmedApproveAndRejectResolveTheRunsApprovalAndSaySo)
{
    struct Case {
        QString button;
        QString confirm;
        llm::RunApprovalDecision decision;
        AppFeedbackSeverity severity;
        QString message;
    };
    // The 3 in the approval message is the size of the changeset opened below; the rejection
    // message has no count and is only an info.
    const Case cases[] = {
        {QStringLiteral("file_review_approve"), QStringLiteral("file_review_confirm_approve"),
            llm::RUN_APPROVAL_DECISION_APPROVE, AppFeedbackSeverity::success, QStringLiteral("已应用 3 个文件变更")},
        {QStringLiteral("file_review_reject"), QStringLiteral("file_review_confirm_reject"),
            llm::RUN_APPROVAL_DECISION_REJECT, AppFeedbackSeverity::info, QStringLiteral("已拒绝文件变更，暂存已清理")},
    };
    for (const Case& c : cases) {
        // Emptied first, or the wait below would end at once on the event of the previous round.
        feedback.clear();
        // The approval of run-9 is listed first, so taking the project's first pending approval
        // would resolve the wrong one.
        runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(
            pendingReply({runApproval("other", "run-9"), runApproval("mine", "run-1")})));
        runs.resolveApproval.push(test::UnaryReply<llm::ResolveRunApprovalResponse>::success(
            resolvedReply(runApproval("mine", "run-1"))));
        openDialog(changesetOf(3));
        clickKey(c.button);
        if (c.decision == llm::RUN_APPROVAL_DECISION_APPROVE)
            shoot(QStringLiteral("confirm_approve"));
        clickKey(c.confirm);
        ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
        auto* section = window()->findChild<FileChangesSection*>();
        EXPECT_EQ(feedback.back().first, c.severity);
        EXPECT_EQ(feedback.back().second, c.message);
        // There is no more pumping between the feedback and this check: by the time the outcome is
        // announced the section must already be idle.
        EXPECT_FALSE(section->isProcessing());
        EXPECT_EQ(section->reviewButton()->text(), QStringLiteral("审核变更"));
        const auto sent = runs.resolveApprovalRequests().back();
        EXPECT_EQ(sent.approval_id(), "mine");
        EXPECT_EQ(sent.decision(), c.decision);
        // The next round looks for the section by type across the window and would otherwise find
        // this one.
        delete section;
    }
}

TEST_F(FileChangesViewTest, WithoutThePendingApprovalTheSectionReportsTheFailureAndReturnsToIdle)
{
    // The project waits on file changes, but of another run.
    runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(
        pendingReply({runApproval("other", "run-9")})));
    // No resolve reply is scripted, since the resolution has to stop after the listing.
    openDialog(changesetOf(2));
    clickKey(QStringLiteral("file_review_approve"));
    clickKey(QStringLiteral("file_review_confirm_approve"));
    auto* section = window()->findChild<FileChangesSection*>();
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_EQ(feedback.back().first, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback.back().second.startsWith(QStringLiteral("操作失败: ")));
    // The exception's text is internal English wording, so the message shown after the prefix must
    // be something else.
    EXPECT_FALSE(feedback.back().second.contains(QStringLiteral("pending Run approval not found")));
    EXPECT_FALSE(section->isProcessing());
    EXPECT_EQ(section->reviewButton()->text(), QStringLiteral("审核变更"));
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
}

TEST_F(FileChangesViewTest, WhileTheResolutionRunsTheButtonIsBusyAndDisabled)
{
    // The gate holds the listing reply back, which keeps the section in its processing state for
    // as long as the checks need; an ungated reply could finish the review before they run.
    auto gate = std::make_shared<test::ReplyGate>();
    runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(
        pendingReply({runApproval("mine", "run-1")}), gate));
    runs.resolveApproval.push(test::UnaryReply<llm::ResolveRunApprovalResponse>::success(
        resolvedReply(runApproval("mine", "run-1"))));
    openDialog(changesetOf(2));
    clickKey(QStringLiteral("file_review_approve"));
    clickKey(QStringLiteral("file_review_confirm_approve"));
    auto* section = window()->findChild<FileChangesSection*>();
    ASSERT_TRUE(test::pumpUntil([&] { return section->isProcessing(); }));
    EXPECT_EQ(section->reviewButton()->text(), QStringLiteral("处理中..."));
    EXPECT_FALSE(section->reviewButton()->isEnabled());
    shoot(QStringLiteral("section_processing"));
    section->review();   // dropped
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return !section->isProcessing(); }));
    // Had the second review() been taken, a dialog would be open now. The single request below
    // shows that it did not start another resolution either.
    EXPECT_FALSE(dialog());
    EXPECT_EQ(runs.resolveApprovalRequests().size(), 1u);
}

TEST_F(FileChangesViewTest, TheFilterAppearsFrom51EntriesAndMatchesAnywhereInThePathIgnoringCase)
{
    // Fifty and fifty-one are the two sides of the limit: the filter field is missing for the
    // first and present for the second.
    auto* fifty = openDialog(changesetOf(50));
    EXPECT_TRUE(shown(QStringLiteral("file_review_filter")).isEmpty());
    // Ends the dialog without an answer, so the section goes back to idle and no reply has to be
    // scripted.
    fifty->finishWith(std::nullopt);
    ASSERT_TRUE(test::pumpUntil([&] { return !dialog(); }));
    // Removed so that openDialog's new section is the only one in the window.
    delete window()->findChild<FileChangesSection*>();

    auto* review = openDialog(changesetOf(51));
    auto* filter = window()->findChild<QLineEdit*>(QStringLiteral("file_review_filter"));
    ASSERT_TRUE(filter);
    review->selectFile(2);
    // The upper-case text matches the middle of src/app/main.cpp and no other of the 51 paths, so
    // exactly one row is left.
    filter->setText(QStringLiteral("APP/MAIN"));
    EXPECT_EQ(review->filteredChanges().size(), 1);
    EXPECT_EQ(shown<FileReviewRow>(QStringLiteral("file_review_file_row")).size(), 1);
    // The third file stays selected: there is no third row, so the panel stays empty until a tap.
    EXPECT_EQ(review->selectedIndex(), 2);
    EXPECT_TRUE(window()->findChild<QWidget*>(QStringLiteral("file_review_diff_panel"))->findChildren<DiffLineList*>().isEmpty());
    // The click selects by position in the filtered list, where the only row is at 0, and that
    // fills the panel again.
    shown<FileReviewRow>(QStringLiteral("file_review_file_row")).front()->click();
    EXPECT_EQ(review->selectedIndex(), 0);
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("file_review_diff_panel"))->findChildren<DiffLineList*>().isEmpty());

    filter->setText(QStringLiteral("no such file"));
    EXPECT_TRUE(shown<FileReviewRow>(QStringLiteral("file_review_file_row")).isEmpty());
    // Whether the field is shown depends on the size of the changeset, not on the matches; if it
    // vanished with the last row the user could not undo the filter.
    EXPECT_EQ(shown(QStringLiteral("file_review_filter")).size(), 1);
    shoot(QStringLiteral("dialog_filter_empty"));
}

TEST_F(FileChangesViewTest, TabsPanelsAndScreenshotsOfTheDialog)
{
    auto* review = openDialog(changesetOf(7));
    EXPECT_TRUE(review->showsSidePanel());
    EXPECT_TRUE(window()->findChild<FileReviewTab*>(QStringLiteral("file_review_tab_git_log")));
    // The edit without a diff of its own: the whole new text as added under the fixed headers.
    auto* lines = window()->findChild<QWidget*>(QStringLiteral("file_review_diff_panel"))->findChild<DiffLineList*>();
    ASSERT_TRUE(lines);
    // The hunk header two rows down tells the sources apart: the changeset's own diff would have
    // "@@ -1,3 +1,4 @@" there.
    EXPECT_EQ(lines->rowText(0), QStringLiteral("--- a/src/app/main.cpp"));
    EXPECT_EQ(lines->rowText(2), QStringLiteral("@@ -0,0 +1 @@"));
    shoot(QStringLiteral("dialog_unified"));

    review->setViewMode(FileChangesViewMode::sideBySide);
    EXPECT_TRUE(window()->findChild<FileReviewTab*>(QStringLiteral("file_review_tab_side_by_side"))->isCurrent());
    auto* original = window()->findChild<QWidget*>(QStringLiteral("file_review_original_column"));
    auto* modified = window()->findChild<QWidget*>(QStringLiteral("file_review_modified_column"));
    ASSERT_TRUE(original && modified);
    // The new text has four lines plus an empty one after its final break, so five; the old text
    // has three, and its column is filled up to five so that the rows stay side by side.
    EXPECT_EQ(original->findChild<DiffLineList*>()->rowCount(), 5);   // the longer text, ending in a break
    EXPECT_EQ(modified->findChild<DiffLineList*>()->rowCount(), 5);
    shoot(QStringLiteral("dialog_side_by_side"));

    // The binary entry shows its placeholder in both diff modes; the directory its text.
    for (auto mode : {FileChangesViewMode::sideBySide, FileChangesViewMode::unified}) {
        // The second round begins on the directory entry left by the first, so the placeholder
        // must also come back after a change of mode.
        review->setViewMode(mode);
        review->selectFile(4);
        EXPECT_EQ(shown(QStringLiteral("file_review_binary_placeholder")).size(), 1);
        // 1280 bytes are 1.25 KB, shown as 1.3, and 3 * 1048576 bytes are exactly 3.0 MB.
        EXPECT_EQ(shownTexts(QStringLiteral("file_review_binary_sizes")), QStringList{QStringLiteral("1.3 KB → 3.0 MB")});
        review->selectFile(5);
        EXPECT_EQ(shownTexts(QStringLiteral("file_review_mkdir_text")), QStringList{QStringLiteral("创建目录: src/generated")});
    }
    review->selectFile(4);
    shoot(QStringLiteral("dialog_binary"));

    review->setViewMode(FileChangesViewMode::gitLog);
    // Three commits are counted although the log has a blank line and ends in a break.
    EXPECT_EQ(shownTexts(QStringLiteral("file_review_git_log_title")),
        QStringList{QStringLiteral("沙箱 Git 操作历史（3 次提交）")});
    QStringList ids;
    for (auto* chip : shown<FileChangeChip>(QStringLiteral("file_review_commit_id")))
        ids.append(chip->text());
    // A commit line is divided at its first space into id and subject. The last line has that
    // space at position 0, so it stays whole as the id, leading space included.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("a1b2c3d"), QStringLiteral("9f8e7d6"), QStringLiteral(" 0c0ffee starts with a space")}));
    // Only two subjects for three commits: the undivided line shows none.
    EXPECT_EQ(shownTexts(QStringLiteral("file_review_commit_subject")),
        (QStringList{QStringLiteral("Edit main"), QStringLiteral("Add notes")}));
    shoot(QStringLiteral("dialog_git_log"));
}

// In English the section, its preview and every view of the dialog (each diff mode, a binary
// entry, a new directory, the Git log) read in English; paths, diffs and commits are the run's.
TEST_F(FileChangesViewTest, InEnglishTheSectionAndEachViewOfTheDialogShowNoChineseText)
{
    // Replaces the Chinese table from SetUp before any widget exists, so that every text is built
    // in English.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    auto* section = place(changesetOf(7));
    // Opens all previews, whatever their label, so that their contents are searched for Chinese
    // text too.
    for (auto* toggle : section->findChildren<QToolButton*>(QStringLiteral("file_changes_preview_toggle")))
        toggle->click();
    QCoreApplication::processEvents();
    QStringList chinese = test::chineseTextsShown(section);
    EXPECT_TRUE(chinese.isEmpty()) << "section:\n" << chinese.join(QLatin1Char('\n')).toStdString();
    shoot(QStringLiteral("section_en"));

    // Clicks the section already placed; openDialog would add a second one.
    section->reviewButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return dialog() && dialog()->isVisible(); }));
    FileChangesReviewDialog* review = dialog();
    const struct {
        const char* name;
        FileChangesViewMode mode;
        int file;
    } views[] = {
        {"unified", FileChangesViewMode::unified, 0}, {"side_by_side", FileChangesViewMode::sideBySide, 0},
        {"binary", FileChangesViewMode::unified, 4}, {"directory", FileChangesViewMode::unified, 5},
        {"git_log", FileChangesViewMode::gitLog, 0},
    };
    // Every view has to be made current in turn, because the search covers the texts shown at that
    // moment.
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        review->setViewMode(view.mode);
        review->selectFile(view.file);
        QCoreApplication::processEvents();
        chinese = test::chineseTextsShown(review);
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
    }
    // The Git log is the last row of the table, so it is still the current view here.
    shoot(QStringLiteral("dialog_git_log_en"));
}

TEST_F(FileChangesViewTest, WithoutGitLogOnlyTheDiffTabsAndANarrowWindowStacksTheSelector)
{
    // Resized before the dialog opens, so that it is laid out for the narrow window from the
    // start.
    window()->resize(560, 760);
    auto* review = openDialog(changesetOf(3, false));
    EXPECT_FALSE(window()->findChild<FileReviewTab*>(QStringLiteral("file_review_tab_git_log")));
    // Counted by type, so a third tab under any other name would fail as well.
    EXPECT_EQ(window()->findChildren<FileReviewTab*>().size(), 2);
    EXPECT_FALSE(review->showsSidePanel());
    shoot(QStringLiteral("dialog_narrow"));
}

TEST_F(FileChangesViewTest, ALongDiffIsCutWithItsBanner)
{
    FileChangeset changeset = changesetOf(1);
    // The header and its break are 12 characters, so the diff is 12 over the limit. It is set on
    // the entry itself, which is then shown in place of a generated diff.
    changeset.changes[0].unifiedDiff = QStringLiteral("@@ -1 +1 @@\n") + QString(kUnifiedDiffCharLimit, QLatin1Char('+'));
    openDialog(changeset);
    EXPECT_EQ(shown(QStringLiteral("file_review_truncation_banner")).size(), 1);
    auto* lines = window()->findChild<QWidget*>(QStringLiteral("file_review_diff_panel"))->findChild<DiffLineList*>();
    ASSERT_TRUE(lines);
    // The two rows plus the break between them make up the text that was kept: 11 + 1 + (limit -
    // 12) is exactly the limit, so the cut falls inside the second line and the header stays
    // whole.
    EXPECT_EQ(lines->rowText(0).size() + 1 + lines->rowText(1).size(), kUnifiedDiffCharLimit);
    shoot(QStringLiteral("dialog_truncated"));
}

} // namespace
} // namespace tolvane
