// The goal control: what its menu offers for each status, the selector's states (loading, failed,
// loaded, resting while a run executes), a selection that names no goal of the project, and the
// status, create and edit flows with what they send, reload and keep on failure.

#include "goals_fixture.h"

#include "features/run_workspace/goals/goal_actions.h"
#include "features/run_workspace/goals/goal_completion_dialog.h"
#include "features/run_workspace/goals/goal_composer_control.h"
#include "features/run_workspace/goals/goal_editor_dialog.h"

#include "features/chat/state/active_execution_run.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

namespace tolvane::test {
namespace {

// Reduces each offered item to its action and enabled flag, keeping the menu's order. Comparing
// the whole vector therefore fails on a missing, extra, misplaced or wrongly enabled entry alike.
std::vector<std::pair<GoalAction, bool>> itemsOf(const GoalRuntime& goal)
{
    std::vector<std::pair<GoalAction, bool>> items;
    for (const GoalActionItem& item : goalActionItems(goal))
        items.emplace_back(item.action, item.enabled);
    return items;
}

// The goal's own activeRunId decides here, not the run tracked by activeExecutionRunIdProvider. A
// goal with run "r1" still lists pause, complete and cancel, but disabled, while edit and clear
// selection stay usable. Without a run the same five entries are all enabled.
TEST(GoalActionItems, FollowTheGoalsStatusAndItsOwnActiveRun)
{
    using A = GoalAction;
    // Pause and resume share one slot: an active goal lists pause, a paused or budget-limited one
    // lists resume. A completed goal lists neither, loses edit as well, and keeps complete and
    // cancel only as disabled entries.
    const struct {
        const char* name;
        GoalRuntime goal;
        std::vector<std::pair<GoalAction, bool>> items;
    } cases[] = {
        {"active with a run", goalOf("g", GoalRuntimeStatus::active, "r1"),
            {{A::edit, true}, {A::pause, false}, {A::complete, false}, {A::cancel, false}, {A::clearSelection, true}}},
        {"active without a run", goalOf("g", GoalRuntimeStatus::active),
            {{A::edit, true}, {A::pause, true}, {A::complete, true}, {A::cancel, true}, {A::clearSelection, true}}},
        {"paused", goalOf("g", GoalRuntimeStatus::paused),
            {{A::edit, true}, {A::resume, true}, {A::complete, true}, {A::cancel, true}, {A::clearSelection, true}}},
        {"budget-limited", goalOf("g", GoalRuntimeStatus::budgetLimited),
            {{A::edit, true}, {A::resume, true}, {A::complete, true}, {A::cancel, true}, {A::clearSelection, true}}},
        {"completed", goalOf("g", GoalRuntimeStatus::completed),
            {{A::complete, false}, {A::cancel, false}, {A::clearSelection, true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsOf(c.goal), c.items) << c.name;
}

class GoalControlTest : public GoalsTest {
protected:
    // Tests set up the gateway, project and selection before calling this when the control has to
    // meet them at construction. Changes made afterwards have to reach it through the providers in
    // the container.
    GoalComposerControl* place(bool compact = false)
    {
        auto* control = new GoalComposerControl(container, compact, placed.view());
        control->show();
        return control;
    }

    // findChild gives null for an unknown object name, and callers use the result directly, so
    // these names must match the ones the control assigns.
    QComboBox* selector(GoalComposerControl* control) { return control->findChild<QComboBox*>("llm_goal_selector"); }
    QToolButton* tool(GoalComposerControl* control, const char* key) { return control->findChild<QToolButton*>(key); }

    // Waits for a settled list. Having a value is not enough on its own, because the state is also
    // asked whether it is still loading; only both together let a test count selector entries or
    // gateway calls.
    void loaded()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto& state = container.read(currentProjectGoalsProvider).state();
            return state.hasValue() && !state.isLoading();
        }));
    }

