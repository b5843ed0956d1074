// The sidebar's dialogs from the keyboard: each one, opened over the sidebar's window as its flow
// opens it, closes on Escape without a yes, and Tab goes round each of its buttons, stopping only
// where a screen reader has a name. "Delete task?" is met through the task menu's own flow, which
// then deletes nothing.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/project_deletion_disposition_dialog.h"
#include "features/sidebar/presentation/project_purge_result_dialog.h"
#include "features/sidebar/presentation/project_rename_dialog.h"
#include "features/sidebar/presentation/sidebar_task_actions.h"
#include "features/sidebar/presentation/thread_lifecycle_dialog.h"
#include "features/sidebar/presentation/thread_purge_dialog.h"
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tolvane::test {
namespace {

// Seven dialogs go through one loop from a table of openers, each opener returning its dialog
// already opened. The first goes through mutateSidebarTask(), whose coroutine waits on the
// dialog's answer; the other six are constructed here and opened by `shown`.
TEST(SidebarDialogKeys, EachDialogClosesOnEscapeAndTabReachesEachButton)
{
    SidebarFixture f(320);
    QWidget* window = f.placed.view()->window();
    // Keyboard focus needs an active window, so the test stops here if the platform does not
    // activate it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const ChatProject project = f.model.projects().value()[0];
    // Kept outside the opener so that the flow can be checked after its dialog is answered. It is
    // optional because nothing fills it until the first case runs.
    std::optional<QCoro::Task<void>> deleting;
    // mutateSidebarTask() hands back a task, not its dialog, so the dialog is looked up by type in
    // the window. findChild() returns the first match, which is the right one only while no other
    // ResponsiveDialog is left there.
    const auto opened = [&]() -> ResponsiveDialog* { return window->findChild<ResponsiveDialog*>(); };
    const auto shown = [](ResponsiveDialog* dialog) {
        dialog->open();
        return dialog;
    };
    // Building the table opens nothing: an opener runs in its own turn of the loop, so that one
    // dialog is up at a time. The lambdas capture locals by reference and must not outlive the
    // test.
    const struct {
        const char* name;
        std::function<ResponsiveDialog*()> open;
    } cases[] = {
        {"delete task", [&] {
             // A QCoro task runs at once up to its first real wait, so the dialog can be looked up
             // as soon as emplace() returns.
             deleting.emplace(mutateSidebarTask(f.placed.view(), f.actions, thread("t2", "p1", "Check the figures"),
                                                llm::THREAD_LIFECYCLE_ACTION_DELETE));
             return opened();
         }},
        {"rename task", [&] { return shown(new ThreadRenameDialog(f.placed.view(), QStringLiteral("Check the figures"))); }},
        {"purge task", [&] {
             return shown(new ThreadPurgeDialog(f.placed.view(), thread("d1", "p1", "Gone", llm::THREAD_LIFECYCLE_STATE_DELETED)));
         }},
        {"task management", [&] {
             auto* lifecycle = new ThreadLifecycleDialog(f.placed.view(), project, f.model, f.actions);
             shown(lifecycle);
             // Tab should go round the loaded dialog, not its loading state. The fake answers
             // listings without a gate here, so the wait is short.
             EXPECT_TRUE(pumpUntil([&] { return !lifecycle->loading(); }));
             return lifecycle;
         }},
        {"rename project", [&] { return shown(new ProjectRenameDialog(f.placed.view(), project, {})); }},
        {"project files on delete", [&] {
             // A copy, so that the changed ownership reaches this dialog alone and not the cases
             // that share `project`.
             ChatProject managed = project;
             managed.workspace.ownership = WorkspaceOwnership::managed;
             return shown(new ProjectDeletionDispositionDialog(f.placed.view(), managed));
         }},
        {"project purge report", [&] {
             // A report that still has something to tell: partly done, a retry needed, and one
             // active run in the way.
             llm::ProjectPurgeReport report;
             report.set_status(llm::PROJECT_PURGE_STATUS_PARTIAL);
             report.set_retry_required(true);
             auto* blocker = report.add_blockers();
             blocker->set_kind(llm::PROJECT_PURGE_BLOCKER_KIND_ACTIVE_RUN);
             blocker->set_count(1);
             return shown(new ProjectPurgeResultDialog(f.placed.view(), report));
         }},
    };
    for (const auto& dialogCase : cases) {
        SCOPED_TRACE(dialogCase.name);
        // Closing may delete the dialog, which turns the QPointer null instead of leaving it
        // dangling.
        QPointer<ResponsiveDialog> dialog = dialogCase.open();
        ASSERT_TRUE(dialog);
        // A dialog gone early also ends the wait; without the null test the lambda would go
        // through a null pointer.
        ASSERT_TRUE(pumpUntil([&] { return !dialog || dialog->isVisible(); }));
        const DialogTabs tabs = walkDialogTabs(dialog);
        EXPECT_EQ(tabs.problems().toStdString(), "");
        const EscapeOutcome escape = pressEscape(dialog);
        EXPECT_TRUE(escape.closed);
        // No answer and an answer of false both pass here; only an explicit true fails.
        EXPECT_NE(escape.answer, std::optional<bool>(true));
        // Deferred deletions are carried out now, so a dialog that closed with deleteLater() is
        // gone before the next case looks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes a dialog that was merely hidden. If it is already gone, data() is null and
        // delete does nothing.
        delete dialog.data();
    }
    // Guards the dereference below: the optional is still empty if the first opener never ran.
    ASSERT_TRUE(deleting);
    // Escape must also let the waiting flow run to its end, not leave it suspended.
    EXPECT_TRUE(deleting->isReady());
    EXPECT_TRUE(f.actions.mutations.empty()) << "Escape on Delete task? deletes nothing";
}

// Return in a rename dialog's name saves what was typed, once, as its button does.
TEST(SidebarDialogKeys, ReturnInARenameDialogsFieldSavesTheName)
{
    SidebarFixture f(320);
    QWidget* window = f.placed.view()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const ChatProject project = f.model.projects().value()[0];
    // Filled by the project dialog's callback alone. The task dialog is given no callback, so its
    // save shows only in answer().
    QStringList renamed;
    const struct {
        const char* name;
        const char* field;
        std::function<ResponsiveDialog*()> open;
    } cases[] = {
        {"rename task", "llm_thread_rename_input",
            [&] { return new ThreadRenameDialog(f.placed.view(), QStringLiteral("Check the figures")); }},
        {"rename project", "project_rename_input",
            [&] {
                return new ProjectRenameDialog(f.placed.view(), project, [&](const QString& name) { renamed << name; });
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ResponsiveDialog> dialog = c.open();
        dialog->open();
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field);
        // The test sets no focus itself: the dialog has to put it in the field unasked.
        ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); })) << "the name has the focus as the dialog opens";
        field->setText(QStringLiteral("Renamed"));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(pumpUntil([&] { return !dialog || !dialog->isVisible(); })) << "Return closed nothing";
        // A dialog already deleted has passed the wait above as closed and has no answer left to
        // read.
        if (dialog) {
            EXPECT_EQ(dialog->answer(), std::optional<bool>(true));
        }
        delete dialog.data();
    }
    // Two dialogs ran but one reports here, so one entry is expected. A Return handled both by the
    // field and by the default button would give two.
    EXPECT_EQ(renamed, QStringList{QStringLiteral("Renamed")}) << "the project is renamed once";
}

}  // namespace
}  // namespace tolvane::test
