// The thread views: the purge-scope dialog, the lifecycle dialog's lists, actions and purges,
// the reconciliation banner, the project's task tree, the breadcrumb and the sections' states.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/project_thread_tree.h"
#include "features/sidebar/presentation/task_sidebar_sections.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"
#include "features/sidebar/presentation/thread_breadcrumb.h"
#include "features/sidebar/presentation/thread_lifecycle_dialog.h"
#include "features/sidebar/presentation/thread_lifecycle_reconciliation_banner.h"
#include "features/sidebar/presentation/thread_lifecycle_tile.h"
#include "features/sidebar/presentation/thread_purge_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Walks the D dialogs found below the window and returns the first visible one, or nullptr when
// none is on screen. A dialog that is closed but not yet deleted is passed over, so the result can
// be asserted right after a show or polled until a dialog appears or goes away.
template <typename D>
D* shownIn(QWidget* window)
{
    for (D* dialog : window->findChildren<D*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Builds the object name under which a thread's action button is looked up, for example thread
// "d1" with the word "purge". Both parts have to be Latin-1 text.
QString actionKey(const char* threadId, const char* word)
{
    return MCPDebugKeys::llmThreadLifecycleAction(QString::fromLatin1(threadId), QString::fromLatin1(word));
}

TEST(ThreadPurgeDialogTest, OpensOnCurrentOnlyAndTheConfirmLabelFollowsTheChoice)
{
    SidebarFixture f(320);
    // The outer optional says whether the coroutine has finished, the inner one is what the dialog
    // answered. With a single optional, a dialog dismissed without a choice would look the same as
    // one that is still open.
    std::optional<std::optional<llm::ThreadPurgeScope>> answer;
    // The parent, the thread and the result pointer are passed as parameters because a coroutine
    // copies its parameters into its frame. Captures would live in the lambda object, a temporary
    // that is gone at the end of this statement while the coroutine still waits for the dialog.
    auto running = [](QWidget* parent, llm::Thread t, auto* out) -> QCoro::Task<void> {
        *out = co_await ThreadPurgeDialog::show(parent, t);
    }(f.placed.view(), thread("t9", "p1", "Old", llm::THREAD_LIFECYCLE_STATE_DELETED), &answer);
    // No events are processed between the call and this lookup, so the dialog has to be up before
    // the coroutine first suspends.
    ThreadPurgeDialog* dialog = shownIn<ThreadPurgeDialog>(f.placed.view()->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->currentOnlyChoice()->isChecked());
    EXPECT_EQ(dialog->confirmButton()->objectName(), actionKey("t9", "purge_confirm"));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("llm.thread_purge.confirm_current"));
    dialog->subtreeChoice()->click();
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("llm.thread_purge.confirm_subtree"));
    dialog->confirmButton()->click();
    // The click only sets the answer in motion; the coroutine stores it once it resumes, so the
    // events are pumped until the outer optional is filled.
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, llm::THREAD_PURGE_SCOPE_SUBTREE);
}

