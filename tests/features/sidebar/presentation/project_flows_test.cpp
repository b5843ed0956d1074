// The project menu's flows: the three-dialog delete (exact typed name, workspace files, the
// purge report whose retry repeats the request id), rename, which sends nothing for blanks, and
// the local naming when its sidebar goes while it waits.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/project_deletion_disposition_dialog.h"
#include "features/sidebar/presentation/project_purge_result_dialog.h"
#include "features/sidebar/presentation/project_rename_dialog.h"
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/widgets/dialogs/named_danger_dialog.h"
#include "core/async/guarded_launch.h"
#include "features/sidebar/presentation/project_menu_flows.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// These tests drive the sidebar's dialogs as a user would: a menu action or key starts a flow, the
// visible dialog is looked up under the fixture's window, and its fields and buttons are operated.
// The outcome is then read from the lists of calls that the fake actions keep. The flows go on
// through the event loop, so a test pumps events before it looks for the next dialog or for a
// call. The local naming test builds its own view, model and actions instead, because it has to
// destroy them midway.
template <typename D>
D* shown(SidebarFixture& f)
{
    // The search also returns hidden dialogs that are still children of the window, so visibility
    // decides which one counts as showing.
    for (D* dialog : f.placed.view()->window()->findChildren<D*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The result of the pumping is dropped on purpose: looking once more gives null if no dialog came,
// and callers assert on that before they use the pointer.
template <typename D>
D* waitFor(SidebarFixture& f)
{
    pumpUntil([&] { return shown<D>(f) != nullptr; });
    return shown<D>(f);
}

// One failed resource and one blocker give the report a line of each sort. The retry flag is the
// only thing callers vary, and it decides whether the report dialog has a retry button.
llm::ProjectPurgeReport partialReport(bool retryRequired)
{
    llm::ProjectPurgeReport report;
    report.set_status(llm::PROJECT_PURGE_STATUS_PARTIAL);
    report.set_retry_required(retryRequired);
    auto* resource = report.add_resources();
    resource->set_kind(llm::PROJECT_PURGE_RESOURCE_KIND_RUN_SANDBOXES);
    resource->set_outcome(llm::PROJECT_PURGE_RESOURCE_OUTCOME_FAILED_RETRYABLE);
    auto* blocker = report.add_blockers();
    blocker->set_kind(llm::PROJECT_PURGE_BLOCKER_KIND_ACTIVE_RUN);
    blocker->set_count(2);
    return report;
}

// Returns a copy of the second project, "Beta" with id p2, so a test can change its fields without
// touching the model. It is not the current project, which the rename test relies on.
ChatProject beta(SidebarFixture& f)
{
    return f.model.projects().value()[1];
}

// Through the typed-name confirmation and the files choice ("keep"); answers the report dialog if one shows.
void confirmDeletion(SidebarFixture& f, const ChatProject& project)
{
    f.list->handleAction(QStringLiteral("delete"), project);
    NamedDangerDialog* named = waitFor<NamedDangerDialog>(f);
    // A failed assertion leaves only this helper, not the test that called it; the caller then
    // goes on to its own wait for the report dialog.
    ASSERT_NE(named, nullptr);
    QTest::keyClicks(named->input(), project.title);
    named->confirmButton()->click();
    ProjectDeletionDispositionDialog* files = waitFor<ProjectDeletionDispositionDialog>(f);
    ASSERT_NE(files, nullptr);
    files->executeButton()->click();
}

// The comparison neither trims nor ignores case: a trailing space, a lower-case first letter and a
// missing last letter each keep the button locked.
TEST(ProjectDelete, ConfirmUnlocksOnlyForTheExactName)
{
    SidebarFixture f(320);
    f.list->handleAction(QStringLiteral("delete"), beta(f));
    NamedDangerDialog* named = waitFor<NamedDangerDialog>(f);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->input()->objectName(), MCPDebugKeys::llmProjectDeleteNameInput(QStringLiteral("p2")));
    for (const auto& [typed, enabled] : {std::pair{"Beta ", false}, std::pair{"beta", false}, std::pair{"Bet", false},
             std::pair{"Beta", true}}) {
        // Key clicks add to what the field holds, so it has to be emptied before each attempt.
        named->input()->clear();
        QTest::keyClicks(named->input(), QString::fromLatin1(typed));
        EXPECT_EQ(named->confirmButton()->isEnabled(), enabled) << typed;
    }
    // The field still holds the matching "Beta" at this point, so it is the negative answer alone
    // that stops the flow.
    named->finishWith(false);
    QApplication::processEvents();
    EXPECT_EQ(shown<ProjectDeletionDispositionDialog>(f), nullptr) << "a cancelled confirmation ends the flow";
    EXPECT_TRUE(f.actions.deletions.empty());
}

// Return in the name field: nothing while the name differs (the dialog stays, the field keeps
// what was typed), the confirmation once it matches.
TEST(ProjectDelete, ReturnConfirmsOnlyOnceTheNameMatches)
{
    SidebarFixture f(320);
    f.list->handleAction(QStringLiteral("delete"), beta(f));
    NamedDangerDialog* named = waitFor<NamedDangerDialog>(f);
    ASSERT_NE(named, nullptr);
    // The guarded pointer turns null if the dialog is deleted, so the check after each Return
    // stays valid even if the dialog has gone.
    const QPointer<NamedDangerDialog> asking(named);
    for (const char* typed : {"", "Bet", "beta", "Beta "}) {
        named->input()->setText(QString::fromLatin1(typed));
        QTest::keyClick(named->input(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(asking && asking->isVisible()) << '"' << typed << '"';
        // An empty answer means the dialog is still undecided, which differs from false, the
        // answer of a cancelled one.
        EXPECT_EQ(named->answer(), std::nullopt) << typed;
        EXPECT_EQ(named->input()->text(), QString::fromLatin1(typed));
        EXPECT_EQ(shown<ProjectDeletionDispositionDialog>(f), nullptr) << typed;
    }
    named->input()->setText(QStringLiteral("Beta"));
    QTest::keyClick(named->input(), Qt::Key_Return);
    ProjectDeletionDispositionDialog* files = waitFor<ProjectDeletionDispositionDialog>(f);
    ASSERT_NE(files, nullptr) << "Return on the matching name goes on to the files choice";
    files->executeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return f.actions.deletions.size() == 1; }));
}

