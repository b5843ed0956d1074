// The goal editor: criteria and constraints matched by position, budget fields read leniently,
// the deadline (an existing goal's can change but not be removed), values the drop-downs do not
// offer kept unchanged, and what OK closes with; and the completion dialog's rules.

#include "goals_fixture.h"

#include "features/run_workspace/goals/goal_completion_dialog.h"
#include "features/run_workspace/goals/goal_deadline_picker.h"
#include "features/run_workspace/goals/goal_editor_dialog.h"
#include "features/run_workspace/goals/goal_editor_rules.h"

#include "core/debug/mcp_debug_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace tolvane::test {
namespace {

// Builds a criterion with just the fields the tests vary; evidence, artifacts and the system
// verifier stay at their defaults until a test fills them in.
GoalRuntimeCriterion criterion(const QString& id, const QString& text, GoalCriterionVerification verification,
    GoalCriterionRuntimeStatus status = GoalCriterionRuntimeStatus::pending)
{
    GoalRuntimeCriterion made;
    made.criterionId = id;
    made.description = text;
    made.verification = verification;
    made.status = status;
    return made;
}

TEST(GoalEditorRules, CriteriaFollowTheirPositionNotTheirText)
{
    std::vector<GoalRuntimeCriterion> before{criterion("a", "A", GoalCriterionVerification::system),
        criterion("b", "B", GoalCriterionVerification::user), criterion("c", "C", GoalCriterionVerification::user)};
    // Only the first criterion gets a verifier, so the checks below can see whether it stays with
    // the position when the text moves up.
    before[0].systemVerifier = GoalSystemVerifierRuntime{true, false, 1, {}};

    // A, B, C edited to B, C: B takes A's place and id, C takes B's, and C's old id is gone.
    const auto edited = editedCriteria(editorLines(QStringLiteral("  B \n\n   \nC")), &before);
    // editorLines trims each line and drops blank ones: the four lines "  B ", "", "   " and "C"
    // become B and C, so exactly two criteria remain.
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].criterionId, "a");
    EXPECT_EQ(edited[0].description, "B");
    // The first criterion was verified by the system, so the new text B takes over that
    // verification and the verifier along with the id "a", although B itself used to be confirmed
    // by the user.
    EXPECT_EQ(edited[0].verification, GoalCriterionVerification::system);
    EXPECT_TRUE(edited[0].systemVerifier.has_value());
    EXPECT_EQ(edited[1].criterionId, "b");
    EXPECT_EQ(edited[1].description, "C");
    for (const auto& made : edited) {
        EXPECT_EQ(made.status, GoalCriterionRuntimeStatus::pending);
        EXPECT_TRUE(made.evidenceSummary.isEmpty());
    }
    // A line beyond the goal's criteria starts a new one, confirmed by the user.
    const auto grown = editedCriteria(editorLines(QStringLiteral("A\nB\nC\nD")), &before);
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(grown[3].criterionId, "");
    EXPECT_EQ(grown[3].verification, GoalCriterionVerification::user);
    EXPECT_FALSE(grown[3].systemVerifier.has_value());
    // A text of blanks alone yields no lines and so no criteria, even though the goal had three
    // before.
    EXPECT_TRUE(editedCriteria(editorLines(QStringLiteral(" \n")), &before).empty());
}

