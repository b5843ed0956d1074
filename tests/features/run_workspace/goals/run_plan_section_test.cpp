// The plan card: the status a step shows (its latest attempt's outcome, else its own), subtitles
// without stray separators, the reconciliation above the rationale in its colour, the actions only
// for a known run; and the revision history in each state of its source. The card in English.

#include "goals_fixture.h"

#include "features/run_workspace/goals/run_plan_labels.h"
#include "features/run_workspace/goals/run_plan_node_tile.h"
#include "features/run_workspace/goals/run_plan_revision_dialog.h"
#include "features/run_workspace/goals/run_workspace_plan_section.h"

#include "core/widgets/theme/theme_context.h"

#include "tests/wiring/routed_pages/widget_churn.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QLayout>
#include <QVBoxLayout>

namespace tolvane::test {
namespace {

// The defaults leave the assignee unspecified and the summary null, so a node built from three
// arguments gives its subtitle nothing to join.
RunPlanNode node(const QString& id, const QString& title, RunPlanNodeStatus status,
    RunPlanAssigneeKind assignee = RunPlanAssigneeKind::unspecified, const QString& summary = {})
{
    RunPlanNode made;
    made.nodeId = id;
    made.title = title;
    made.status = status;
    made.assigneeKind = assignee;
    made.userVisibleSummary = summary;
    return made;
}

// The attempt is tied to its step only by nodeId. Its place in the plan's list is what makes it
// earlier or later than another attempt at the same step.
RunPlanAttempt attempt(const QString& nodeId, RunPlanAttemptOutcome outcome, const QString& result = {})
{
    return RunPlanAttempt{nodeId, outcome, result};
}

// Each step covers a different case: n1 has a summary, an assignee and two attempts, n2 has one
// attempt still running, and n3 has no attempt at all. The run id is a parameter so that a test
// can also ask for a plan without a run.
RunPlan samplePlan(const QString& runId)
{
    RunPlan plan;
    plan.runId = runId;
    plan.revision = 3;
    plan.source = RunPlanRevisionSource::userGuidance;
    // The spaces at both ends are deliberate: the card is expected to show the sentence without
    // them.
    plan.rationale = QStringLiteral("  按用户要求先核对数据再作图。 ");
    plan.reconciliation.status = RunPlanReconciliationStatus::stale;
    plan.reconciliation.userVisibleSummary = QStringLiteral("第 2 步的结果需要复核");
    plan.nodes = {node("n1", "读取销售表", RunPlanNodeStatus::pending, RunPlanAssigneeKind::currentAgent, "三张表"),
        node("n2", "核对数据", RunPlanNodeStatus::pending, RunPlanAssigneeKind::childAgent),
        node("n3", "生成图表", RunPlanNodeStatus::ready)};
    // Order matters here. The failed attempt at n1 comes before the succeeded one, so n1 must read
    // as succeeded, and the text of the failure must not reach its subtitle.
    plan.attempts = {attempt("n1", RunPlanAttemptOutcome::failed, "文件被占用"),
        attempt("n1", RunPlanAttemptOutcome::succeeded, " 已读取 1,204 行 "),
        attempt("n2", RunPlanAttemptOutcome::running)};
    return plan;
}

TEST(RunPlanLabels, AStepShowsItsLatestAttemptsOutcomeWhenItSaysSomething)
{
    // The first two rows are the fallback: with no attempt, or one whose outcome is unspecified,
    // the step's own status stands. In the other rows the outcome replaces it.
    const struct {
        std::optional<RunPlanAttemptOutcome> outcome;
        RunPlanNodeStatus shown;
    } cases[] = {{std::nullopt, RunPlanNodeStatus::pending}, {RunPlanAttemptOutcome::unspecified, RunPlanNodeStatus::pending},
        {RunPlanAttemptOutcome::running, RunPlanNodeStatus::running},
        {RunPlanAttemptOutcome::succeeded, RunPlanNodeStatus::succeeded},
        {RunPlanAttemptOutcome::failed, RunPlanNodeStatus::failed},
        {RunPlanAttemptOutcome::cancelled, RunPlanNodeStatus::cancelled},
        {RunPlanAttemptOutcome::skipped, RunPlanNodeStatus::skipped}};
    // The step stays pending through the whole table, so any other status shown can only have come
    // from the attempt.
    const RunPlanNode pending = node("n", "步骤", RunPlanNodeStatus::pending);
    for (const auto& c : cases) {
        const auto made = c.outcome ? std::optional(attempt("n", *c.outcome)) : std::nullopt;
        EXPECT_EQ(shownNodeStatus(pending, made), c.shown);
    }
    // n1 has two attempts and the later in the list is kept. n3 has none, so looking it up gives
    // an empty value rather than a made-up outcome.
    const auto latest = latestAttempts(samplePlan("r1"));
    EXPECT_EQ(attemptOf(latest, "n1")->outcome, RunPlanAttemptOutcome::succeeded);
    EXPECT_FALSE(attemptOf(latest, "n3"));
}

TEST(RunPlanLabels, SubtitlesJoinOnlyWhatIsThere)
{
    // With no summary, an unspecified assignee and no attempt there is nothing to join, and the
    // subtitle is empty rather than a lone separator.
    EXPECT_EQ(runPlanNodeSubtitle(node("n", "t", RunPlanNodeStatus::pending), std::nullopt), "");
    // A result made only of blanks counts as missing.
    EXPECT_EQ(runPlanNodeSubtitle(node("n", "t", RunPlanNodeStatus::pending), attempt("n", RunPlanAttemptOutcome::failed, "  ")), "");
    // The result is trimmed before joining, and the unspecified assignee adds no part of its own,
    // so two parts give exactly one separator.
    EXPECT_EQ(runPlanNodeSubtitle(node("n", "t", RunPlanNodeStatus::pending, RunPlanAssigneeKind::unspecified, "摘要"),
                  attempt("n", RunPlanAttemptOutcome::failed, " 超时 ")),
        "摘要 · 超时");
}

class PlanSectionTest : public GoalsTest {
protected:
    // Gives the view its layout, and a widget can hold only one, so a test calls this once. The
    // layout makes the section a child of the view, so the returned pointer is for looking and not
    // for deleting. The stretch below takes the spare height, which would otherwise pull the card
    // taller.
    RunWorkspacePlanSection* place(RunPlan plan)
    {
        auto* section = new RunWorkspacePlanSection(container, std::move(plan));
        auto* column = new QVBoxLayout(placed.view());
        column->addWidget(section);
        column->addStretch(1);
        placed.view()->resize(420, 520);
        return section;
    }