    // Runs a menu entry of the selected goal as choosing it would.
    void choose(GoalComposerControl* control, const char* key)
    {
        // The menu is never popped up, so aboutToShow is emitted by hand and the entry is looked
        // up only afterwards. Entries that the control fills in or refreshes on that signal are
        // then current before the enabled check.
        QMenu* menu = control->actionMenu();
        emit menu->aboutToShow();
        auto* entry = menu->findChild<QAction*>(key);
        ASSERT_TRUE(entry);
        // QAction::trigger does nothing on a disabled action, so without this check a disabled
        // entry would show up only later, as a wait that times out.
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
    }
};

// No setProject call precedes the control. The goals provider still has to settle on a value, and
// it must do so without a list call to the gateway.
TEST_F(GoalControlTest, WithoutAProjectOnlyTheEmptyEntryAndANoOpCreate)
{
    GoalComposerControl* control = place();
    loaded();
    EXPECT_EQ(gateway.listCalls, 0);
    ASSERT_EQ(selector(control)->count(), 1);
    EXPECT_EQ(selector(control)->itemText(0), "不使用目标");
    tool(control, "llm_create_goal")->click();
    // Gives a dialog opened through the event loop the chance to appear; checking for its absence
    // straight after the click could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(placed.view()->window()->findChild<GoalEditorDialog*>(), nullptr);
}

TEST_F(GoalControlTest, TheSelectorShowsLoadingThenFailureThenTheGoals)
{
    gateway.goals = {goalOf("g1", GoalRuntimeStatus::active), goalOf("g2", GoalRuntimeStatus::paused)};
    // The gate has to be closed before the control is placed. Otherwise the first list call would
    // run through and the loading state could not be observed.
    gateway.listGate.closed = true;
    // listGoals reads this flag only after passing the gate, so the held call is already set to
    // fail once the gate opens.
    gateway.failList = true;
    setProject("p1");
    GoalComposerControl* control = place(true);
    EXPECT_EQ(control->minimumWidth(), GoalComposerControl::kCompactMinWidth);
    EXPECT_EQ(control->maximumWidth(), GoalComposerControl::kCompactMaxWidth);
    EXPECT_TRUE(control->findChild<QProgressBar*>("llm_goal_loading")->isVisibleTo(control));
    // isVisibleTo asks whether the widget would show if the control did, so the answer does not
    // depend on the state of the window around it.
    EXPECT_FALSE(selector(control)->isVisibleTo(control));
    // Opening also clears the closed flag, so the later list call after the invalidation passes
    // without waiting.
    gateway.listGate.open();
    auto* failed = control->findChild<QLabel*>("llm_goal_load_failed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->isVisibleTo(control); }));
    EXPECT_FALSE(failed->toolTip().isEmpty());
    // "refused" comes from the exception text the scripted gateway throws. The tooltip must
    // explain the failure without passing that raw text on to the user.
    EXPECT_FALSE(failed->toolTip().contains("refused"));
    EXPECT_TRUE(tool(control, "llm_create_goal")->isVisibleTo(control));

    gateway.failList = false;
    // The failed result is dropped here and the list is asked for again, this time with failList
    // off, so the same control has to recover without being rebuilt.
    container.invalidate(currentProjectGoalsProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector(control)->isVisibleTo(control); }));
    // Three entries are the empty one at index 0 plus two goals, which puts g1 at index 1 and g2
    // at index 2.
    ASSERT_EQ(selector(control)->count(), 3);
    EXPECT_EQ(selector(control)->itemData(1).toString(), "g1");
}

TEST_F(GoalControlTest, ChoosingSetsTheSelectionAndTheEmptyEntryStoresNone)
{
    // This is the objective goalOf gives its goals, up to the id it appends.
    test::allowShownData({QStringLiteral("整理第三季度销售数据")});
    gateway.goals = {goalOf("g1", GoalRuntimeStatus::active), goalOf("g2", GoalRuntimeStatus::paused)};
    setProject("p1");
    GoalComposerControl* control = place();
    loaded();
    QComboBox* box = selector(control);
    box->setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // moves the index and then emits the signal itself. Index 2 is g2, because index 0 is the
    // empty entry.
    emit box->activated(2);
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::optional<QString>("g2"));
    EXPECT_TRUE(tool(control, "llm_goal_actions")->isVisibleTo(control));
    EXPECT_FALSE(tool(control, "llm_create_goal")->isVisibleTo(control));
    shoot(QStringLiteral("goal_control_selected"));
    box->setCurrentIndex(0);
    emit box->activated(0);
    // The empty entry stores no selection at all, rather than an empty id, and the create button
    // returns in place of the actions button.
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::nullopt);
    EXPECT_TRUE(tool(control, "llm_create_goal")->isVisibleTo(control));
}

TEST_F(GoalControlTest, ASelectionThatNamesNoGoalOfTheProjectOffersCreate)
{
    gateway.goals = {goalOf("g1", GoalRuntimeStatus::active)};
    // The stale id is in place before the project and the control exist, so the control meets it
    // on its first load.
    container.read(selectedGoalIdProvider).setState(QStringLiteral("deleted"));
    setProject("p1");
    GoalComposerControl* control = place();
    loaded();
    EXPECT_EQ(selector(control)->currentIndex(), 0);
    EXPECT_TRUE(tool(control, "llm_create_goal")->isVisibleTo(control));
    // The control falls back to the empty entry for display only. The stored id stays as it was,
    // so showing an unknown selection does not overwrite it.
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::optional<QString>("deleted"));
}

TEST_F(GoalControlTest, WhileARunExecutesTheSelectorAndCreateRestButTheMenuWorks)
{
    gateway.goals = {goalOf("g1", GoalRuntimeStatus::active)};
    setProject("p1");
    GoalComposerControl* control = place();
    loaded();
    // This marks a run as executing in the workspace, while g1 itself has no activeRunId. That is
    // why the selector and create are disabled but the goal's menu still offers pause as enabled.
    container.read(activeExecutionRunIdProvider).setState(QStringLiteral("run-1"));
    EXPECT_FALSE(selector(control)->isEnabled());
    EXPECT_FALSE(tool(control, "llm_create_goal")->isEnabled());
    // The selector is disabled now, so the selection is set through the provider; the control must
    // follow it and show the actions button.
    container.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    ASSERT_TRUE(tool(control, "llm_goal_actions")->isVisibleTo(control));
    choose(control, "llm_goal_action_pause");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.statusChanges.size() == 1; }));
    EXPECT_EQ(std::get<1>(gateway.statusChanges[0]), GoalRuntimeStatus::paused);
}

