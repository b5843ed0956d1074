// The run workspace panel on scripted reads: nothing to show takes no space, one memory candidate
// shows the header, counts and review, collapsed shows only the header, the pending block lists
// pending approvals only, sub-agents get the run's version, a failed read offers a retry, and
// screenshots of the panel with every information tile open; the same panel in English and
// following a language switch both ways; a new task starting the panel over on the parts it has.

#include "tests/features/run_workspace/presentation/run_workspace_panel_fixture.h"

namespace tolvane::test {
namespace {

TEST_F(PanelTest, ARunWithNothingToShowTakesNoSpace)
{
    script.workspace.run = RunInfo{.runId = QStringLiteral("r1"), .status = QStringLiteral("running")};
    open();
    EXPECT_TRUE(panel->showsNothing());
    EXPECT_EQ(panel->sizeHint(), QSize(0, 0));
    EXPECT_TRUE(visible(QStringLiteral("run_workspace_header")).isEmpty());
    EXPECT_FALSE(showsRunWorkspace(scope->read(runWorkspaceActivityProvider).state()));
}

// Open routes are read again every 2 s, each read a change of the route state: the route section
// takes it in place and the rest of the panel stays; a section that cannot take it is made again,
// alone.
TEST_F(PanelTest, ARouteChangeRedrawsTheRouteSectionAlone)
{
    test::allowShownData({QStringLiteral("迁移报告")});
    fillEveryTile();
    int built = 0;
    int refreshed = 0;
    bool inPlace = true;
    RunWorkspaceSections given = sections();
    given.route.hasState = [](ProviderContainer&) { return true; };
    given.route.section = [&built](ProviderContainer& in) -> QWidget* {
        ++built;
        auto* route = new QLabel(QString::number(in.read(testRouteStateProvider).state()));
        route->setObjectName(QStringLiteral("section_route"));
        return route;
    };
    given.route.refresh = [&](ProviderContainer& in, QWidget* shown) {
        if (!inPlace)
            return false;
        ++refreshed;
        static_cast<QLabel*>(shown)->setText(QString::number(in.read(testRouteStateProvider).state()));
        return true;
    };
    given.route.watched = {&testRouteStateProvider};
    open(420, 900, std::move(given));
    ASSERT_EQ(built, 1);
    const QPointer<QLabel> metric = visible<QLabel>(QStringLiteral("run_workspace_metric_text")).value(0);
    ASSERT_FALSE(metric.isNull());

    scope->read(testRouteStateProvider).setState(2);
    settle();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(built, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(metric.isNull()) << "the rest of the panel is not built again";
    ASSERT_EQ(visible<QLabel>(QStringLiteral("section_route")).size(), 1);
    EXPECT_EQ(visible<QLabel>(QStringLiteral("section_route")).first()->text(), "2");

    inPlace = false;
    scope->read(testRouteStateProvider).setState(3);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(metric.isNull()) << "the rest of the panel is not built again";
    ASSERT_EQ(visible<QLabel>(QStringLiteral("section_route")).size(), 1);
    EXPECT_EQ(visible<QLabel>(QStringLiteral("section_route")).first()->text(), "3");
}

TEST_F(PanelTest, OneMemoryCandidateShowsTheHeaderTheCountsAndTheReview)
{
    script.memories.resize(1);
    open();
    EXPECT_FALSE(panel->showsNothing());
    EXPECT_EQ(visible(QStringLiteral("run_workspace_header")).size(), 1);
    EXPECT_EQ(metricTexts(), (QStringList{QStringLiteral("工具 0"), QStringLiteral("子任务 0"), QStringLiteral("产物 0"),
                                          QStringLiteral("待处理 0"), QStringLiteral("概念 0"), QStringLiteral("记忆 1")}));
    EXPECT_EQ(visible(QStringLiteral("section_memory")).size(), 1);
    EXPECT_TRUE(showsRunWorkspace(scope->read(runWorkspaceActivityProvider).state()));
    // The area that scrolls the sections is no unnamed stop between their controls: it takes the
    // focus only while nothing in it does, and a screen reader reads it by name then.
    const QList<QWidget*> content = visible(QStringLiteral("llm-run-workspace-content"));
    ASSERT_EQ(content.size(), 1);
    EXPECT_EQ(content.first()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(content.first()->accessibleName().isEmpty());

    // Collapsed: the header alone, without the divider, and the button offers to expand.
    auto* toggle = panel->findChild<QToolButton*>(QStringLiteral("llm-run-workspace-collapse"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("收起"));
    toggle->click();
    settle();
    EXPECT_TRUE(scope->read(runWorkspaceCollapsedProvider).state());
    EXPECT_EQ(visible(QStringLiteral("run_workspace_header")).size(), 1);
    EXPECT_TRUE(visible(QStringLiteral("run_workspace_divider")).isEmpty());
    EXPECT_TRUE(visible(QStringLiteral("llm-run-workspace-content")).isEmpty());
    toggle = panel->findChild<QToolButton*>(QStringLiteral("llm-run-workspace-collapse"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("展开"));
    shoot(QStringLiteral("collapsed"));

    // Moved to another place (a sheet closed, the panel set beside the conversation instead), it
    // comes back expanded: a header alone would hide what waits there.
    auto* elsewhere = new QWidget(panel->parentWidget());
    elsewhere->setLayout(new QVBoxLayout);
    elsewhere->layout()->addWidget(panel);
    elsewhere->show();
    settle();
    EXPECT_FALSE(scope->read(runWorkspaceCollapsedProvider).state());
    EXPECT_EQ(visible(QStringLiteral("llm-run-workspace-content")).size(), 1);

    // And so when its place is hidden and shown again, or when the last panel goes.
    for (const auto& leave : std::initializer_list<std::function<void()>>{
             [&] { elsewhere->hide(); }, [&] { placed.reset(); }}) {
        const QList<QToolButton*> toggles = visible<QToolButton>(QStringLiteral("llm-run-workspace-collapse"));
        ASSERT_EQ(toggles.size(), 1);
        toggles.first()->click();
        settle();
        ASSERT_TRUE(scope->read(runWorkspaceCollapsedProvider).state());
        leave();
        EXPECT_FALSE(scope->read(runWorkspaceCollapsedProvider).state());
        if (placed)
            elsewhere->show();
        settle();
    }
}

TEST_F(PanelTest, OnlyPendingApprovalsAreListedAndSubAgentsGetTheRunsVersion)
{
    script.workspace.run = RunInfo{.runId = QStringLiteral("r1"), .version = 7, .status = QStringLiteral("waiting_user")};
    script.workspace.approvals = {approval("a1", RunApprovalStatus::pending), approval("a2", RunApprovalStatus::approved)};
    script.workspace.subAgents = {RunSubAgent{.subAgentId = QStringLiteral("s1")}};
    open();
    const auto approvals = visible<QLabel>(QStringLiteral("section_approval"));
    ASSERT_EQ(approvals.size(), 1);
    EXPECT_EQ(approvals[0]->text(), QStringLiteral("approval a1"));
    EXPECT_TRUE(metricTexts().contains(QStringLiteral("待处理 1")));
    const auto agents = visible<QLabel>(QStringLiteral("section_sub_agent"));
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents[0]->text(), QStringLiteral("s1@7"));
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("run_workspace_status_dot"))->toolTip(), QStringLiteral("waiting_user"));

    // Without run info the sub-agents are given version 0.
    script.workspace.run.reset();
    scope->read(currentRunWorkspaceProvider).reload();
    settle();
    EXPECT_EQ(visible<QLabel>(QStringLiteral("section_sub_agent"))[0]->text(), QStringLiteral("s1@0"));
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("run_workspace_status_dot"))->toolTip(), QStringLiteral("运行中"));
}

TEST_F(PanelTest, AFailedWorkspaceReadOffersARetryThatReadsAgain)
{
    test::allowShownData({QStringLiteral("报告")});
    script.failWorkspace = true;
    open();
    ASSERT_EQ(visible(QStringLiteral("run_workspace_error")).size(), 1);
    EXPECT_TRUE(scope->read(runWorkspaceActivityProvider).state().failed);
    shoot(QStringLiteral("failed"));
    const int reads = script.calls["workspace"];
    script.failWorkspace = false;
    script.workspace.artifacts = {ArtifactInfo{.artifactId = QStringLiteral("f1"), .kind = QStringLiteral("markdown"),
                                               .title = QStringLiteral("报告"), .path = QStringLiteral("docs/report.md")}};
    auto* retry = panel->findChild<QPushButton*>(QStringLiteral("run_workspace_retry"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    settle();
    EXPECT_EQ(script.calls["workspace"], reads + 1);
    EXPECT_TRUE(visible(QStringLiteral("run_workspace_error")).isEmpty());
    EXPECT_EQ(visible(QStringLiteral("run_workspace_artifact")).size(), 1);
}

// A new task starts the panel over as a panel built for it would show it: nothing of the last
// run's, its own run's blocks once they are read, and the same header, failure, first load and
// scrolling area all along. From a run with nothing to show to another, no widget goes.
TEST_F(PanelTest, ANewTaskStartsThePanelOverOnTheSameParts)
{
    test::allowShownData({QStringLiteral("报告"), QStringLiteral("计划书")});
    const auto withArtifact = [](const char* runId, const char* title) {
        RunWorkspace workspace;
        workspace.run = RunInfo{.runId = QString::fromLatin1(runId), .status = QStringLiteral("running")};
        workspace.artifacts = {ArtifactInfo{.artifactId = QString::fromLatin1(runId) + QStringLiteral("-f"),
                                            .kind = QStringLiteral("markdown"), .title = QString::fromUtf8(title)}};
        return workspace;
    };
    script.workspaceOfRun[QStringLiteral("r1")] = withArtifact("r1", "报告");
    script.workspaceOfRun[QStringLiteral("r2")] = withArtifact("r2", "计划书");
    open();
    ASSERT_EQ(visible(QStringLiteral("run_workspace_artifact")).size(), 1);
    const QStringList keys{QStringLiteral("run_workspace_header"), QStringLiteral("run_workspace_status_dot"),
        QStringLiteral("llm-run-workspace-collapse"), QStringLiteral("run_workspace_divider"), QStringLiteral("run_workspace_error"),
        QStringLiteral("run_workspace_loading"), QStringLiteral("llm-run-workspace-content")};
    QHash<QString, QPointer<QWidget>> parts;
    for (const QString& key : keys)
        parts.insert(key, panel->findChild<QWidget*>(key));

    const struct {
        const char* what;
        std::optional<QString> run;
        bool fails;
        // The titles of the artifact tiles there are, shown ones and any left over.
        QStringList artifacts;
        QString shown;  // the part in sight below the header; none when the panel takes no space
    } steps[] = {
        {"a new task, no run yet", std::nullopt, false, {}, {}},
        {"another new task", std::nullopt, false, {}, {}},
        {"its first run", QStringLiteral("r2"), false, {QStringLiteral("计划书")}, QStringLiteral("llm-run-workspace-content")},
        {"the next task's run, not read", QStringLiteral("r3"), true, {}, QStringLiteral("run_workspace_error")},
        {"the first task again", QStringLiteral("r1"), false, {QStringLiteral("报告")}, QStringLiteral("llm-run-workspace-content")},
    };
    bool nothingBefore = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const WidgetChurn churn(panel);
        script.failWorkspace = step.fails;
        scope->read(testRunIdProvider).setState(step.run);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& key : keys)
            EXPECT_EQ(parts.value(key).data(), panel->findChild<QWidget*>(key)) << key.toStdString() << " kept";
        QStringList artifacts;
        for (const RunWorkspaceTile* tile : panel->findChildren<RunWorkspaceTile*>(QStringLiteral("run_workspace_artifact")))
            artifacts << tile->title();
        EXPECT_EQ(artifacts, step.artifacts);
        EXPECT_EQ(panel->showsNothing(), step.shown.isEmpty());
        if (!step.shown.isEmpty()) {
            EXPECT_EQ(visible(step.shown).size(), 1);
        }
        if (step.shown.isEmpty() && nothingBefore) {
            EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        }
        nothingBefore = step.shown.isEmpty();
    }
}

TEST_F(PanelTest, EveryInformationTileOpen)
{
    test::allowShownData({QStringLiteral("概念")});
    test::allowShownData({QStringLiteral("证据"), QStringLiteral("迁移报告")});
    fillEveryTile();
    open(420, 2600);

    // 10 chips of 12 nodes, 8 entries of 9 edges, the late node's label resolved.
    EXPECT_EQ(panel->findChildren<QWidget*>(QStringLiteral("run_workspace_concept_node")).size(), 10);
    const auto edges = panel->findChildren<RunWorkspaceTile*>(QStringLiteral("run_workspace_concept_edge"));
    ASSERT_EQ(edges.size(), 8);
    EXPECT_EQ(edges[0]->title(), QStringLiteral("概念 0 → 概念 11"));
    ASSERT_NE(panel->findChild<QLabel*>(QStringLiteral("run_cost_uncollected_failure")), nullptr);
    for (auto* tile : panel->findChildren<WorkspaceExpansionTile*>())
        tile->setExpanded(true);
    shoot(QStringLiteral("tiles"));

    // A reload builds the blocks again; the ones the user opened stay open.
    scope->read(currentRunWorkspaceProvider).reload();
    settle();
    const auto details = visible<WorkspaceExpansionTile>(QStringLiteral("llm_run_technical_details"));
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0]->isExpanded());
}

