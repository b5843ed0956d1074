// A shown run making progress, one step after another (a tool call, a status, a plan step, a
// cost line, an artifact, an approval that comes and is answered, a sub-agent, the page left while
// a refresh waits, another language and theme): each step is set where the panel stands. No widget
// goes but the answered approval's own, the focused approval button keeps the focus, a selected
// text its selection, the scroll stays where the user put it and the blocks he opened stay open.
// Another task's run still leaves nothing of the last run's.

#include "tests/features/run_workspace/presentation/run_workspace_panel_fixture.h"

#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

#include <QScrollBar>

namespace tolvane::test {
namespace {

// Drives one open panel through a table of run changes and measures after each one what the panel
// kept. A step edits the scripted data and reloads the provider that reads it, or changes the
// window, language or theme; settling then lets the panel take the change in. The steps share the
// script and the panel and build on each other, so their order matters: the expected counts add up
// from one step to the next. The section makers and setters of this class stand in for the
// fixture's, so that focus, selection and plan states can be observed.
class PanelProgressTest : public PanelTest {
protected:
    ~PanelProgressTest() override
    {
        // This body runs before the fixture's own members are destroyed, so the panel is let go
        // here, while the translation table is still set, and the table is cleared only after it.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    // Approvals as buttons, so that one can hold the focus; the plan as its steps' states; the
    // memory review as a text the user can select.
    RunWorkspaceSections focusableSections()
    {
        // Starts from the fixture's sections and replaces only the functions the test needs; the
        // others stay as the fixture made them.
        RunWorkspaceSections s = sections();
        s.approvalTile.make = [](const RunApproval& a) -> QWidget* {
            auto* tile = new QPushButton(QStringLiteral("approval ") + a.approvalId);
            tile->setObjectName(QStringLiteral("section_approval"));
            return tile;
        };
        // Writes into the button that make returned, which keeps the widget and with it the focus.
        // The cast holds only as long as make returns a QPushButton.
        s.approvalTile.set = [](QWidget* tile, const RunApproval& a) {
            static_cast<QPushButton*>(tile)->setText(QStringLiteral("approval ") + a.approvalId);
        };
        // One text for the whole plan, such as "n1=" and the status as a number, with a space
        // between nodes, so a changed status shows as a changed text.
        const auto steps = [](const RunPlan& plan) {
            QStringList states;
            for (const RunPlanNode& node : plan.nodes)
                states << node.nodeId + QLatin1Char('=') + QString::number(int(node.status));
            return states.join(QLatin1Char(' '));
        };
        // The helper is captured by value, since the panel calls these functions after this method
        // has returned.
        s.planSection.make = [steps](const RunPlan& plan) -> QWidget* {
            auto* section = new QLabel(steps(plan));
            section->setObjectName(QStringLiteral("section_plan"));
            return section;
        };
        s.planSection.set = [steps](QWidget* section, const RunPlan& plan) { static_cast<QLabel*>(section)->setText(steps(plan)); };
        // The fixture's maker is copied before the member is replaced, so the new function can
        // wrap it and only adds to the label it returns.
        const auto makeReview = s.memoryReview.make;
        s.memoryReview.make = [makeReview](const std::vector<ProjectMemory>& memories) {
            auto* review = static_cast<QLabel*>(makeReview(memories));
            // A plain QLabel holds a selection only while its text is selectable; without these
            // flags setSelection would select nothing.
            review->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            return review;
        };
        return s;
    }

    QScrollBar* scrollBar() { return panel->findChild<QScrollArea*>(QStringLiteral("llm-run-workspace-content"))->verticalScrollBar(); }

    // Reads the visible widgets under a key as texts. A tile gives title and status with a bar
    // between, as in "grep|已完成"; a widget of another kind adds nothing.
    QStringList shownTexts(const QString& key)
    {
        QStringList texts;
        for (QWidget* widget : visible(key)) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts << label->text();
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                texts << button->text();
            else if (auto* tile = qobject_cast<RunWorkspaceTile*>(widget))
                texts << tile->title() + QLatin1Char('|') + tile->status();
        }
        return texts;
    }
};

TEST_F(PanelProgressTest, EachStepOfARunIsSetWhereThePanelStands)
{
    test::allowShownData({QStringLiteral("迁移报告"), QStringLiteral("概念"), QStringLiteral("证据"), QStringLiteral("报告二")});
    fillEveryTile();
    // Exactly one pending approval to begin with, so the button that takes the focus is the first
    // and a later one is the second.
    script.workspace.approvals = {approval("a1", RunApprovalStatus::pending)};
    script.plan.runId = QStringLiteral("r1");
    script.plan.revision = 1;
    script.memories.resize(2);
    script.plan.nodes = {RunPlanNode{.nodeId = QStringLiteral("n1"), .title = QStringLiteral("plan"),
                                     .status = RunPlanNodeStatus::running}};
    // The low height makes the content longer than its view, so there is something to scroll.
    open(420, 520, focusableSections());
    // Qt gives a widget the keyboard focus only in the active window, so the window is activated
    // before setFocus.
    QApplication::setActiveWindow(placed->window());
    for (auto* tile : panel->findChildren<WorkspaceExpansionTile*>())
        tile->setExpanded(true);
    // Opening the blocks changes the content's height; the layout has to be done before the scroll
    // range is read.
    settle();
    const QList<QPushButton*> approvals = visible<QPushButton>(QStringLiteral("section_approval"));
    ASSERT_EQ(approvals.size(), 1);
    // A QPointer turns null when its widget is destroyed, so a button that was replaced by an
    // equal one is noticed.
    const QPointer<QPushButton> focused = approvals.first();
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    const QPointer<QLabel> review = visible<QLabel>(QStringLiteral("section_memory")).value(0);
    ASSERT_FALSE(review.isNull());
    review->setSelection(0, 8);
    ASSERT_EQ(review->selectedText(), QStringLiteral("memories"));
    // A scroll bar clamps its value to its maximum. A range above 100 makes sure that 100 is
    // really reached and is not the end.
    ASSERT_GT(scrollBar()->maximum(), 100);
    scrollBar()->setValue(100);

    auto& workspace = scope->read(currentRunWorkspaceProvider);
    // Looks the second approval button up at the moment of the call; null while there is only one.
    const auto answered = [this] { return visible<QPushButton>(QStringLiteral("section_approval")).value(1); };
    QPointer<QWidget> leaving;
    int leavingWidgets = 0;
    const struct {
        const char* what;
        std::function<void()> step;
        // What shows it, by key, once the step is taken.
        QString key;
        // Left empty when the step has no text to look for; the loop then skips that check.
        QString shown;
    } steps[] = {
        {"a tool call arrives", [&] {
             script.workspace.toolCalls.push_back({.toolCallId = QStringLiteral("c3"), .toolName = QStringLiteral("grep"),
                                                   .status = RunToolCallStatus::running});
             workspace.reload();
         }, QStringLiteral("run_workspace_metric_text"), QStringLiteral("工具 3")},
        {"the run's status changes", [&] {
             // The tool count stays at 3 here. The status itself is checked after the loop, on the
             // dot's tooltip.
             script.workspace.run->status = QStringLiteral("waiting_user");
             workspace.reload();
         }, QStringLiteral("run_workspace_metric_text"), QStringLiteral("工具 3")},
        {"the tool call completes", [&] {
             script.workspace.toolCalls.back().status = RunToolCallStatus::completed;
             script.workspace.toolCalls.back().success = true;
             script.workspace.toolCalls.back().outcome = ToolCallOutcome::completed;
             workspace.reload();
         }, QStringLiteral("run_workspace_tool_call"), QStringLiteral("grep|已完成")},
        {"a plan step completes", [&] {
             // The plan is read by a provider of its own, so that one is reloaded and not the
             // workspace.
             script.plan.nodes.front().status = RunPlanNodeStatus::succeeded;
             scope->read(currentRunPlanProvider).reload();
         }, QStringLiteral("section_plan"), QStringLiteral("n1=%1").arg(int(RunPlanNodeStatus::succeeded))},
        {"a cost line arrives", [&] {
             script.cost.lines.push_back(RunCostLine{.abilityId = QStringLiteral("image_ocr"), .committedAmount = 2});
             scope->read(currentRunCostSummaryProvider).reload();
         }, QStringLiteral("run_cost_line"), {}},
        {"an artifact arrives", [&] {
             script.workspace.artifacts.push_back(ArtifactInfo{.artifactId = QStringLiteral("f2"), .kind = QStringLiteral("markdown"),
                                                               .title = QStringLiteral("报告二")});
             workspace.reload();
         }, QStringLiteral("run_workspace_artifact"), QStringLiteral("报告二|markdown")},
        {"an approval comes", [&] {
             script.workspace.approvals.push_back(approval("a2", RunApprovalStatus::pending));
             workspace.reload();
         }, QStringLiteral("section_approval"), QStringLiteral("approval a2")},
        {"it is answered", [&] {
             // Taken before the reload, while the button still exists: afterwards it could be
             // neither found nor counted.
             leaving = answered();
             // The button and its descendants; a button without children gives 1. A button that
             // was not found gives -1, which the loop does not take as an allowed loss.
             leavingWidgets = leaving ? 1 + int(leaving->findChildren<QWidget*>().size()) : -1;
             // The last approval is a2, so the focused a1 is not the one that goes.
             script.workspace.approvals.back().status = RunApprovalStatus::approved;
             workspace.reload();
         }, QStringLiteral("section_approval"), QStringLiteral("approval a1")},
        {"a sub-agent appears", [&] {
             // The text is the sub-agent's id and the run's version, which the steps before left
             // alone.
             script.workspace.subAgents.push_back(RunSubAgent{.subAgentId = QStringLiteral("s1")});
             workspace.reload();
         }, QStringLiteral("section_sub_agent"), QStringLiteral("s1@3")},
        {"the page is left while a refresh waits, and shown again", [&] {
             script.workspace.toolCalls.push_back({.toolCallId = QStringLiteral("c4"), .toolName = QStringLiteral("ls")});
             // No settling between the reload and hide(), so the refresh is still waiting when the
             // window goes out of sight.
             workspace.reload();
             placed->window()->hide();
             settle();
             placed->window()->show();
             // Hiding took the window's activation away; the focus check needs it back.
             QApplication::setActiveWindow(placed->window());
         }, QStringLiteral("run_workspace_metric_text"), QStringLiteral("工具 4")},
        {"another language", [&] { useLanguage(brivanta::common::LANGUAGE_EN_US); },
         QStringLiteral("run_workspace_metric_text"), QStringLiteral("Tools 4")},
        {"another theme", [&] { placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); },
         QStringLiteral("run_workspace_metric_text"), QStringLiteral("Tools 4")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Made anew before each step, so it counts that step's widgets alone.
        const WidgetChurn churn(panel);
        step.step();
        settle();
        // Widgets given to deleteLater go only when this event is delivered. Sending it here makes
        // them count in the step that dropped them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Widgets may go only in the step that set leavingWidgets, and only once the answered
        // button is really gone; elsewhere the allowed number is 0.
        const int gone = leaving.isNull() && leavingWidgets > 0 ? leavingWidgets : 0;
        EXPECT_EQ(churn.destroyed(), gone) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        // The pointer stays null from then on, so without this reset the following steps would be
        // expected to lose widgets too.
        leavingWidgets = 0;
        if (!step.shown.isEmpty()) {
            EXPECT_TRUE(shownTexts(step.key).contains(step.shown)) << shownTexts(step.key).join(QLatin1Char(',')).toStdString();
        }
        ASSERT_FALSE(focused.isNull());
        EXPECT_TRUE(focused->hasFocus());
        EXPECT_EQ(scrollBar()->value(), 100);
        ASSERT_FALSE(review.isNull());
        EXPECT_EQ(review->selectedText(), QStringLiteral("memories"));
        for (auto* tile : visible<WorkspaceExpansionTile>(QStringLiteral("llm_run_technical_details")))
            EXPECT_TRUE(tile->isExpanded());
        EXPECT_TRUE(visible<WorkspaceExpansionTile>(QStringLiteral("llm_run_execution_timing")).value(0)->isExpanded());
    }
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("run_workspace_status_dot"))->toolTip(), QStringLiteral("waiting_user"));
    // One line from the filled data and the one added by the cost step.
    EXPECT_EQ(visible(QStringLiteral("run_cost_line")).size(), 2);