TEST(ProjectDelete, AnUnfinishedPurgeShowsItsReportAndRetriesWithTheSameRequestId)
{
    SidebarFixture f(320);
    // A single report is queued. The first deletion is answered with it, and the retry, which
    // finds none left, counts as completed.
    f.actions.reports = {partialReport(true)};
    confirmDeletion(f, beta(f));
    ProjectPurgeResultDialog* report = waitFor<ProjectPurgeResultDialog>(f);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(f.actions.deletions.size(), 1u);
    EXPECT_EQ(f.actions.deletions[0].disposition, llm::PROJECT_WORKSPACE_DISPOSITION_KEEP);
    // The lines come in a fixed order: the overall status, then the resource with its outcome,
    // then the blocker. Labels appear as untranslated keys here, so the blocker's count of 2 is
    // not visible in the text.
    EXPECT_EQ(ProjectPurgeResultDialog::reportLines(partialReport(true)),
        (QStringList{QStringLiteral("project.delete.partial_message"),
            QStringLiteral("project.delete.resource.4: project.delete.outcome.6"), QStringLiteral("project.delete.blocker")}));
    ASSERT_NE(report->retryButton(), nullptr);
    report->retryButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return f.actions.deletions.size() == 2; }));
    // Repeating the id marks the second call as the same deletion tried again, not as a new one.
    EXPECT_EQ(f.actions.deletions[1].requestId, f.actions.deletions[0].requestId);
    EXPECT_EQ(QUuid::fromString(f.actions.deletions[0].requestId).version(), QUuid::Random);
    // Absence can only be checked after pending events have run; otherwise a second report dialog
    // might merely not have opened yet.
    QApplication::processEvents();
    EXPECT_EQ(shown<ProjectPurgeResultDialog>(f), nullptr) << "a completed retry ends the flow without a dialog";
}

TEST(ProjectDelete, AReportWithoutRetryOnlyCloses)
{
    SidebarFixture f(320);
    f.actions.reports = {partialReport(false)};
    confirmDeletion(f, beta(f));
    ProjectPurgeResultDialog* report = waitFor<ProjectPurgeResultDialog>(f);
    ASSERT_NE(report, nullptr);
    // Without the retry flag the button is not created at all, so code using it has to expect
    // null.
    EXPECT_EQ(report->retryButton(), nullptr);
    report->closeButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(f.actions.deletions.size(), 1u);
}