TEST(GoalEditorRules, BudgetFieldsReadAsNonNegativeNumbers)
{
    // Anything that is not a number in the 64-bit range reads as 0, the same value as an empty
    // field. INT64_MAX itself is kept, while the twenty-digit number beyond it becomes 0 and is
    // not capped at the maximum.
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {{"", 0}, {"12", 12}, {"-5", 0}, {"abc", 0}, {"9223372036854775807", INT64_MAX},
        {"99999999999999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(nonNegativeLimit(QString::fromLatin1(c.text)), c.value) << c.text;
    // The run counts are 32-bit on the wire: a larger count is no number at all.
    const GoalRuntimeBudget budget = editedBudget("1", "2", "3", "4294967296", "5");
    // The fourth argument is the run count and the fifth the count of runs without progress.
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, so it reads as 0, while
    // "5" is kept.
    EXPECT_EQ(budget.maxRuns, 0);
    EXPECT_EQ(budget.maxConsecutiveNoProgressRuns, 5);
}

TEST(GoalEditorRules, ThePickerOpensWithinItsRange)
{
    // The instant is taken once and passed in, so the range and the expected dates rest on the
    // same moment. It is held in UTC, but the picker deals in local calendar days, hence the
    // conversions.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate today = now.toLocalTime().date();
    // Without a deadline the picker opens 86400 seconds ahead, which is one day, read as a local
    // date.
    EXPECT_EQ(deadlinePickerRange(std::nullopt, now).initial, now.addSecs(86400).toLocalTime().date());
    // A deadline already past opens on the first day the picker offers.
    const DeadlinePickerRange past = deadlinePickerRange(now.addDays(-30), now);
    EXPECT_EQ(past.initial, today);
    EXPECT_EQ(past.first, today);
    // The last day lies 315360000 seconds ahead, which is 3650 days of 86400 seconds, or ten years
    // of 365 days.
    EXPECT_EQ(past.last, now.addSecs(315360000).toLocalTime().date());
    // A chosen day means its first moment in local time, stored as UTC. With a local offset of
    // eight hours ahead, 4 March 2027 becomes 16:00 UTC on 3 March.
    EXPECT_EQ(deadlineOfDay(QDate(2027, 3, 4)), QDate(2027, 3, 4).startOfDay(Qt::LocalTime).toUTC());
}

class GoalEditorTest : public GoalsTest {
protected:
    // Drives one dialog from opening to result: show() starts it and returns a task, fill changes
    // the fields, and a click on OK or cancel ends it. An empty result means cancelled or never
    // opened; in the second case openDialog has already recorded a failure.
    std::optional<GoalEditorResult> run(std::optional<GoalRuntime> goal, const std::function<void(GoalEditorDialog*)>& fill,
        bool confirm = true)
    {
        auto shown = GoalEditorDialog::show(placed.view(), container, std::move(goal));
        GoalEditorDialog* dialog = openDialog<GoalEditorDialog>();
        if (!dialog)
            return std::nullopt;
        fill(dialog);
        if (confirm)
            button(dialog, "llm_goal_editor_submit")->click();
        else
            button(dialog, "llm_goal_editor_cancel")->click();
        // The task is awaited only after the click, because the dialog finishes through that
        // click; waiting earlier would block with nobody left to close it.
        return testing::waitForTask(std::move(shown));
    }

    // The day the scripted picker answers with. The picker reads it when it is called, so a test
    // sets it before clicking the select button.
    std::optional<QDate> pickedDay;
    // A child scope of the fixture's container in which only the deadline picker is replaced.
    // Tests that pick a deadline pass this scope to show(); run() passes the plain container and
    // so is meant for tests that leave the deadline alone.
    ProviderContainer pickerScope{container,
        {goalDeadlinePickerProvider.overrideWithValue(
            GoalDeadlinePicker([this](QWidget*, DeadlinePickerRange) -> QCoro::Task<std::optional<QDate>> { co_return pickedDay; }))}};
};

TEST_F(GoalEditorTest, ANewGoalNeedsAnObjectiveAndStartsFromTheDefaults)
{
    const auto result = run(std::nullopt, [&](GoalEditorDialog* dialog) {
        auto* ok = button(dialog, "llm_goal_editor_submit");
        EXPECT_FALSE(ok->isEnabled());
        // Blanks do not count as an objective, so OK must stay disabled until the real text is set
        // further down.
        dialog->findChild<QLineEdit*>("llm_goal_objective")->setText(QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        // The unattended switch is absent for a new goal, not just hidden, so code that looks it
        // up has to expect null here. The result then reports it as off.
        EXPECT_EQ(dialog->findChild<QCheckBox*>("llm_goal_unattended"), nullptr);
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("llm_goal_constraints_mandatory")->isChecked());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("llm_goal_max_tokens")->text(), "0");
        EXPECT_FALSE(dialog->findChild<QToolButton*>("llm_goal_deadline_clear")->isVisible());
        dialog->findChild<QLineEdit*>("llm_goal_objective")->setText(QStringLiteral("  发布季度报告 "));
        dialog->findChild<QPlainTextEdit*>("llm_goal_criteria")->setPlainText(QStringLiteral("图表齐全\n\n数据已核对"));
        dialog->findChild<QPlainTextEdit*>("llm_goal_constraints")->setPlainText(QStringLiteral("不外传客户数据\n"));
        // An emptied limit is no error: OK stays enabled and the field comes back as 0 in the
        // result.
        dialog->findChild<QLineEdit*>("llm_goal_max_runs")->setText(QString());
        EXPECT_TRUE(ok->isEnabled());
        shoot(QStringLiteral("goal_editor_create"));
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->objective, "发布季度报告");
    // The blank line between the two criteria is dropped. In the constraints the trailing line
    // break likewise adds no second entry.
    ASSERT_EQ(result->criteria.size(), 2u);
    EXPECT_EQ(result->criteria[1].verification, GoalCriterionVerification::user);
    ASSERT_EQ(result->constraints.size(), 1u);
    // Each constraint line becomes a quality constraint here, and the mandatory switch, which a
    // new goal opens with on, supplies its mandatory flag.
    EXPECT_EQ(result->constraints[0].kind, GoalRuntimeConstraintKind::quality);
    EXPECT_TRUE(result->constraints[0].mandatory);
    EXPECT_EQ(result->priority, GoalRuntimePriority::normal);
    EXPECT_EQ(result->permissionProfile.kind, GoalPermissionProfileKind::standard);
    EXPECT_EQ(result->budget.maxRuns, 0);
    EXPECT_FALSE(result->deadline);
    EXPECT_FALSE(result->unattendedContinuationEnabled);
}

TEST_F(GoalEditorTest, ValuesTheDropDownsDoNotOfferComeBackUnchanged)
{
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::active);
    // Neither this priority nor the configured profile below has an entry in its drop-down. Both
    // must survive an edit that never touches them, otherwise just opening and confirming the
    // dialog would change the goal.
    goal.priority = GoalRuntimePriority::unspecified;
    goal.permissionProfile = {GoalPermissionProfileKind::configured, QStringLiteral("profile-7")};
    goal.unattendedContinuationEnabled = true;
    goal.budget.maxTokens = 5000;
    const auto result = run(goal, [&](GoalEditorDialog* dialog) {
        // Index -1 is how a QComboBox shows that nothing is selected. On OK it has to stand for
        // keeping the goal's own value, not for falling back to a default entry.
        EXPECT_EQ(dialog->findChild<QComboBox*>("llm_goal_priority")->currentIndex(), -1);
        EXPECT_EQ(dialog->findChild<QComboBox*>("llm_goal_permission_profile")->currentIndex(), -1);
        // A goal without constraints opens with the switch off.
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("llm_goal_constraints_mandatory")->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("llm_goal_unattended")->isChecked());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("llm_goal_max_tokens")->text(), "5000");
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->priority, GoalRuntimePriority::unspecified);
    EXPECT_EQ(result->permissionProfile.kind, GoalPermissionProfileKind::configured);
    // The profile's id has to come back together with its kind, since the kind alone does not say
    // which configured profile was meant.
    EXPECT_EQ(result->permissionProfile.profileId, "profile-7");
    EXPECT_TRUE(result->unattendedContinuationEnabled);
    EXPECT_EQ(result->budget.maxTokens, 5000);
}