// Opens the lifecycle dialog over three prepared listings, one per filter, and leaves it to the
// test to wait for the first load. Tests reach tiles through the object names of their buttons and
// compare what the fake actions recorded: listings asked for, mutations and purges.
class LifecycleDialogTest : public ::testing::Test {
protected:
    LifecycleDialogTest()
    {
        llm::Thread pinned = thread("a1", "p1", "Pinned one");
        pinned.set_is_pinned(true);
        f.actions.listings[llm::THREAD_LIFECYCLE_FILTER_ACTIVE] = {thread("t1", "p1", "Current"), pinned};
        f.actions.listings[llm::THREAD_LIFECYCLE_FILTER_ARCHIVED] = {thread("r1", "p1", "Shelved", llm::THREAD_LIFECYCLE_STATE_ARCHIVED)};
        f.actions.listings[llm::THREAD_LIFECYCLE_FILTER_DELETED] = {thread("d1", "p1", "Gone", llm::THREAD_LIFECYCLE_STATE_DELETED)};
        // The listings are filled in before this call because showing the dialog already asks for
        // the active one.
        running = ThreadLifecycleDialog::show(f.placed.view(), f.model.projects().value()[0], f.model, f.actions);
        // A constructor cannot use the ASSERT macros, so a dialog that did not appear leaves a
        // null pointer here; the first test checks for it.
        dialog = shownIn<ThreadLifecycleDialog>(window());
    }
    QWidget* window() { return f.placed.view()->window(); }
    QAbstractButton* button(const QString& key) { return dialog->findChild<QAbstractButton*>(key); }
    // Needs both conditions: an idle dialog may still be showing the previous filter, and the new
    // filter alone does not tell that its threads have arrived.
    bool loaded(llm::ThreadLifecycleFilter filter)
    {
        return pumpUntil([&] { return !dialog->loading() && dialog->filter() == filter; });
    }
    void choose(const char* word, llm::ThreadLifecycleFilter filter)
    {
        button(QStringLiteral("llm_thread_lifecycle_filter_") + QString::fromLatin1(word))->click();
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // test goes on with the failure recorded.
        ASSERT_TRUE(loaded(filter));
    }
    // Gives an empty string when there is no feedback yet, so that a startsWith check fails
    // instead of reading an empty optional.
    QString feedback() { return f.feedback() ? f.feedback()->message : QString(); }

    // Declared before the coroutine and the dialog pointer, so the views, the model and the
    // actions they work with are destroyed after them.
    SidebarFixture f{320};
    std::optional<QCoro::Task<void>> running;
    ThreadLifecycleDialog* dialog = nullptr;
};

TEST_F(LifecycleDialogTest, EachStateOffersItsActions)
{
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(loaded(llm::THREAD_LIFECYCLE_FILTER_ACTIVE));
    // The dialog opens on the active filter and has asked for that one listing exactly once.
    EXPECT_EQ(f.actions.listed, std::vector<llm::ThreadLifecycleFilter>{llm::THREAD_LIFECYCLE_FILTER_ACTIVE});
    struct Case {
        const char* threadId;
        QStringList words;
    };
    // Checks in two directions: a button exists for each expected word, and the tile's own word
    // list equals the expected one, which also catches an extra action or another order. The id
    // has to come from the listing on screen, since the thread found for it is dereferenced
    // directly.
    const auto check = [&](const Case& c) {
        for (const QString& word : c.words) {
            EXPECT_NE(button(MCPDebugKeys::llmThreadLifecycleAction(QString::fromLatin1(c.threadId), word)), nullptr)
                << c.threadId << " " << word.toStdString();
        }
        EXPECT_EQ(ThreadLifecycleTile::actionWords(*std::find_if(dialog->threads().begin(), dialog->threads().end(),
                      [&](const llm::Thread& t) { return t.thread_id() == c.threadId; })),
            c.words);
    };
    check({"t1", {QStringLiteral("pin"), QStringLiteral("archive")}});
    // Both threads are active and differ in the pin flag, which turns "pin" into "unpin" and
    // leaves "archive" as it is.
    check({"a1", {QStringLiteral("unpin"), QStringLiteral("archive")}});
    EXPECT_EQ(button(actionKey("t1", "delete")), nullptr) << "an active thread is archived first";
    choose("archived", llm::THREAD_LIFECYCLE_FILTER_ARCHIVED);
    check({"r1", {QStringLiteral("pin"), QStringLiteral("unarchive"), QStringLiteral("delete")}});
    choose("deleted", llm::THREAD_LIFECYCLE_FILTER_DELETED);
    check({"d1", {QStringLiteral("restore"), QStringLiteral("purge")}});
    dialog->finishWith(false);
}