    // Another task's run: none of the last run's rows stay, the blocks the user opened stay open.
    const QPointer<WorkspaceExpansionTile> details = visible<WorkspaceExpansionTile>(QStringLiteral("llm_run_technical_details")).value(0);
    RunWorkspace next;
    next.run = RunInfo{.runId = QStringLiteral("r2"), .status = QStringLiteral("running")};
    next.toolCalls = {RunToolCall{.toolCallId = QStringLiteral("c9"), .toolName = QStringLiteral("cat")}};
    // Set before the run id changes, so that the first read for r2 already finds it.
    script.workspaceOfRun[QStringLiteral("r2")] = next;
    scope->read(testRunIdProvider).setState(QStringLiteral("r2"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList calls;
    // findChildren also returns hidden tiles, so a leftover row that is merely out of sight fails
    // the comparison.
    for (const RunWorkspaceTile* tile : panel->findChildren<RunWorkspaceTile*>(QStringLiteral("run_workspace_tool_call")))
        calls << tile->title();
    EXPECT_EQ(calls, QStringList{QStringLiteral("cat")});
    EXPECT_TRUE(panel->findChildren<QWidget*>(QStringLiteral("section_approval")).isEmpty());
    // The pointer was taken before the switch: the same block has to survive it, not a new one
    // opened in its place.
    ASSERT_FALSE(details.isNull());
    EXPECT_TRUE(details->isVisibleTo(panel));
    EXPECT_TRUE(details->isExpanded());
}

} // namespace
} // namespace tolvane::test