TEST_F(GoalEditorTest, AnExistingDeadlineCanChangeButNotBeRemoved)
{
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::active);
    // Built with the same rule the editor uses, the start of a local day, so the label and the
    // result can be compared exactly.
    goal.deadlineAt = deadlineOfDay(QDate::currentDate().addDays(10));
    pickedDay = QDate::currentDate().addDays(20);
    // run() would pass the plain container, so the dialog is opened directly with the scope that
    // holds the scripted picker.
    auto shown = GoalEditorDialog::show(placed.view(), pickerScope, goal);
    GoalEditorDialog* dialog = openDialog<GoalEditorDialog>();
    ASSERT_TRUE(dialog);
    // isHidden asks for the widget's own hidden flag, so it cannot be true merely because a parent
    // is not showing.
    EXPECT_TRUE(dialog->findChild<QToolButton*>("llm_goal_deadline_clear")->isHidden());
    EXPECT_EQ(dialog->findChild<QLabel*>("llm_goal_deadline_value")->text(),
        mediumDateText(goal.deadlineAt->toLocalTime().date(), QLocale()));
    dialog->findChild<QToolButton*>("llm_goal_deadline_select")->click();
    // The picker answers through a coroutine, so the new deadline is waited for instead of being
    // read right after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->deadline() == deadlineOfDay(*pickedDay); }));
    // Changing the deadline does not bring up the clear button: what counts is that the goal
    // already had one when the dialog opened, not whether the value was touched since.
    EXPECT_TRUE(dialog->findChild<QToolButton*>("llm_goal_deadline_clear")->isHidden());
    button(dialog, "llm_goal_editor_submit")->click();
    const auto result = testing::waitForTask(std::move(shown));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->deadline, deadlineOfDay(*pickedDay));
}