    // isVisibleTo asks whether the button would show once the given widget does, so the answer
    // doesn't depend on a window being on screen. A hidden button and a missing one both come back
    // as null.
    QPushButton* shownButton(QWidget* within, const QString& key)
    {
        QPushButton* found = button(within, key);
        return found && found->isVisibleTo(within) ? found : nullptr;
    }
};

// A later plan of the run is set where the card stands: a step that completes keeps its row, a new
// step gets one, a rationale gone hides its line, and the card stays folded as the user left it.
TEST_F(PlanSectionTest, ALaterPlanIsSetWhereTheCardStands)
{
    test::allowShownData({QStringLiteral("三张表"), QStringLiteral("已读取"), QStringLiteral("步的结果需要复核"), QStringLiteral("第"), QStringLiteral("行")});
    test::allowShownData({QStringLiteral("按用户要求先核对数据再作图"), QStringLiteral("核对数据"), QStringLiteral("生成图表"), QStringLiteral("读取销售表"),
                          QStringLiteral("检查图表")});
    RunPlan plan = samplePlan("r1");
    RunWorkspacePlanSection* section = place(plan);
    placed.view()->show();
    QCoreApplication::processEvents();
    // Guarded pointers turn null when their tile is deleted, so the later comparison fails cleanly
    // instead of matching a new tile that happens to sit at an old address.
    QList<QPointer<RunPlanNodeTile>> before;
    for (RunPlanNodeTile* tile : section->findChildren<RunPlanNodeTile*>())
        before << tile;
    ASSERT_EQ(before.size(), 3);
    // Folding comes before the later plan, so that finding the card still folded afterwards shows
    // that setPlan left the user's choice alone.
    section->setExpanded(false);

    // Watching starts once the first plan is fully laid out, so that only what setPlan does to the
    // card is counted.
    const WidgetChurn churn(section);
    plan.revision = 4;
    // n3 has no attempt, so its new status must come through from the node itself. The added n4
    // goes last in the list, which is why its tile is looked for at index 3.
    plan.nodes[2].status = RunPlanNodeStatus::succeeded;
    plan.nodes.push_back(node("n4", "检查图表", RunPlanNodeStatus::pending));
    plan.rationale.clear();
    section->setPlan(plan);
    QCoreApplication::processEvents();
    // processEvents doesn't run deferred deletes when called outside an event loop. Without this
    // line a tile dropped through deleteLater would still be alive, and the count below would read
    // zero whether or not rows were rebuilt.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
    EXPECT_FALSE(section->expanded());
    // The three old tiles must be the same objects in the same places, with the new one after
    // them. The count is asserted first because the lines below index up to 3.
    const auto tiles = section->findChildren<RunPlanNodeTile*>();
    ASSERT_EQ(tiles.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tiles[i], before[i].data()) << i;
    EXPECT_EQ(tiles[2]->shownStatus(), RunPlanNodeStatus::succeeded);
    EXPECT_EQ(tiles[2]->statusText(), runPlanStatusLabel(RunPlanNodeStatus::succeeded));
    EXPECT_EQ(section->findChild<QLabel*>("llm_run_plan_revision")->text(), "第 4 版 · 用户纠正");
    EXPECT_FALSE(section->findChild<QLabel*>("llm_run_plan_rationale")->isVisibleTo(section));

    // Unfolded, the new step stands last and the actions are there for the run.
    section->setExpanded(true);
    QCoreApplication::processEvents();
    // Order is read from the layout the tiles share. An index exactly one higher means nothing
    // stands between n3 and n4. indexOf gives -1 for a widget that isn't a direct item, so the row
    // of actions must sit in this same layout for the next comparison to hold.
    QLayout* content = tiles[0]->parentWidget()->layout();
    EXPECT_EQ(content->indexOf(tiles[3]), content->indexOf(tiles[2]) + 1);
    EXPECT_LT(content->indexOf(tiles[3]), content->indexOf(section->findChild<QWidget*>("llm_run_plan_actions")));
    EXPECT_TRUE(shownButton(section, "llm_run_plan_history"));
}

TEST_F(PlanSectionTest, TheCardShowsStepsReconciliationAndRationaleInOrder)
{
    test::allowShownData({QStringLiteral("三张表"), QStringLiteral("已读取"), QStringLiteral("步的结果需要复核"), QStringLiteral("第"), QStringLiteral("行")});
    test::allowShownData({QStringLiteral("按用户要求先核对数据再作图"), QStringLiteral("核对数据"), QStringLiteral("生成图表"), QStringLiteral("读取销售表")});
    RunWorkspacePlanSection* section = place(samplePlan("r1"));
    EXPECT_EQ(section->findChild<QLabel*>("llm_run_plan_revision")->text(), "第 3 版 · 用户纠正");
    auto* reconciliation = section->findChild<QLabel*>("llm_run_plan_reconciliation");
    auto* rationale = section->findChild<QLabel*>("llm_run_plan_rationale");
    ASSERT_TRUE(reconciliation && rationale);
    EXPECT_EQ(rationale->text(), "按用户要求先核对数据再作图。");
    // Both lines must be items of this one layout: a rationale placed elsewhere would have index
    // -1 and fail the comparison.
    QLayout* content = reconciliation->parentWidget()->layout();
    EXPECT_LT(content->indexOf(reconciliation), content->indexOf(rationale));
    // Qt puts off polishing until a widget is first shown, so it is forced here before the palette
    // is read. A stale reconciliation takes the error colour, while one being revised takes the
    // primary colour in a later test.
    reconciliation->ensurePolished();
    EXPECT_EQ(reconciliation->palette().color(QPalette::WindowText), themeOf(section).colorScheme.error);

    const auto tiles = section->findChildren<RunPlanNodeTile*>();
    ASSERT_EQ(tiles.size(), 3);
    // n1 says pending about itself; succeeded comes from the second of its two attempts.
    EXPECT_EQ(tiles[0]->shownStatus(), RunPlanNodeStatus::succeeded);
    // The parts come in the order summary, assignee, result of the latest attempt. The result was
    // given with a space at each end and is trimmed, so the separators stay evenly spaced.
    EXPECT_EQ(tiles[0]->subtitle(), "三张表 · 当前 Agent · 已读取 1,204 行");
    // n2 is pending but its attempt is running, so the attempt decides. n3 has no attempt and
    // shows its own ready status.
    EXPECT_EQ(tiles[1]->statusText(), "进行中");
    EXPECT_EQ(tiles[2]->statusText(), "可执行");
    EXPECT_TRUE(button(section, "llm_run_plan_history"));
    EXPECT_TRUE(button(section, "llm_run_plan_correct"));
    shoot(QStringLiteral("plan_section"));
}

// In English the revision line, the steps' statuses and assignees, the reconciliation and the
// actions read in English; the steps and their results are the run's own words.
TEST_F(PlanSectionTest, InEnglishTheCardShowsNoChineseText)
{
    // The English table is in place before the card is built. Nothing in this test announces a
    // language change to a card already standing, so setting it later would not do.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The plan has the shape of samplePlan but its own words are in English, so any Chinese text
    // found on the card must come from the card's labels and not from the data.
    RunPlan plan;
    plan.runId = QStringLiteral("r1");
    plan.revision = 3;
    plan.source = RunPlanRevisionSource::userGuidance;
    plan.rationale = QStringLiteral("Check the data before drawing, as asked.");
    plan.reconciliation.status = RunPlanReconciliationStatus::stale;
    plan.reconciliation.userVisibleSummary = QStringLiteral("Step 2 needs another look");
    plan.nodes = {node("n1", "Read the sales sheet", RunPlanNodeStatus::pending, RunPlanAssigneeKind::currentAgent, "Three sheets"),
        node("n2", "Check the data", RunPlanNodeStatus::pending, RunPlanAssigneeKind::childAgent),
        node("n3", "Draw the charts", RunPlanNodeStatus::ready)};
    plan.attempts = {attempt("n1", RunPlanAttemptOutcome::succeeded, "1,204 rows read"), attempt("n2", RunPlanAttemptOutcome::running)};
    RunWorkspacePlanSection* section = place(plan);
    QCoreApplication::processEvents();
    const QStringList chinese = chineseTextsShown(section);
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
    shoot(QStringLiteral("plan_section_en"));
}

TEST_F(PlanSectionTest, WithoutARunTheActionsAreAbsent)
{
    // A null run id stands for a plan whose run isn't known. The reconciliation is still drawn, so
    // the same plan also serves to check the colour for revising.
    RunPlan plan = samplePlan(QString());
    plan.reconciliation.status = RunPlanReconciliationStatus::revising;
    RunWorkspacePlanSection* section = place(plan);
    // Null covers both a hidden and an absent button, so the card may drop its actions either way.
    EXPECT_FALSE(shownButton(section, "llm_run_plan_history"));
    EXPECT_FALSE(shownButton(section, "llm_run_plan_correct"));
    auto* reconciliation = section->findChild<QLabel*>("llm_run_plan_reconciliation");
    reconciliation->ensurePolished();
    EXPECT_EQ(reconciliation->palette().color(QPalette::WindowText), themeOf(section).colorScheme.primary);
}

// In the panel beside the conversation (as narrow as 290, its own insets taken off) the two
// actions read whole in both languages: the second goes under the first rather than both being
// cut, and neither spills out of the card.
TEST_F(PlanSectionTest, TheActionsReadWholeInANarrowPanelInBothLanguages)
{
    test::allowShownData({QStringLiteral("第 2 步的结果需要复核"), QStringLiteral("按用户要求先核对数据再作图"), QStringLiteral("读取销售表"),
                          QStringLiteral("三张表"), QStringLiteral("已读取 1,204 行"), QStringLiteral("核对数据"), QStringLiteral("生成图表")});
    // The table is set first and a new card built for each language, so both widths are measured
    // with labels in that language.
    for (const Language language : {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_EN_US}) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        auto* section = new RunWorkspacePlanSection(container, samplePlan("r1"));
        auto* column = new QVBoxLayout(placed.view());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(section);
        column->addStretch(1);
        // The wide size comes first and 290 - 24 = 266 second, so the same card has to rearrange
        // its actions when the window shrinks.
        for (const int width : {420, 290 - 2 * 12}) {
            SCOPED_TRACE(::testing::Message() << (language == brivanta::common::LANGUAGE_EN_US ? "en " : "zh ") << width);
            placed.view()->window()->resize(width, 640);
            QCoreApplication::processEvents();
            const QRect card = section->rect();
            QList<QRect> taken;
            for (const char* key : {"llm_run_plan_history", "llm_run_plan_correct"}) {
                QPushButton* action = button(section, QString::fromLatin1(key));
                ASSERT_TRUE(action && action->isVisible());
                // The size hint is the width the button needs for its whole label; anything
                // narrower cuts the text.
                EXPECT_GE(action->width(), action->sizeHint().width()) << key << ": its label is cut";
                // A button's own position is relative to its direct parent. Mapping it to the
                // section puts both buttons and the card's rectangle in one coordinate system,
                // where they can be compared.
                const QRect at(action->mapTo(section, QPoint(0, 0)), action->size());
                EXPECT_TRUE(card.contains(at)) << key << " spills out of the card";
                // The list is empty for the first button, so the only overlap tested is the second
                // button against the first.
                for (const QRect& other : taken)
                    EXPECT_FALSE(at.intersects(other)) << key << " lies over the other action";
                taken << at;
            }
            if (width == 290 - 2 * 12)
                shoot(language == brivanta::common::LANGUAGE_EN_US ? QStringLiteral("plan_actions_narrow_en")
                                                                   : QStringLiteral("plan_actions_narrow"));
        }
        // Both go before the next language: the view can't take a new layout while the old one is
        // installed, and the old card would otherwise remain among its children.
        delete section;
        delete column;
    }
}

// A history source the test moves from state to state.
struct ScriptedHistory {
    // Left as constructed until the test sets it, which the dialog shows as loading.
    AsyncValue<RunPlanRevisionList> value;
    // Holds one listener: a second subscription would replace the first.
    std::function<void()> changed;

