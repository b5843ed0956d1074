// The conversation's branch actions against the fake node agent: a new task goes where the
// project list says, a fork asks first and reports its outcome, the picker opens another task.

#include "tests/features/sidebar/state/sidebar_fixture.h"

#include "features/sidebar/presentation/sidebar_choice_dialog.h"
#include "features/sidebar/presentation/thread_branch_flows.h"

#include "features/chat/state/message_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "tests/features/chat/state/fake_message_list_backend.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QPushButton>

namespace tolvane {
namespace {

using test::userThread;

// Runs the branch flows as coroutines against fake services and answers the dialogs they open,
// then checks the requests sent, the current project and thread, and the feedback event. Tests
// fill the store and load the projects first, since the flows decide by them. A flow that asks
// goes through answerDialog(), which pumps events until the dialog appears, answers it and waits
// for the flow to finish; a flow that ends without asking is awaited directly. The members are
// built in declaration order, so the scope exists before the constructor body attaches it to the
// window.
class ThreadBranchFlowsTest : public SidebarTest {
protected:
    ThreadBranchFlowsTest()
        : placed(new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor))
    {
        scope.attachTo(placed.view()->window());
    }

    QWidget* window() { return placed.view()->window(); }

    // Returns the first visible dialog of the type, or null. The visibility test matters when a
    // test opens several in a row: a closed dialog may still be a child of the window and must not
    // be answered again.
    template <typename D>
    D* shown()
    {
        for (D* dialog : window()->findChildren<D*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Runs `flow` until it shows a dialog of type D, lets `answer` answer it, and waits for the end.
    template <typename D>
    void answerDialog(QCoro::Task<void> flow, const std::function<void(D&)>& answer)
    {
        bool done = false;
        // The wrapper captures nothing and takes the task and the flag as parameters, because a
        // coroutine copies its parameters into its own frame, while captures would live in the
        // temporary lambda object that is gone after this statement.
        auto running = [](QCoro::Task<void> task, bool* out) -> QCoro::Task<void> {
            co_await task;
            *out = true;
        }(std::move(flow), &done);
        D* dialog = nullptr;
        // Stops on either event. If the flow ends without a dialog, the pointer is still null and
        // the next assertion says so at once, instead of waiting for the timeout.
        ASSERT_TRUE(test::pumpUntil([&] { return done || (dialog = shown<D>()) != nullptr; }));
        ASSERT_NE(dialog, nullptr) << "the flow ended without asking";
        answer(*dialog);
        // A fatal assertion inside the answer returns only from that callback. The dialog then
        // stays open, the flow never ends, and the failure is followed by a timeout here.
        ASSERT_TRUE(test::pumpUntil([&] { return done; }));
    }

    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    // The conversation's own scope: its message list runs on a scripted backend.
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    // The child container overrides only the message list backend; other providers are resolved
    // through the fixture's container. The override needs the pointer converted to the base type,
    // and the backend member keeps access to the fake.
    ProviderContainer scope{container, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))}};
    test::ThemedPlacement placed;
};

TEST_F(ThreadBranchFlowsTest, ANewTaskGoesIntoTheCurrentProjectOrOneTheUserChooses)
{
    store.add(userThread("t1", "p1", "第一"));
    store.add(userThread("t2", "p2", "第二"));
    loadProjects({listedProject("p1", "甲"), listedProject("p2", "乙")});
    int workspacesCreated = 0;
    const auto createWorkspace = [&] { ++workspacesCreated; };

    // With a current project no dialog is expected, so the flow can be awaited directly. The
    // request must name p1, and the current thread must have moved off t1.
    testing::waitForTask(startNewTask(window(), scope, createWorkspace));
    ASSERT_EQ(threadService.createThread.requests().size(), 1u);
    EXPECT_EQ(threadService.createThread.requests()[0].project_id(), "p1");
    EXPECT_EQ(current().project()->id, QStringLiteral("p1"));
    EXPECT_NE(currentThreadId(), QStringLiteral("t1"));

    // No current project among several: the user picks one first; dismissing picks none.
    current().setProject(ChatProject{});
    // Dismissing the choice must end the flow quietly: the request count stays at the 1 left by
    // the first part.
    answerDialog<SidebarChoiceDialog>(startNewTask(window(), scope, createWorkspace),
        [](SidebarChoiceDialog& dialog) { dialog.finishWith(std::nullopt); });
    EXPECT_EQ(threadService.createThread.requests().size(), 1u);
    answerDialog<SidebarChoiceDialog>(startNewTask(window(), scope, createWorkspace), [](SidebarChoiceDialog& dialog) {
        ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("llm_sidebar_workspace_p2")), nullptr);
        // The index counts from 0 in the order the projects were loaded, so 1 is p2, as the
        // request below confirms.
        dialog.choose(1);
    });
    ASSERT_EQ(threadService.createThread.requests().size(), 2u);
    EXPECT_EQ(threadService.createThread.requests()[1].project_id(), "p2");
    EXPECT_EQ(current().project()->id, QStringLiteral("p2"));
    EXPECT_EQ(workspacesCreated, 0);
}