TEST_F(GoalEditorTest, ADeadlineChosenForANewGoalCanBeTakenBack)
{
    pickedDay = QDate::currentDate().addDays(3);
    auto shown = GoalEditorDialog::show(placed.view(), pickerScope, std::nullopt);
    GoalEditorDialog* dialog = openDialog<GoalEditorDialog>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>("llm_goal_objective")->setText(QStringLiteral("目标"));
    dialog->findChild<QToolButton*>("llm_goal_deadline_select")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->deadline().has_value(); }));
    auto* clear = dialog->findChild<QToolButton*>("llm_goal_deadline_clear");
    // For a new goal the button appears once a day has been chosen, because nothing is stored yet
    // that taking it back could contradict.
    ASSERT_FALSE(clear->isHidden());
    clear->click();
    // Clearing returns the label to its "not set" text, and the result then carries no deadline
    // instead of an earlier default.
    EXPECT_EQ(dialog->findChild<QLabel*>("llm_goal_deadline_value")->text(), "未设置");
    button(dialog, "llm_goal_editor_submit")->click();
    const auto result = testing::waitForTask(std::move(shown));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->deadline);
}

TEST_F(GoalEditorTest, CancellingYieldsNothing)
{
    EXPECT_FALSE(run(goalOf("g1", GoalRuntimeStatus::active), [](GoalEditorDialog*) {}, false));
}