TEST_F(GoalControlTest, CancellingClearsTheSelectionOnlyOnceAccepted)
{
    gateway.goals = {goalOf("g1", GoalRuntimeStatus::active)};
    setProject("p1");
    container.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    GoalComposerControl* control = place();
    loaded();
    // Baseline for the reload checks below, taken after the first load has settled so that later
    // differences come from the status changes.
    const int listed = gateway.listCalls;

    // setGoalStatus throws before it records anything, so the first attempt leaves no entry in
    // statusChanges and surfaces only as an error message.
    gateway.failChanges = true;
    choose(control, "llm_goal_action_cancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 1; }));
    // A refused change leaves the selection and the loaded list alone, so the user can try again
    // on the same goal, which the second attempt does.
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::optional<QString>("g1"));
    EXPECT_EQ(gateway.listCalls, listed);

    gateway.failChanges = false;
    choose(control, "llm_goal_action_cancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return infos.size() == 1; }));
    EXPECT_EQ(infos.front(), "目标已更新");
    EXPECT_EQ(std::get<1>(gateway.statusChanges.back()), GoalRuntimeStatus::cancelled);
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::nullopt);
    // Reading the provider again lets an invalidated list be fetched before the count is compared.
    // Exactly one more call than the baseline shows that one accepted change costs one reload.
    container.read(currentProjectGoalsProvider);
    EXPECT_EQ(gateway.listCalls, listed + 1);
}

TEST_F(GoalControlTest, DismissingCompletionSendsNothing)
{
    test::allowShownData({QStringLiteral("整理第三季度销售数据")});
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::active);
    gateway.goals = {goal};
    setProject("p1");
    container.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    GoalComposerControl* control = place();
    loaded();
    choose(control, "llm_goal_action_complete");
    GoalCompletionDialog* dialog = openDialog<GoalCompletionDialog>();
    ASSERT_TRUE(dialog);
    // QPointer turns null when the dialog is destroyed, so the wait below can watch for its end
    // without touching a deleted object.
    QPointer<GoalCompletionDialog> open = dialog;
    button(dialog, "llm_goal_complete_cancel")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open; }));
    // Completing is a two-step action: the menu entry only opens the dialog, and the status is
    // sent after it is confirmed. Dismissing it leaves the selection in place too.
    EXPECT_TRUE(gateway.statusChanges.empty());
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::optional<QString>("g1"));
}

TEST_F(GoalControlTest, CreatingSelectsTheNewGoal)
{
    setProject("p1");
    GoalComposerControl* control = place();
    loaded();
    tool(control, "llm_create_goal")->click();
    GoalEditorDialog* dialog = openDialog<GoalEditorDialog>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>("llm_goal_objective")->setText(QStringLiteral("发布季度报告"));
    button(dialog, "llm_goal_editor_submit")->click();
    // The info message marks the end of the create flow, so the recorded draft and the new
    // selection are checked only after it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return infos.size() == 1; }));
    EXPECT_EQ(infos.front(), "目标已创建");
    ASSERT_EQ(gateway.created.size(), 1u);
    EXPECT_EQ(gateway.created[0].first, "p1");
    EXPECT_EQ(gateway.created[0].second.objective, "发布季度报告");
    // "g-new" is the id the scripted gateway returns from createGoal. The selection has to come
    // from that answer, since the draft carries the objective the user typed and the gateway gives
    // the id.
    EXPECT_EQ(container.read(selectedGoalIdProvider).state(), std::optional<QString>("g-new"));
}

TEST_F(GoalControlTest, EditingSendsTheUnattendedSwitch)
{
    test::allowShownData({QStringLiteral("整理第三季度销售数据")});
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::paused);
    gateway.goals = {goal};
    setProject("p1");
    container.read(selectedGoalIdProvider).setState(QStringLiteral("g1"));
    GoalComposerControl* control = place();
    loaded();
    choose(control, "llm_goal_action_edit");
    GoalEditorDialog* dialog = openDialog<GoalEditorDialog>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QCheckBox*>("llm_goal_unattended")->setChecked(true);
    button(dialog, "llm_goal_editor_submit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.updated.size() == 1; }));
    EXPECT_EQ(std::get<0>(gateway.updated[0]).goalId, "g1");
    // The tuple holds goal, draft and unattended flag in that order. The switch travels as its own
    // argument to updateGoal, next to the draft.
    EXPECT_TRUE(std::get<2>(gateway.updated[0]));
}

} // namespace
} // namespace tolvane::test