TEST_F(LifecycleDialogTest, OnlyTheLastChosenFilterPublishes)
{
    ASSERT_TRUE(loaded(llm::THREAD_LIFECYCLE_FILTER_ACTIVE));
    // Switched on after the first load, so that listing is not held back and the two requests
    // below get gates 0 and 1.
    f.actions.gateListings = true;
    button(QStringLiteral("llm_thread_lifecycle_filter_archived"))->click();
    button(QStringLiteral("llm_thread_lifecycle_filter_deleted"))->click();
    // Two gates mean that the second click neither waited for the first listing nor was dropped
    // because the dialog was loading.
    ASSERT_EQ(f.actions.listingGates.size(), 2u);
    EXPECT_TRUE(dialog->loading());
    // The newer listing answers first; the older one, answering last, must not replace it.
    f.actions.listingGates[1]->open();
    ASSERT_TRUE(loaded(llm::THREAD_LIFECYCLE_FILTER_DELETED));
    f.actions.listingGates[0]->open();
    // Gives the late answer a turn to arrive. There is no condition to wait for, because the
    // expected result is that nothing changes.
    QApplication::processEvents();
    ASSERT_EQ(dialog->threads().size(), 1u);
    // Had the older listing been published, the single thread here would be r1 from the archived
    // filter.
    EXPECT_EQ(dialog->threads()[0].thread_id(), "d1");
    dialog->finishWith(false);
}

TEST_F(LifecycleDialogTest, WhileOneThreadIsBusyTheOthersDoNothing)
{
    ASSERT_TRUE(loaded(llm::THREAD_LIFECYCLE_FILTER_ACTIVE));
    // Holds the reply back, so t1 stays busy until the test opens the gate.
    f.actions.gateMutations = true;
    button(actionKey("t1", "archive"))->click();
    ASSERT_EQ(f.actions.mutations.size(), 1u);
    EXPECT_EQ(dialog->busyThreadId(), QStringLiteral("t1"));
    // Widgets given to deleteLater() are still found by findChild() until their deferred delete
    // event is delivered. Sending those events here removes the old buttons of t1 before the
    // lookup.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button(actionKey("t1", "archive")), nullptr) << "a busy tile shows progress instead of buttons";
    // The tile of a1 still has its button, so what is tested is that the click has no effect: the
    // count of mutations stays at 1.
    button(actionKey("a1", "unpin"))->click();
    EXPECT_EQ(f.actions.mutations.size(), 1u);
    f.actions.mutationGates[0]->open();
    // Waits for the reload as well as for the end of the mutation, as the next click should meet a
    // dialog with nothing in progress.
    ASSERT_TRUE(pumpUntil([&] { return dialog->busyThreadId().isEmpty() && !dialog->loading(); }));
    button(actionKey("a1", "unpin"))->click();
    EXPECT_EQ(f.actions.mutations.size(), 2u);
    f.actions.mutationGates[1]->open();
    ASSERT_TRUE(pumpUntil([&] { return dialog->busyThreadId().isEmpty() && !dialog->loading(); }));
    dialog->finishWith(false);
}

TEST_F(LifecycleDialogTest, OutcomesBecomeFeedbackAndOnlySuccessReloads)
{
    ASSERT_TRUE(loaded(llm::THREAD_LIFECYCLE_FILTER_ACTIVE));
    // The change itself went through and its follow-up is still open. The dialog treats this as a
    // success that deserves a warning, so the listing is loaded again.
    f.actions.mutationOutcome = ThreadLifecycleReconciliation::pending;
    button(actionKey("t1", "archive"))->click();
    // The first listing is the one made on opening, the second is the reload after the change.
    ASSERT_TRUE(pumpUntil([&] { return f.actions.listed.size() == 2 && !dialog->loading() && dialog->busyThreadId().isEmpty(); }));
    EXPECT_EQ(f.actions.mutations[0].action, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE);
    EXPECT_EQ(f.feedback()->severity, AppFeedbackSeverity::warning);

    f.actions.failMutation = true;
    button(actionKey("t1", "pin"))->click();
    // The count is part of the condition because a dialog that is not busy is also what one sees
    // before the change has started.
    ASSERT_TRUE(pumpUntil([&] { return f.actions.mutations.size() == 2 && dialog->busyThreadId().isEmpty(); }));
    EXPECT_EQ(f.feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("llm.thread_lifecycle.update_failed")));
    EXPECT_EQ(f.actions.listed.size(), 2u) << "a failed change does not reload";
    dialog->finishWith(false);
}