TEST(GoalCompletionRules, EveryCriterionNeedsItsConfirmationAndEvidence)
{
    // Each input pairs the evidence text with its confirmation. A goal without criteria needs only
    // a summary; otherwise both halves are required, and blanks count as empty in the summary and
    // in the evidence.
    const struct {
        const char* name;
        QString summary;
        std::vector<GoalCriterionInput> inputs;
        bool valid;
    } cases[] = {
        {"summary only, no criteria", QStringLiteral("完成"), {}, true},
        {"blank summary", QStringLiteral("  "), {}, false},
        {"confirmed with evidence", QStringLiteral("完成"), {{QStringLiteral("报告链接"), true}}, true},
        {"unconfirmed", QStringLiteral("完成"), {{QStringLiteral("报告链接"), false}}, false},
        {"blank evidence", QStringLiteral("完成"), {{QStringLiteral("  "), true}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goalCompletionValid(c.summary, c.inputs), c.valid) << c.name;
}

TEST_F(GoalsTest, CompletionSendsEveryCriterionWithItsSourceAndTrimmedEvidence)
{
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::active);
    // The dialog starts its summary from this progress text. The test never edits it, so the
    // trimmed value in the result shows that the surrounding blanks are removed on the way out.
    goal.progressSummary = QStringLiteral(" 报告已发布 ");
    // Both criteria ask for system verification, but only c1 has been satisfied. That difference
    // decides who may write the evidence and which source is sent with it.
    goal.criteria = {criterion("c1", "图表齐全", GoalCriterionVerification::system, GoalCriterionRuntimeStatus::satisfied),
        criterion("c2", "数据已核对", GoalCriterionVerification::system)};
    goal.criteria[0].evidenceSummary = QStringLiteral("系统检查通过");
    goal.criteria[0].artifactIds = {QStringLiteral("art-1")};

    auto shown = GoalCompletionDialog::show(placed.view(), goal);
    GoalCompletionDialog* dialog = openDialog<GoalCompletionDialog>();
    ASSERT_TRUE(dialog);
    auto* ok = button(dialog, "llm_goal_complete_submit");
    auto* systemEvidence = dialog->findChild<QPlainTextEdit*>(MCPDebugKeys::llmGoalCriterionEvidence("c1"));
    auto* userEvidence = dialog->findChild<QPlainTextEdit*>(MCPDebugKeys::llmGoalCriterionEvidence("c2"));
    EXPECT_TRUE(systemEvidence->isReadOnly());
    // Not satisfied yet: the user confirms it like any other.
    EXPECT_FALSE(userEvidence->isReadOnly());
    dialog->findChild<QCheckBox*>(MCPDebugKeys::llmGoalCriterionConfirm("c1"))->setChecked(true);
    auto* confirm2 = dialog->findChild<QCheckBox*>(MCPDebugKeys::llmGoalCriterionConfirm("c2"));
    confirm2->setChecked(true);
    // c2 is confirmed but has no evidence yet, and one incomplete criterion is enough to keep OK
    // disabled for the whole dialog.
    EXPECT_FALSE(ok->isEnabled());
    userEvidence->setPlainText(QStringLiteral("  对账表第 3 页 "));
    EXPECT_TRUE(ok->isEnabled());
    // Validity is worked out again on each change, in both directions: taking the confirmation
    // back disables OK even though the evidence is still there.
    confirm2->setChecked(false);
    EXPECT_FALSE(ok->isEnabled());
    confirm2->setChecked(true);
    ok->click();
    const auto completion = testing::waitForTask(std::move(shown));
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->summary, "报告已发布");
    ASSERT_EQ(completion->criteria.size(), 2u);
    EXPECT_EQ(completion->criteria[0].verification, GoalCriterionVerification::system);
    EXPECT_EQ(completion->criteria[0].artifactIds, QStringList{"art-1"});
    // c2 asked for system verification but was still pending, so the user's confirmation is what
    // counts and it is sent as user verified. c1 keeps system, along with its artifact ids.
    EXPECT_EQ(completion->criteria[1].verification, GoalCriterionVerification::user);
    EXPECT_EQ(completion->criteria[1].evidence, "对账表第 3 页");
}

TEST_F(GoalsTest, ASystemVerifiedCriterionWithoutEvidenceKeepsCompletionClosed)
{
    GoalRuntime goal = goalOf("g1", GoalRuntimeStatus::active);
    goal.progressSummary = QStringLiteral("完成");
    // The system marked this criterion satisfied but left no evidence. Such a field is read-only,
    // so the user cannot fill the gap, and confirming it does not enable OK.
    goal.criteria = {criterion("c1", "测试通过", GoalCriterionVerification::system, GoalCriterionRuntimeStatus::satisfied)};
    auto shown = GoalCompletionDialog::show(placed.view(), goal);
    GoalCompletionDialog* dialog = openDialog<GoalCompletionDialog>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QCheckBox*>(MCPDebugKeys::llmGoalCriterionConfirm("c1"))->setChecked(true);
    EXPECT_FALSE(button(dialog, "llm_goal_complete_submit")->isEnabled());
    button(dialog, "llm_goal_complete_cancel")->click();
    // With OK out of reach, cancel is the way out, and it ends the task with an empty result so
    // that no completion is sent.
    EXPECT_FALSE(testing::waitForTask(std::move(shown)));
}

} // namespace
} // namespace tolvane::test
