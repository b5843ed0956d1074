/*
 * Answers the panel's reads from plain data that a test fills in, with no backend involved. The
 * constructor wires those reads into a provider container; the test then fills the script and
 * calls open(), which builds the panel in a box of fixed size and lets events settle. The reads
 * look at the script when they are called and not when they are wired, so data changed later is
 * seen at the next read. The current run follows a provider the test can set. The helpers that
 * look at the panel need open() to have run first.
 */
#pragma once

// The run workspace panel on scripted reads: everything the panel reads as a test sets it, the
// panel placed as the chat page's side frame holds it, and the ways a test looks at it.

#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"
#include "features/run_workspace/state/run_workspace_collapsed.h"
#include "features/run_workspace/presentation/run_workspace_panel.h"
#include "features/run_workspace/tile/run_workspace_tile.h"
#include "features/run_workspace/state/run_watcher.h"
#include "features/chat/state/run_workspace_activity.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "features/chat/projects/project_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_errors.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/text/themed_text.h"

#include "fake_clock/fake_clock.h"
#include "tests/wiring/routed_pages/widget_churn.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// The route section's state, as the wiring's route providers hold the controller's.
inline const NotifierProvider<StateHolder<int>> testRouteStateProvider{
    "testRouteStateProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(1); }};

// Starts at run r1, and an empty optional means no run. The fixture's current run id watches this
// provider, so setting it moves the panel to another run.
inline const NotifierProvider<StateHolder<std::optional<QString>>> testRunIdProvider{
    "testRunIdProvider", [](Ref&) { return std::make_unique<StateHolder<std::optional<QString>>>(QStringLiteral("r1")); }};

// The value is taken by copy because the coroutine may be awaited after the test has changed the
// script; a reference into the script would then show the new data or dangle.
template <typename T>
QCoro::Task<T> answer(T value, bool fail = false)
{
    // Thrown inside the coroutine, the error is kept in the task and comes out where the task is
    // awaited. The caller sees a read that failed, not a call that threw.
    if (fail)
        throw StateError(QStringLiteral("scripted failure"));
    co_return value;
}

// Sets just the id and the status; the other fields keep their defaults.
inline RunApproval approval(const char* id, RunApprovalStatus status)
{
    RunApproval a;
    a.approvalId = QString::fromLatin1(id);
    a.status = status;
    return a;
}

// Everything the panel reads, as the test sets it.
struct Script {
    // Answers for any run that has no entry of its own in workspaceOfRun.
    RunWorkspace workspace;
    RunPlan plan;
    RunCostSummary cost;
    std::vector<llm::ConnectorActionAuditRecord> records;
    std::vector<ProjectMemory> memories;
    ProjectConceptGraph graph;
    llm::RunRuntimeMetricsSummary metrics;
    // Fails the workspace read alone; the other reads go on answering, so a test can see the panel
    // with one part missing.
    bool failWorkspace = false;
    // A run's own workspace, where a test tells runs apart; the one above for any other.
    std::map<QString, RunWorkspace> workspaceOfRun;
    // Counts calls by the name of the read. The workspace read is the one that counts itself, and
    // a name never counted reads as zero through the index operator.
    std::map<std::string, int> calls;
};

class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        // The reads are filled in while the object can still be changed, then handed to the
        // container as const. They capture this fixture, so the script they look into must outlive
        // the container.
        auto reads = std::make_shared<RunWorkspaceReads>();
        reads->workspace = [this](QString runId) {
            // Counted before the answer is made, so a read scripted to fail is counted too.
            ++script.calls["workspace"];
            // A run's own workspace wins over the common one. With an entry for r2 alone, r2 gets
            // that entry while r1 gets script.workspace.
            const auto own = script.workspaceOfRun.find(runId);
            return answer(own != script.workspaceOfRun.end() ? own->second : script.workspace, script.failWorkspace);
        };
        reads->plan = [this](QString) { return answer(script.plan); };
        reads->cost = [this](QString) { return answer(script.cost); };
        reads->connectorActions = [this](QString) { return answer(script.records); };
        // Answers with an empty list every time: the script has no field for pending approvals.
        reads->pendingApprovals = [](QString) { return answer(std::vector<RunApproval>{}); };
        reads->memoryCandidates = [this](QString) { return answer(script.memories); };
        reads->conceptGraph = [this](QString) { return answer(script.graph); };
        reads->runtimeMetrics = [this](QString) { return answer(script.metrics); };
        // The container is made here and not where it is declared, because its overrides need the
        // finished reads. The run id override watches the test's provider instead of reading it
        // once, so a later change of run is passed on.
        scope.emplace(std::vector<Override>{
            runWorkspaceReadsProvider.overrideWithValue(std::shared_ptr<const RunWorkspaceReads>(reads)),
            currentRunIdProvider.overrideWith([](Ref& ref) { return ref.watch(testRunIdProvider); }),
            currentRunWatcherProvider.overrideWith([](Ref&) { return std::make_unique<RunWatcherNotifier>(); }),
        });
        // The project is set before any panel exists, so the first build already finds one. The
        // reads that the script answers ignore the project id, so p1 needs no matching data.
        ChatProject project;
        project.id = QStringLiteral("p1");
        project.threadId = QStringLiteral("t1");
        scope->read(currentProjectProvider).setProject(project);
    }

    // Each section is a plain label that spells out what it was given, so a test can read the data
    // straight from its text. For each kind, make creates and names the label and set rewrites the
    // same label, using the same wording, so the text alone doesn't tell a new tile from an
    // updated one.
    RunWorkspaceSections sections()
    {
        RunWorkspaceSections s;
        s.approvalTile.make = [](const RunApproval& a) -> QWidget* {
            auto* tile = new QLabel(QStringLiteral("approval ") + a.approvalId);
            tile->setObjectName(QStringLiteral("section_approval"));
            return tile;
        };
        // The cast relies on set being given a widget that make returned, which is a QLabel.
        // Changing the type in one of the two means changing it in both.
        s.approvalTile.set = [](QWidget* tile, const RunApproval& a) {
            static_cast<QLabel*>(tile)->setText(QStringLiteral("approval ") + a.approvalId);
        };
        // Shows the number of memories and not their content: two of them read as "memories 2".
        s.memoryReview.make = [](const std::vector<ProjectMemory>& memories) -> QWidget* {
            auto* review = new QLabel(QStringLiteral("memories %1").arg(memories.size()));
            review->setObjectName(QStringLiteral("section_memory"));
            return review;
        };
        s.memoryReview.set = [](QWidget* review, const std::vector<ProjectMemory>& memories) {
            static_cast<QLabel*>(review)->setText(QStringLiteral("memories %1").arg(memories.size()));
        };
        // The version is part of the text, so a stale one is visible: agent a1 at version 3 reads
        // as "a1@3".
        s.subAgentTile.make = [](const RunSubAgent& agent, std::int64_t version) -> QWidget* {
            auto* tile = new QLabel(agent.subAgentId + QStringLiteral("@%1").arg(version));
            tile->setObjectName(QStringLiteral("section_sub_agent"));
            return tile;
        };
        s.subAgentTile.set = [](QWidget* tile, const RunSubAgent& agent, std::int64_t version) {
            static_cast<QLabel*>(tile)->setText(agent.subAgentId + QStringLiteral("@%1").arg(version));
        };
        return s;
    }

    // A run with something in every information tile: timing, context window, an artifact, two
    // tool calls, an unsettled cost, project health and a concept graph of 12 nodes and 9 edges.
    // The artifact's title and the graph's labels are the project's own words.
    void fillEveryTile(const QString& report = QStringLiteral("迁移报告"), const QString& conceptWord = QStringLiteral("概念"),
                       const QString& evidence = QStringLiteral("证据"))
    {
        // Fields not named here keep their defaults. Except for the graph, which is appended to,
        // this function assigns what it sets.
        RunInfo run{.runId = QStringLiteral("r1"), .version = 3, .status = QStringLiteral("running")};
        run.instructionSources = {RunInstructionSource{QStringLiteral("src1"), RunInstructionSourceKind::projectInstructions,
                                                       RunInstructionTrustLevel::userConfigured, QStringLiteral("9f2c01ab"), 2048, true}};
        // The four phases add up to 400 + 7000 + 3000 + 900 = 11300 ms, which leaves 1045 ms of
        // the total outside any phase. The time to first output overlaps the phases and isn't one
        // of them.
        RunExecutionTiming timing;
        timing.totalDurationMs = 12345;
        timing.timeToFirstOutputMs = 1500;
        timing.beforeFirstModelRequestMs = 400;
        timing.modelSamplingMs = 7000;
        timing.toolBlockingMs = 3000;
        timing.afterLastModelRequestMs = 900;
        timing.modelRequestCount = 4;
        timing.toolCallCount = 3;
        timing.restartRecoveryDecision = RunRestartRecoveryDecision::resumedFromCheckpoint;
        run.executionTiming = timing;
        script.workspace.run = run;
        // The sizes are kept in a sensible order: target 32000, history 48000, compaction at
        // 96000, prepared limit 100000, window 128000. The history therefore fills 37.5 percent of
        // the window and half of what sets off compaction.
        script.workspace.contextWindow = RunContextWindow{.metadataSource = RunContextWindowMetadataSource::verifiedProvider,
            .modelContextWindow = 128000, .estimatedHistoryTokens = 48000, .autoCompactLimit = 96000,
            .preparedHistoryLimit = 100000, .recentHistoryTarget = 32000, .windowId = QStringLiteral("win-4f1e2d3c9"),
            .lifecycle = RunContextWindowLifecycle::checkpointRestored};
        script.workspace.artifacts = {ArtifactInfo{.artifactId = QStringLiteral("f1"), .kind = QStringLiteral("markdown"),
                                                   .title = report, .path = QStringLiteral("docs/migration.md")}};
        RunToolCall done{.toolCallId = QStringLiteral("c1"), .toolName = QStringLiteral("read_file"),
                         .status = RunToolCallStatus::completed, .success = true, .source = ToolCallSource::model,
                         .outcome = ToolCallOutcome::completed};
        // Success and source are left at their defaults, unlike in the completed call above.
        RunToolCall blocked{.toolCallId = QStringLiteral("c2"), .toolName = QStringLiteral("shell"),
                            .status = RunToolCallStatus::blocked, .outcome = ToolCallOutcome::blocked};
        script.workspace.toolCalls = {done, blocked};
        // The amounts agree: 12 reserved is 9 committed plus 3 uncollected, and the single line
        // carries both parts. The line is partial while the summary is uncollected, so the two
        // states can be told apart on screen.
        script.cost.settlementState = RunCostSettlementState::uncollected;
        script.cost.reservedAmount = 12;
        script.cost.committedAmount = 9;
        script.cost.uncollectedAmount = 3;
        script.cost.lines = {RunCostLine{.abilityId = QStringLiteral("web_search"), .committedAmount = 9, .uncollectedAmount = 3,
                                         .usageItems = 2, .usageBytes = 2048, .settlementState = RunCostSettlementState::partial}};
        script.metrics.set_run_count(4);
        script.metrics.set_max_runs(50);
        script.metrics.set_total_token_count(9000);
        // Even indexes become tasks and odd ones files, six of each, with ids n0 to n11. Nodes and
        // edges are appended, so a second call on the same script would double the graph.
        for (int i = 0; i < 12; ++i) {
            const QString id = QStringLiteral("n%1").arg(i);
            script.graph.nodes.push_back({id, i % 2 ? QStringLiteral("file") : QStringLiteral("task"),
                                          conceptWord + QStringLiteral(" %1").arg(i), {}});
        }
        // Edges run from n0 to n8, each into n11, so both ends of every edge exist while n9 and
        // n10 stay unconnected.
        for (int i = 0; i < 9; ++i)
            script.graph.edges.push_back({QStringLiteral("n%1").arg(i), QStringLiteral("n11"), QStringLiteral("uses"), {},
                                          evidence + QStringLiteral(" %1").arg(i), {}});
    }

    // Sections passed in replace the plain labels entirely; they aren't merged with them. Fill the
    // script before calling, because the panel's first reads are answered while this settles.
    RunWorkspacePanel* open(int width = 420, int height = 900, std::optional<RunWorkspaceSections> given = std::nullopt)
    {
        auto* box = new QWidget;
        box->setFixedSize(width, height);
        auto* layout = new QVBoxLayout(box);
        // Without margins the panel gets the full width asked for, so a test of a narrow panel
        // measures exactly that width.
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new RunWorkspacePanel(*scope, given ? std::move(*given) : sections());
        layout->addWidget(panel, 1);   // as the chat page's side frame holds it
        placed.emplace(box, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        settle();
        return panel;
    }

    // Handling one event can queue another, as when an answer leads to a rebuild and that to a new
    // layout, hence several rounds. Deferred deletes aren't run by this outside an event loop, so
    // a test that counts destroyed widgets has to send those itself.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    template <typename W = QWidget>
    QList<W*> visible(const QString& key)
    {
        // A widget inside a folded or hidden parent is left out, even if it wasn't hidden itself.
        // Visibility is judged relative to the panel, so the window's own state doesn't matter.
        QList<W*> shown;
        for (W* widget : panel->findChildren<W*>(key)) {
            if (widget->isVisibleTo(panel))
                shown << widget;
        }
        return shown;
    }

    QStringList metricTexts()
    {
        QStringList texts;
        for (QLabel* label : visible<QLabel>(QStringLiteral("run_workspace_metric_text")))
            texts << label->text();
        return texts;
    }

    void shoot(const QString& name)
    {
        // Settling first keeps a change the test has just made from being missing in the picture.
        settle();
        const QImage frame = placed->frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        // The frame is drawn and checked in any case, but saved only when the variable is set; the
        // picture then goes one directory above the one it names.
        if (!dir.isEmpty()) {
            EXPECT_TRUE(frame.save(QDir(dir).absoluteFilePath(QStringLiteral("../run_workspace_panel_%1.png").arg(name))));
        }
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // placement goes before the container, the container before the script its reads look into,
    // and the clock last.
    ScopedFakeClock clock;
    Script script;
    std::optional<ProviderContainer> scope;
    std::optional<ThemedPlacement> placed;
    // Set by open() and null until then. The box's layout makes the panel a child of the box, so
    // this pointer doesn't own it.
    RunWorkspacePanel* panel = nullptr;
};

// As the app switches: the new table, the texts tr() gave looked up again, the views told.
inline void useLanguage(brivanta::common::Language language)
{
    // The table has to change first, because the two steps after it look texts up again and would
    // otherwise fetch the old language.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    retranslateWidgets(QApplication::allWidgets());
    // One event on the stack is enough for all widgets: sendEvent delivers it before returning and
    // doesn't take ownership, which postEvent would.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
}

} // namespace tolvane::test