TEST(ProjectDelete, FilesChoiceFollowsTheWorkspaceOwnership)
{
    SidebarFixture f(320);
    // Only this copy is marked as managed, not the project in the model. The delete choice still
    // appears, so the flow goes by the project handed to it.
    ChatProject managed = beta(f);
    managed.workspace.ownership = WorkspaceOwnership::managed;
    f.actions.reports = {};
    f.list->handleAction(QStringLiteral("delete"), managed);
    NamedDangerDialog* named = waitFor<NamedDangerDialog>(f);
    ASSERT_NE(named, nullptr);
    QTest::keyClicks(named->input(), managed.title);
    named->confirmButton()->click();
    ProjectDeletionDispositionDialog* files = waitFor<ProjectDeletionDispositionDialog>(f);
    ASSERT_NE(files, nullptr);
    ASSERT_NE(files->deleteManagedChoice(), nullptr);
    EXPECT_TRUE(files->keepChoice()->isChecked());
    // The button's label follows the selected choice: it names keeping first and switches once the
    // managed deletion is picked.
    EXPECT_EQ(files->executeButton()->text(), QStringLiteral("project.delete.execute_keep"));
    files->deleteManagedChoice()->click();
    EXPECT_EQ(files->executeButton()->text(), QStringLiteral("project.delete.execute_managed"));
    files->executeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return f.actions.deletions.size() == 1; }));
    EXPECT_EQ(f.actions.deletions[0].disposition, llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED);
    // The next showing starts on keeping the files again, whatever was chosen before.
    ProjectDeletionDispositionDialog again(f.placed.view(), managed);
    EXPECT_EQ(again.selected(), llm::PROJECT_WORKSPACE_DISPOSITION_KEEP);
    EXPECT_TRUE(again.keepChoice()->isChecked());

    // For a workspace that is not managed the delete choice is null and a label says the files
    // stay. Both dialogs built here are local children of the fixture's view, so they are
    // destroyed before it and leave its child list in time.
    ProjectDeletionDispositionDialog userSelected(f.placed.view(), beta(f));
    EXPECT_EQ(userSelected.deleteManagedChoice(), nullptr);
    EXPECT_NE(userSelected.findChild<QLabel*>(QStringLiteral("project_delete_user_workspace_retained")), nullptr);
}

TEST(ProjectDelete, WhileARunGeneratesOnlyTheNoticeShows)
{
    SidebarFixture f(320);
    // The flag has to be set before the action starts, because the flow chooses between the notice
    // and the name dialog at its beginning.
    f.model.generating = true;
    f.list->handleAction(QStringLiteral("delete"), beta(f));
    ResponsiveDialog* notice = waitFor<ResponsiveDialog>(f);
    ASSERT_NE(notice, nullptr);
    // Looking for the general dialog type would also match anything derived from it, so the cast
    // makes sure this is not the name confirmation.
    EXPECT_EQ(qobject_cast<NamedDangerDialog*>(notice), nullptr);
    // Even a positive answer to the notice must not lead on to the deletion.
    notice->finishWith(true);
    QApplication::processEvents();
    EXPECT_EQ(shown<NamedDangerDialog>(f), nullptr);
    EXPECT_TRUE(f.actions.deletions.empty());
}

// Input is trimmed before it is compared: three spaces become empty, and " Alpha " becomes
// "Alpha", the title the project already has.
TEST(ProjectRename, BlanksAndTheSameTitleSendNothing)
{
    SidebarFixture f(320);
    const ChatProject alpha = f.model.projects().value()[0];
    for (const QString& typed : {QStringLiteral("   "), QStringLiteral(" Alpha ")}) {
        f.list->handleAction(QStringLiteral("rename"), alpha);
        ProjectRenameDialog* dialog = waitFor<ProjectRenameDialog>(f);
        ASSERT_NE(dialog, nullptr);
        dialog->field()->setText(typed);
        dialog->confirmButton()->click();
        // The old dialog must be gone before the next round, or the lookup would find it again in
        // place of the new one.
        EXPECT_TRUE(pumpUntil([&] { return shown<ProjectRenameDialog>(f) == nullptr; })) << "the dialog closes anyway";
    }
    EXPECT_TRUE(f.actions.renamedProjects.empty());
    EXPECT_TRUE(f.actions.madeCurrent.empty());
}