TEST_F(LifecycleDialogTest, PurgeSendsTheChosenScopeAndAFreshRequestIdEachTime)
{
    choose("deleted", llm::THREAD_LIFECYCLE_FILTER_DELETED);
    // Runs one purge from the tile button to the confirmed scope. The button is looked up on each
    // call, since a reload in between may have replaced the tile, and the scope dialog is polled
    // for because it may open after the click returns. Without the subtree click, the preselected
    // current-only choice is confirmed.
    const auto purgeWith = [&](bool subtree) {
        QAbstractButton* purge = button(actionKey("d1", "purge"));
        ASSERT_NE(purge, nullptr);
        purge->click();
        ThreadPurgeDialog* scope = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return (scope = shownIn<ThreadPurgeDialog>(window())) != nullptr; }));
        if (subtree) {
            scope->subtreeChoice()->click();
        }
        scope->confirmButton()->click();
    };
    purgeWith(true);
    ASSERT_TRUE(pumpUntil([&] { return f.actions.purges.size() == 1 && dialog->busyThreadId().isEmpty() && !dialog->loading(); }));
    EXPECT_EQ(f.actions.purges[0].scope, llm::THREAD_PURGE_SCOPE_SUBTREE);
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("llm.thread_purge.completed")));

    // The listing still contains d1 after the first purge, as the prepared listings do not change,
    // so the same thread can be purged again with another outcome.
    f.actions.purgeStatus = llm::THREAD_PURGE_STATUS_BLOCKED;
    purgeWith(false);
    ASSERT_TRUE(pumpUntil([&] { return f.actions.purges.size() == 2 && dialog->busyThreadId().isEmpty() && !dialog->loading(); }));
    EXPECT_EQ(f.actions.purges[1].scope, llm::THREAD_PURGE_SCOPE_CURRENT_ONLY);
    // The same thread is purged twice, yet the second purge is a new request: an id used again
    // could be taken for a repeat of the first.
    EXPECT_NE(f.actions.purges[1].requestId, f.actions.purges[0].requestId);
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("llm.thread_purge.blocked")));

    button(actionKey("d1", "purge"))->click();
    ThreadPurgeDialog* scope = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (scope = shownIn<ThreadPurgeDialog>(window())) != nullptr; }));
    // An empty answer stands for dismissing the dialog without a choice.
    scope->finishWith(std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return shownIn<ThreadPurgeDialog>(window()) == nullptr; }));
    // One more turn after the dialog has gone, so that a purge sent by mistake would have been
    // recorded before the count is compared.
    QApplication::processEvents();
    EXPECT_EQ(f.actions.purges.size(), 2u) << "a dismissed scope dialog sends nothing";
    dialog->finishWith(false);
}

TEST(ReconciliationBanner, ShowsTheProjectsEntriesAndRetriesThem)
{
    SidebarFixture f(320);
    f.model.pending = {{thread("t1", "p1", "One"), llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, {}, 1},
        {thread("t3", "p2", "Three"), llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, {}, 1}};
    f.model.publish();
    // This banner is on the stack and has a parent widget. Being declared after the fixture, it is
    // destroyed first and takes itself out of the parent, which would otherwise delete it too.
    ThreadLifecycleReconciliationBanner scoped(QStringLiteral("dialog"), QStringLiteral("p1"), f.model, f.actions, f.placed.view());
    EXPECT_EQ(scoped.entries().size(), 1u);
    EXPECT_EQ(scoped.findChild<QPushButton*>(MCPDebugKeys::llmThreadLifecycleRetry(QStringLiteral("dialog"), QStringLiteral("t3"))), nullptr);
    QPushButton* sidebarRetry = f.list->findChild<QPushButton*>(
        MCPDebugKeys::llmThreadLifecycleRetry(QStringLiteral("sidebar"), QStringLiteral("t3")));
    ASSERT_NE(sidebarRetry, nullptr) << "the sidebar's banner shows every project's entries";
    sidebarRetry->click();
    // The feedback comes after the retry has been recorded, so both are waited for before either
    // is inspected.
    ASSERT_TRUE(pumpUntil([&] { return f.actions.retried.size() == 1 && f.feedback().has_value(); }));
    EXPECT_EQ(f.actions.retried[0].thread.thread_id(), "t3");
    EXPECT_EQ(f.feedback()->severity, AppFeedbackSeverity::success);

    f.model.pending.clear();
    f.model.publish();
    EXPECT_TRUE(scoped.entries().empty());
    // The button has to have left the widget tree when publish() returns, since findChild() would
    // still find one that is merely hidden or waiting for its deferred delete.
    EXPECT_EQ(scoped.findChild<QPushButton*>(MCPDebugKeys::llmThreadLifecycleRetry(QStringLiteral("dialog"), QStringLiteral("t1"))), nullptr);
}