    RunPlanRevisionHistory history()
    {
        // Both functions capture this object, so it must stay in place while a dialog reads from
        // it. The QObject passed in is ignored and the subscription returned is an empty one, so
        // the callback stays until replaced, and states are set only while the dialog is open.
        return {[this] { return value; }, [this](QObject*, std::function<void()> callback) {
                    changed = std::move(callback);
                    return Subscription();
                }};
    }
    void set(AsyncValue<RunPlanRevisionList> next)
    {
        // The value is stored before the listener is told, because the listener comes back for it
        // through the getter. With no listener yet, the value simply waits to be read.
        value = std::move(next);
        if (changed)
            changed();
    }
};

TEST_F(PlanSectionTest, TheHistoryFollowsItsSource)
{
    test::allowShownData({QStringLiteral("三张表"), QStringLiteral("先核对数据"), QStringLiteral("已读取"), QStringLiteral("按用户要求先核对数据再作图"), QStringLiteral("核对数据"), QStringLiteral("步的结果需要复核"), QStringLiteral("步需要复核"), QStringLiteral("生成图表"), QStringLiteral("第"), QStringLiteral("行"), QStringLiteral("读取销售表")});
    ScriptedHistory source;
    // An inner scope replaces just the history source, and it is handed to the card directly,
    // which is why place() isn't used here. The source is held by reference and declared earlier,
    // so it outlives the scope. The check inside makes sure the history is asked for with the
    // plan's own run id.
    ProviderContainer scope{container, {runPlanRevisionHistorySourceProvider.overrideWithValue(
        RunPlanRevisionHistorySource([&](ProviderContainer&, QString runId) {
            EXPECT_EQ(runId, "r1");
            return source.history();
        }))}};
    RunWorkspacePlanSection* section = new RunWorkspacePlanSection(scope, samplePlan("r1"));
    auto* column = new QVBoxLayout(placed.view());
    column->addWidget(section);
    column->addStretch(1);
    // The click returns with the dialog standing, so the test can go on to move the source
    // underneath it.
    button(section, "llm_run_plan_history")->click();
    auto* dialog = openDialog<RunPlanRevisionDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shownState(), "loading");