// "  Gamma " is sent as "Gamma", and the current project is set again with that title while its
// open thread t1 is kept. The first rename is confirmed with Return, the second with the button.
TEST(ProjectRename, TheCurrentProjectTakesItsNewTitleAtOnce)
{
    SidebarFixture f(320);
    const ChatProject alpha = f.model.projects().value()[0];
    f.list->handleAction(QStringLiteral("rename"), alpha);
    ProjectRenameDialog* dialog = waitFor<ProjectRenameDialog>(f);
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("  Gamma "));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return !f.actions.renamedProjects.empty(); }));
    EXPECT_EQ(f.actions.renamedProjects[0].second, QStringLiteral("Gamma"));
    ASSERT_EQ(f.actions.madeCurrent.size(), 1u);
    EXPECT_EQ(f.actions.madeCurrent[0].title, QStringLiteral("Gamma"));
    EXPECT_EQ(f.actions.madeCurrent[0].threadId, QStringLiteral("t1"));

    f.list->handleAction(QStringLiteral("rename"), beta(f));
    dialog = waitFor<ProjectRenameDialog>(f);
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("Delta"));
    dialog->confirmButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return f.actions.renamedProjects.size() == 2; }));
    EXPECT_EQ(f.actions.madeCurrent.size(), 1u) << "another project's rename leaves the current one";
}

// The local naming first waits for the project's messages; the sidebar, with its model and its
// actions, may go meanwhile (a sign-out, a rebuilt chat page). The flow then touches neither and
// says nothing.
TEST(ProjectLocalRename, ASidebarGoneDuringTheWaitIsNotTouched)
{
    // Declared first, so it is in place before the objects freed below are created and is
    // destroyed after all of them.
    ScribbledFrees scribbled;
    ProviderContainer scope;
    auto view = std::make_unique<QWidget>();
    scope.attachTo(view.get());
    auto model = std::make_unique<FakeSidebarModel>();
    fillTwoProjects(*model);
    auto actions = std::make_unique<FakeThreadBranchActions>();
    actions->gateMessageWait = true;
    bool ended = false;
    // Everything reaches the coroutine as a parameter, with no captures. The project is taken by
    // value, because the original belongs to the model that is destroyed during the wait.
    auto naming = [](QWidget* view, SidebarModel& model, ThreadBranchActions& actions, ChatProject project,
                      bool& ended) -> QCoro::Task<void> {
        QCoro::Task<void> renaming = localRenameProject(view, model, actions, std::move(project));
        co_await renaming;
        ended = true;
    };
    launchGuarded(naming(view.get(), *model, *actions, *model->current, ended));
    // The launch runs the flow straight to its first suspension, so the waiting gate can be
    // counted without pumping events. By then the project has already been made current once.
    ASSERT_EQ(actions->messageWaitGates.size(), 1u);
    EXPECT_EQ(actions->madeCurrent.size(), 1u);

    actions.reset();
    model.reset();
    view.reset();
    // The test never opens the gate itself; the flow must still reach its end after the actions,
    // the model and the view are gone, and not hang.
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    // The container is declared before the view and outlives it, so the feedback state can still
    // be read.
    EXPECT_FALSE(scope.read(appFeedbackProvider).state().has_value());
}

// Unlike a project's title, a task's title keeps its outer spaces on this path: " Next " is passed
// on whole, while a text of only spaces and a tab is dropped.
TEST(TaskRename, BlanksSendNothingAndATitleIsSentAsTyped)
{
    SidebarFixture f(320);
    QWidget* row = f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"));
    for (const QString& typed : {QStringLiteral("  \t "), QStringLiteral(" Next ")}) {
        QTest::keyClick(row, Qt::Key_F2);
        ThreadRenameDialog* dialog = waitFor<ThreadRenameDialog>(f);
        ASSERT_NE(dialog, nullptr);
        // The field opens with the old title in both rounds, which also shows that the blank
        // attempt changed nothing.
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("Check the figures"));
        EXPECT_EQ(dialog->field()->maxLength(), 120);
        dialog->field()->setText(typed);
        dialog->saveButton()->click();
        EXPECT_TRUE(pumpUntil([&] { return shown<ThreadRenameDialog>(f) == nullptr; }));
    }
    ASSERT_TRUE(pumpUntil([&] { return !f.actions.renamedThreads.empty(); }));
    // Two dialogs were saved but one rename arrived, so the blank round sent none.
    EXPECT_EQ(f.actions.renamedThreads.size(), 1u);
    EXPECT_EQ(f.actions.renamedThreads[0].second, QStringLiteral(" Next "));
}

} // namespace
} // namespace tolvane::test