TEST(ProjectThreadTreeTest, ShowsOnlyActiveRootUserThreadsOfTheProject)
{
    const ChatProject p = project(QStringLiteral("p1"), QStringLiteral("Alpha"));
    llm::Thread child = thread("c", "p1", "Child");
    child.set_parent_thread_id("t1");
    llm::Thread agent = thread("g", "p1", "Agent");
    agent.set_kind(llm::THREAD_KIND_AGENT);
    // Apart from t1, each thread misses one condition: c has a parent, g is an agent's, x belongs
    // to p2, r is archived and the last has no id.
    const Threads listed{thread("t1", "p1", "Root"), child, agent, thread("x", "p2", "Elsewhere"),
        thread("r", "p1", "Shelved", llm::THREAD_LIFECYCLE_STATE_ARCHIVED), thread("", "p1", "No id")};
    const Threads shown = ProjectThreadTree::visibleThreads(p, listed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].thread_id(), "t1");
}

// Every project names the thread it would open, but only the current project's is the task on
// screen: the other trees mark none of theirs, and the mark follows a switch of project.
TEST(ProjectThreadTreeTest, OnlyTheCurrentProjectsTreeMarksItsTaskSelected)
{
    SidebarFixture f(320);
    ChatProject p1 = *f.model.current;
    ChatProject p2 = project(QStringLiteral("p2"), QStringLiteral("Beta"));
    p2.threadId = QStringLiteral("t3");
    f.model.projectState = ProjectListState::data({p1, p2});
    f.model.publish();
    // A missing row would also give false and so satisfy the EXPECT_FALSE checks; the EXPECT_NE
    // inside reports it as a failure of its own.
    const auto selected = [&](const char* projectId, const char* threadId) {
        const QString id = QString::fromLatin1(projectId);
        auto* row = static_cast<TaskSidebarThreadRow*>(
            f.taskRow(QStringLiteral("project_") + id, id, QString::fromLatin1(threadId)));
        EXPECT_NE(row, nullptr) << projectId << "/" << threadId;
        return row && row->accessibleSelected();
    };
    EXPECT_TRUE(selected("p1", "t1"));
    EXPECT_FALSE(selected("p1", "t2"));
    EXPECT_FALSE(selected("p2", "t3")) << "another project's open thread is not the current task";

    // Only the current project changes here; the list and the thread named by each project stay
    // the same, so the moved mark comes from the switch alone.
    f.model.current = p2;
    f.model.publish();
    EXPECT_FALSE(selected("p1", "t1"));
    EXPECT_TRUE(selected("p2", "t3"));
}

TEST(ProjectThreadTreeTest, AFailedListOffersRetryAndAnEmptyOneKeepsItsKey)
{
    SidebarFixture f(320);
    f.model.tasks[QStringLiteral("p2")] = AsyncValue<Threads>::error(std::make_exception_ptr(std::runtime_error("x")));
    f.model.tasks[QStringLiteral("p1")] = AsyncValue<Threads>::data({});
    f.model.publish();
    auto* retry = f.list->findChild<QToolButton*>(MCPDebugKeys::llmProjectTaskRetry(QStringLiteral("p2")));
    ASSERT_NE(retry, nullptr);
    retry->click();
    EXPECT_EQ(f.model.reloadedTasks, QStringList{QStringLiteral("p2")});
    QWidget* empty = nullptr;
    // Goes through all widgets with this key, as findChild() could return a hidden one. Visibility
    // is taken relative to the list, so it does not depend on the window being shown.
    for (QWidget* w : f.list->findChildren<QWidget*>(MCPDebugKeys::llmProjectTaskTree(QStringLiteral("p1")))) {
        if (w->isVisibleTo(f.list)) {
            empty = w;
        }
    }
    EXPECT_NE(empty, nullptr);
}