// An empty project list leaves nothing to choose from, so the flow calls the workspace callback
// once and sends no thread request.
TEST_F(ThreadBranchFlowsTest, WithNoProjectANewTaskCreatesAWorkspace)
{
    loadProjects({});
    int workspacesCreated = 0;
    testing::waitForTask(startNewTask(window(), scope, [&] { ++workspacesCreated; }));
    EXPECT_EQ(workspacesCreated, 1);
    EXPECT_TRUE(threadService.createThread.requests().empty());
}

// Three rounds on one fixture: declined, confirmed through the real button, and confirmed with the
// service failing. The request count is checked after the first two, so a request sent by the
// declined round would show.
TEST_F(ThreadBranchFlowsTest, AForkIsConfirmedFirstAndReportsItsOutcome)
{
    store.add(userThread("t1", "p1", "第一"));
    loadProjects({listedProject("p1")});

    answerDialog<ResponsiveDialog>(forkFromMessage(window(), scope, QStringLiteral("m1")), [](ResponsiveDialog& dialog) {
        ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("llm_thread_branch_cancel")), nullptr);
        dialog.finishWith(false);
    });
    EXPECT_TRUE(threadService.forkThread.requests().empty()) << "a declined fork sends nothing";

    answerDialog<ResponsiveDialog>(forkFromMessage(window(), scope, QStringLiteral("m1")), [](ResponsiveDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("llm_thread_branch_confirm"))->click();
    });
    ASSERT_EQ(threadService.forkThread.requests().size(), 1u);
    EXPECT_EQ(threadService.forkThread.requests()[0].through_message_id(), "m1");
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
    EXPECT_NE(currentThreadId(), QStringLiteral("t1"));

    // The failure is queued before the flow starts, so the fork of m2 is the call that meets it.
    threadService.forkThread.pushFailure(kUnavailable);
    answerDialog<ResponsiveDialog>(forkFromMessage(window(), scope, QStringLiteral("m2")),
        [](ResponsiveDialog& dialog) { dialog.finishWith(true); });
    ASSERT_TRUE(feedback().has_value());
    // The severity is what counts here: the success event of the previous round would already
    // satisfy has_value().
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
}

TEST_F(ThreadBranchFlowsTest, ThePickerMarksTheCurrentTaskAndOpensTheChosenOne)
{
    test::allowShownData({QStringLiteral("第一")});
    store.add(userThread("t1", "p1", "第一"));
    store.add(userThread("t2", "p1", ""));
    loadProjects({listedProject("p1")});
    const QString before = currentThreadId();
    // Which of the two threads is current after loading isn't assumed. If it is t1, the test picks
    // t2, and the other way round, so the choice is always a real change.
    const QString other = before == QStringLiteral("t1") ? QStringLiteral("t2") : QStringLiteral("t1");

    answerDialog<SidebarChoiceDialog>(showThreadPicker(window(), scope), [&](SidebarChoiceDialog& dialog) {
        QWidget* row = dialog.findChild<QWidget*>(QStringLiteral("llm_thread_branch_") + other);
        ASSERT_NE(row, nullptr);
        // Checked here because shownWhole() below dereferences the row it finds without testing
        // it.
        ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("llm_thread_branch_") + before), nullptr);
        // The row needs a real size on screen first, since mouseClick() aims at the middle of the
        // widget.
        ASSERT_TRUE(QTest::qWaitFor([&] { return row->isVisible() && !row->rect().isEmpty(); }));
        // Both rows come to be shown whole: the dialog grows to its rows once they are laid out.
        const auto shownWhole = [&dialog](const QString& id) {
            const QWidget* shown = dialog.findChild<QWidget*>(QStringLiteral("llm_thread_branch_") + id);
            // visibleRegion() is clipped by the parents, so a row 40 high of which 25 show gives
            // 25 against 40 and counts as cut off.
            return shown->visibleRegion().boundingRect().height() == shown->height();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownWhole(before) && shownWhole(other); }));
        // A real mouse event instead of choose(), so the row's own click handling is tested too.
        QTest::mouseClick(row, Qt::LeftButton);
    });
    EXPECT_EQ(currentThreadId(), other);

    threadService.listThreads.pushFailure(kUnavailable);
    // With the listing failing, the flow reports an error and ends without a picker.
    // answerDialog() would fail on that, so the task is awaited directly, and the thread opened
    // before must stay current.
    testing::waitForTask(showThreadPicker(window(), scope));
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(currentThreadId(), other);
}

} // namespace
} // namespace tolvane