    // The exception carries a text of its own, to show that the dialog reports a failure without
    // passing that text on to the user.
    source.set(AsyncValue<RunPlanRevisionList>::error(std::make_exception_ptr(std::runtime_error("backend detail"))));
    EXPECT_EQ(dialog->shownState(), "error");
    auto* error = dialog->findChild<QLabel*>("llm_run_plan_history_error");
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->text().contains("backend detail"));

    // An answer with no revisions is a state of its own, separate from both loading and error.
    source.set(AsyncValue<RunPlanRevisionList>::data({}));
    EXPECT_EQ(dialog->shownState(), "empty");

    RunPlanRevisionSummary second;
    second.revision = 2;
    second.source = RunPlanRevisionSource::userGuidance;
    second.authorKind = RunPlanRevisionAuthorKind::user;
    second.rationale = QStringLiteral("先核对数据");
    second.reconciliation.status = RunPlanReconciliationStatus::stale;
    second.reconciliation.userVisibleSummary = QStringLiteral("第 2 步需要复核");
    RunPlanRevisionSummary first;
    first.revision = 1;
    first.source = RunPlanRevisionSource::initialPlanning;
    first.authorKind = RunPlanRevisionAuthorKind::currentAgent;
    first.reconciliation.status = RunPlanReconciliationStatus::current;
    // The newer revision is given first. The entry looked up below is found by its revision number
    // and not by its place in the list.
    source.set(AsyncValue<RunPlanRevisionList>::data({second, first}));
    EXPECT_EQ(dialog->shownState(), "list");
    QWidget* entry = dialog->findChild<QWidget*>("llm_run_plan_revision_2");
    ASSERT_TRUE(entry);
    // The complete list of labels is compared, so an extra, missing or reordered one fails: the
    // revision, the reconciliation status, author with source, the rationale, then the
    // reconciliation summary.
    QStringList texts;
    for (QLabel* label : entry->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{"第 2 版", "需要复核", "用户 · 用户纠正", "先核对数据", "第 2 步需要复核"}));
    shoot(QStringLiteral("plan_history"));
    button(dialog, "llm_run_plan_history_close")->click();
}

} // namespace
} // namespace tolvane::test