class PanelInEnglishTest : public PanelTest {
protected:
    PanelInEnglishTest() { useLanguage(brivanta::common::LANGUAGE_EN_US); }
    ~PanelInEnglishTest() override
    {
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    // Every information tile open, as a person reading the run's details has them.
    void openEveryTile()
    {
        fillEveryTile(QStringLiteral("Migration report"), QStringLiteral("Concept"), QStringLiteral("Evidence"));
        open(420, 2600);
        for (auto* tile : panel->findChildren<WorkspaceExpansionTile*>())
            tile->setExpanded(true);
        settle();
    }

    std::string chineseShown() const { return chineseTextsShown(panel).join(QLatin1Char('\n')).toStdString(); }
};

// Header, counts, tile titles and their rows, the cost's settlement line and the project health
// read in English, and each wrapped text has the height its lines need: the longer English lines
// wrap once more than the Chinese ones.
TEST_F(PanelInEnglishTest, EveryInformationTileShowsNoChineseTextAndNoCutLine)
{
    openEveryTile();
    EXPECT_TRUE(chineseShown().empty()) << chineseShown();
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->isVisibleTo(panel) && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    settle();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("run_workspace_panel_en.png")));
}

// The open panel follows a switch to Chinese and back, the texts built from counts and amounts
// included.
TEST_F(PanelInEnglishTest, TheOpenPanelFollowsALanguageSwitchBothWays)
{
    openEveryTile();
    const QStringList english = textsShown(panel);
    ASSERT_TRUE(chineseShown().empty()) << chineseShown();

    useLanguage(brivanta::common::LANGUAGE_ZH_CN);
    settle();
    const QStringList chinese = textsShown(panel);
    for (const char* text : {"工具 2", "费用明细", "未收 · 预留 12 · 已结算 9 · 已释放 0 · 未收 3", "最近 4/50 次终态运行"})
        EXPECT_TRUE(chinese.contains(QString::fromUtf8(text))) << text << "\n" << chinese.join(QLatin1Char('\n')).toStdString();

    useLanguage(brivanta::common::LANGUAGE_EN_US);
    settle();
    EXPECT_EQ(textsShown(panel), english);
}

} // namespace
} // namespace tolvane::test