TEST(ThreadBreadcrumbTest, ShownOnlyForASubThreadAndEachStepSelects)
{
    SidebarFixture f(320);
    ChatProject p = project(QStringLiteral("p1"), QStringLiteral("Alpha"));
    p.threadId = QStringLiteral("leaf");
    // An ancestry with one entry means that there is nothing above the thread, so the strip stays
    // hidden. The chain of three set below brings it up, and its middle entry becomes a button
    // named after the thread id.
    f.model.ancestries[QStringLiteral("leaf")] = AsyncValue<Threads>::data({thread("root", "p1", "Root")});
    ThreadBreadcrumb crumb(p, f.model, f.actions, f.placed.view());
    EXPECT_FALSE(crumb.isStripShown()) << "a root task has no breadcrumb";
    f.model.ancestries[QStringLiteral("leaf")] =
        AsyncValue<Threads>::data({thread("root", "p1", "Root"), thread("mid", "p1", "Middle"), thread("leaf", "p1", "Leaf")});
    f.model.publish();
    ASSERT_TRUE(crumb.isStripShown());
    auto* step = crumb.findChild<QPushButton*>(QStringLiteral("llm_thread_breadcrumb_mid"));
    ASSERT_NE(step, nullptr);
    step->click();
    ASSERT_TRUE(pumpUntil([&] { return f.actions.selected.size() == 1; }));
    EXPECT_EQ(f.actions.selected[0].threadId, "mid");
    // This error carries no earlier value, so the strip goes away although the ancestry was known
    // a moment ago.
    f.model.ancestries[QStringLiteral("leaf")] = AsyncValue<Threads>::error(std::make_exception_ptr(std::runtime_error("x")));
    f.model.publish();
    EXPECT_FALSE(crumb.isStripShown());
}

TEST(TaskSidebarSectionsTest, AFailedProjectionHidesPinnedAndRecentButKeepsThePartialWarning)
{
    SidebarFixture f(320);
    ThreadSidebarProjection previous = f.model.projectionValue.value();
    previous.failedProjectIds = {QStringLiteral("p2")};
    // Turning data into an error keeps the earlier value beside it. That is why the warning can
    // still tell of the failed project p2 while the pinned and recent rows are gone.
    f.model.projectionValue = AsyncValue<ThreadSidebarProjection>::data(previous).toError(
        std::make_exception_ptr(std::runtime_error("x")));
    f.model.publish();
    EXPECT_EQ(f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")), nullptr);
    EXPECT_EQ(f.taskRow(QStringLiteral("recent"), QStringLiteral("p2"), QStringLiteral("t3")), nullptr);
    auto* retry = f.list->findChild<QPushButton*>(QStringLiteral("task_sidebar_projection_retry"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    EXPECT_EQ(f.model.projectionReloads, 1);
    // Counts a part that does not exist and one that is hidden alike as not shown.
    const auto shown = [&f](const char* key) {
        const auto* part = f.list->findChild<QWidget*>(QString::fromLatin1(key));
        return part != nullptr && part->isVisibleTo(f.list);
    };
    EXPECT_TRUE(shown("task_sidebar_partial_warning"));

    // Again the old value is kept, this time with loading instead of an error: the sections come
    // back, the loading part appears and the error part goes.
    f.model.projectionValue = AsyncValue<ThreadSidebarProjection>::data(previous).toLoading();
    f.model.publish();
    EXPECT_NE(f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")), nullptr)
        << "a reload keeps the previous sections";
    EXPECT_TRUE(shown("task_sidebar_projection_loading"));
    EXPECT_FALSE(shown("task_sidebar_projection_error"));
}

} // namespace
} // namespace tolvane::test
