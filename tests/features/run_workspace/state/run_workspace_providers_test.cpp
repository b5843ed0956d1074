// The run workspace's providers against scripted reads in fake time: the current run under the
// catalogue's authority, late reads of an outdated authority, the catalogue's refusals, and the
// run watch reloading what its signals name.

#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/run_project_catalog.h"
#include "features/run_workspace/state/run_watcher.h"
#include "features/run_workspace/state/run_workspace_providers.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "features/chat/projects/project_providers.h"

#include "core/async/delay.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "core/workspace/active_space_providers.h"

#include "coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// A holder the tests can set. The fixture's override watches it, so changing the state reaches the
// providers that depend on the profile scope. The second value, 1, is the profile's generation.
const NotifierProvider<StateHolder<std::optional<ProfileIdentityScope>>> testScopeProvider{
    "testScopeProvider", [](Ref&) {
        return std::make_unique<StateHolder<std::optional<ProfileIdentityScope>>>(
            ProfileIdentityScope{QStringLiteral("profile"), 1});
    }};
// The blanks around the id are deliberate: the tests expect the authority to carry "space", which
// shows that the id is trimmed on the way.
const NotifierProvider<StateHolder<QString>> testSpaceProvider{
    "testSpaceProvider", [](Ref&) { return std::make_unique<StateHolder<QString>>(QStringLiteral(" space ")); }};

RunInfo run(const QString& id, const char* status)
{
    RunInfo info;
    info.runId = id;
    info.status = QString::fromLatin1(status);
    return info;
}

// The value is taken by value because the coroutine may suspend: its frame then owns the answer,
// whereas a reference to the caller's argument could dangle by the time of co_return.
template <typename T>
QCoro::Task<T> answerAfter(qint64 ms, T value)
{
    // With 0 the coroutine runs through to its answer without suspending, since a QCoro task
    // starts as soon as it is called. That is why most tests can read a provider and see its value
    // in the same line. With a positive delay the answer waits for the clock to be advanced.
    if (ms > 0)
        co_await delay(ms);
    co_return value;
}

// Stands in for the remote catalogue. The tests change the answer and the delay between reads and
// use the call count to tell a fresh read from one that was kept.
class ScriptedCatalog : public RunProjectCatalogGateway {
public:
    QCoro::Task<RunProjectCatalog> listCatalog() override
    {
        ++calls;
        // The catalogue is copied into the answer when the read starts. An edit made to it
        // afterwards shows up in the next read, not in one already given or still under way.
        return answerAfter(delayMs, catalog);
    }
    RunProjectCatalog catalog;
    qint64 delayMs = 0;
    int calls = 0;
};

class ProvidersTest : public ::testing::Test {
protected:
    ProvidersTest()
    {
        // The default scene: project p1 holds thread t1 with the running r1, and project p2 holds
        // thread t2 with the completed r9. Tests that need something else overwrite these maps
        // before the providers read them.
        catalog->catalog = {{QStringLiteral("p1"), {QStringLiteral("t1")}}, {QStringLiteral("p2"), {QStringLiteral("t2")}}};
        runsByThread[QStringLiteral("t1")] = {run(QStringLiteral("r1"), "running")};
        runsByThread[QStringLiteral("t2")] = {run(QStringLiteral("r9"), "completed")};
        auto scripted = std::make_shared<RunWorkspaceReads>();
        // Both lookups use operator[], so a thread with no script has delay 0 and an empty list.
        // They happen when the read starts: changing the maps later does not alter an answer that
        // is still on its way.
        scripted->listRuns = [this](RunListAuthority authority) {
            count("runs");
            return answerAfter(runsDelayMs[authority.threadId], runsByThread[authority.threadId]);
        };
        scripted->workspace = [this](QString runId) {
            count("workspace:" + runId.toStdString());
            RunWorkspace workspace;
            // The asked id is echoed back, so a test can tell from the workspace which run was
            // loaded. The status here is running whatever the run list says.
            workspace.run = run(runId, "running");
            return answerAfter(0, workspace);
        };
        scripted->plan = [this](QString) { count("plan"); return answerAfter(0, RunPlan{}); };
        scripted->cost = [this](QString) { count("cost"); return answerAfter(0, RunCostSummary{}); };
        scripted->connectorActions = [this](QString) {
            count("connector");
            return answerAfter(0, std::vector<llm::ConnectorActionAuditRecord>{});
        };
        scripted->pendingApprovals = [this](QString) { count("approvals"); return answerAfter(0, std::vector<RunApproval>{}); };
        scripted->conceptGraph = [this](QString) { count("graph"); return answerAfter(0, ProjectConceptGraph{}); };
        scripted->memoryCandidates = [this](QString) {
            count("memories");
            return answerAfter(0, std::vector<ProjectMemory>{});
        };
        scripted->runtimeMetrics = [this](QString) {
            count("metrics");
            return answerAfter(0, llm::RunRuntimeMetricsSummary{});
        };
        scripted->planRevisions = [this](QString) {
            count("revisions");
            return answerAfter(0, std::vector<RunPlanRevisionSummary>{});
        };
        // The controller is kept in the fixture so that a test can push signals into the stream
        // the watcher listens to. Opening another watch replaces the controller, so signals added
        // after that go to the newest stream. The id is part of the counted name, which shows
        // which run is watched.
        scripted->watchRun = [this](QString runId) {
            count("watch:" + runId.toStdString());
            watch = std::make_unique<EventStreamController<RunWatchSignal>>();
            // The count of this name is the proof that the watcher let go of the stream, not
            // merely that it ignored later signals.
            watch->setOnCancel([this] { count("watch cancelled"); });
            return watch->stream();
        };
        reads = scripted;
        // The container is built last in the constructor, once the reads and the catalogue it is
        // given are complete. The two overrides that watch a test provider follow its changes,
        // while the two with a fixed value keep the same object for the container's lifetime.
        container.emplace(std::vector<Override>{
            runWorkspaceReadsProvider.overrideWithValue(reads),
            runProjectCatalogGatewayProvider.overrideWithValue(catalog),
            profileIdentityScopeProvider.overrideWith([](Ref& ref) { return ref.watch(testScopeProvider); }),
            activeSpaceIdProvider.overrideWith([](Ref& ref) { return ref.watch(testSpaceProvider); }),
        });
    }

    // Sets the chosen project and thread and nothing more. The catalogue need not name the thread,
    // and several tests rely on that to get a thread without a run list.
    void openThread(const char* projectId, const char* threadId)
    {
        ChatProject project;
        project.id = QString::fromLatin1(projectId);
        project.threadId = QString::fromLatin1(threadId);
        container->read(currentProjectProvider).setProject(project);
    }

    std::optional<QString> currentRun() { return container->read(currentRunIdProvider); }

    // Keeps both how often each load was started and the order across different loads. Loads are
    // counted when they start, not when their answer arrives.
    void count(const std::string& name)
    {
        ++calls[name];
        sequence.push_back(name);
    }

    // Declared first, so the fake clock is in place before the other members exist and goes away
    // after them. A delay started through the container therefore does not outlive the clock.
    ScopedFakeClock clock;
    std::shared_ptr<ScriptedCatalog> catalog = std::make_shared<ScriptedCatalog>();
    std::map<QString, std::vector<RunInfo>> runsByThread;
    std::map<QString, qint64> runsDelayMs;
    std::map<std::string, int> calls;
    // Every load, in the order started.
    std::vector<std::string> sequence;
    std::unique_ptr<EventStreamController<RunWatchSignal>> watch;
    std::shared_ptr<const RunWorkspaceReads> reads;
    // Declared last and so destroyed first. The scripted reads capture the fixture, and the cancel
    // callback writes into the counters, so those members must still exist while the providers are
    // torn down.
    std::optional<ProviderContainer> container;
};

TEST_F(ProvidersTest, TheExecutingRunIsCurrentBeforeTheListAndTheListsFirstResumableRunAfterIt)
{
    openThread("p1", "t1");
    EXPECT_EQ(currentRun(), QStringLiteral("r1"));
    // The authority joins the profile and its generation, the trimmed space, and the project and
    // thread as the catalogue names them. If one of these parts differs, it is a different
    // authority.
    EXPECT_EQ(container->read(currentRunListAuthorityProvider),
              (RunListAuthority{QStringLiteral("profile"), 1, QStringLiteral("space"), QStringLiteral("p1"), QStringLiteral("t1")}));

    // r2 is not in the list of t1. The executing id takes precedence without needing an entry
    // there, and the workspace read follows it.
    container->read(activeExecutionRunIdProvider).setState(QStringLiteral("r2"));
    EXPECT_EQ(currentRun(), QStringLiteral("r2"));
    EXPECT_EQ(container->read(currentRunWorkspaceProvider).valueOrEmpty().run->runId, QStringLiteral("r2"));
    // Once nothing executes, the list decides again and r1, which is running, comes back as
    // current.
    container->read(activeExecutionRunIdProvider).setState(std::nullopt);
    EXPECT_EQ(currentRun(), QStringLiteral("r1"));
}

TEST_F(ProvidersTest, ARunListNeedsExactlyOneCatalogueEntryNamingTheThread)
{
    // One entry that names t1 among other threads is enough. Two entries are refused even though
    // they are identical, because the match has to be unique.
    const struct {
        const char* name;
        RunProjectCatalog entries;
        bool listed;
    } cases[] = {
        {"one", {{QStringLiteral("p1"), {QStringLiteral("t0"), QStringLiteral("t1")}}}, true},
        {"none", {{QStringLiteral("p1"), {QStringLiteral("t0")}}}, false},
        {"twice", {{QStringLiteral("p1"), {QStringLiteral("t1")}}, {QStringLiteral("p1"), {QStringLiteral("t1")}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalog->catalog = c.entries;
        calls.clear();
        // Replacing the container drops the catalogue kept by the previous case, so each case
        // reads its own entries. The counts are cleared for the same reason: one list read is
        // expected per accepted case.
        container.emplace(std::vector<Override>{
            runWorkspaceReadsProvider.overrideWithValue(reads),
            runProjectCatalogGatewayProvider.overrideWithValue(catalog),
            profileIdentityScopeProvider.overrideWith([](Ref& ref) { return ref.watch(testScopeProvider); }),
            activeSpaceIdProvider.overrideWith([](Ref& ref) { return ref.watch(testSpaceProvider); }),
        });
        openThread("p1", "t1");
        EXPECT_EQ(container->read(currentRunListAuthorityProvider).has_value(), c.listed);
        EXPECT_EQ(currentRun().has_value(), c.listed);
        // Without an authority the list is not requested at all, as opposed to being requested and
        // thrown away. A name that was not counted reads as 0 through operator[].
        EXPECT_EQ(calls["runs"], c.listed ? 1 : 0);
    }
}

TEST_F(ProvidersTest, ATaskCreatedAfterTheCatalogueWasReadIsListedOnTheNextRefresh)
{
    openThread("p1", "t1");
    ASSERT_EQ(currentRun(), QStringLiteral("r1"));
    EXPECT_EQ(catalog->calls, 1);
    // A refresh while the catalogue names the current task reads it no more.
    refreshRunWorkspace(*container);
    EXPECT_EQ(catalog->calls, 1);

    // The user creates a task: the catalogue read before does not name it.
    catalog->catalog[0].threadIds.append(QStringLiteral("t3"));
    // The completed r3 becomes current below although it cannot be resumed, since the first run of
    // the list is taken when none can.
    runsByThread[QStringLiteral("t3")] = {run(QStringLiteral("r3"), "completed")};
    openThread("p1", "t3");
    // The container still holds its copy from the first read, which names t1 alone for p1. The
    // edit above is not visible until a new read.
    EXPECT_EQ(container->read(currentRunListAuthorityProvider), std::nullopt);
    // Its run has streamed and ended; the refresh that follows reads the catalogue again.
    refreshRunWorkspace(*container);
    EXPECT_EQ(catalog->calls, 2);
    EXPECT_EQ(currentRun(), QStringLiteral("r3"));
    // The second read names t3, so this refresh has no reason to read again and the count stays at
    // 2.
    refreshRunWorkspace(*container);
    EXPECT_EQ(catalog->calls, 2);

    // A task the catalogue never names costs one more read, not one per refresh.
    openThread("p1", "t4");
    // The count goes from 2 to 3 with the first of these refreshes and stays there with the
    // second, although t4 is still not named.
    refreshRunWorkspace(*container);
    refreshRunWorkspace(*container);
    EXPECT_EQ(catalog->calls, 3);
    EXPECT_EQ(container->read(currentRunListAuthorityProvider), std::nullopt);
}

TEST_F(ProvidersTest, ALateRunListOfTheProjectLeftBehindIsDropped)
{
    // The list of t1 is started at 0 ms and due at 500. The switch to t2 comes at 50 ms, so its
    // list is due at 150. The older read thus finishes after the newer one, which is the order
    // that could overwrite the right run.
    runsDelayMs[QStringLiteral("t1")] = 500;
    runsDelayMs[QStringLiteral("t2")] = 100;
    openThread("p1", "t1");
    EXPECT_EQ(currentRun(), std::nullopt);   // still reading
    clock.advance(50);
    openThread("p2", "t2");
    EXPECT_EQ(currentRun(), std::nullopt);
    clock.advance(100);
    EXPECT_EQ(currentRun(), QStringLiteral("r9"));
    // This takes the time from 150 to 650 ms, past the 500 at which the answer for t1 falls due.
    clock.advance(500);
    // Lets events that are still queued run before the last check, so that a late change of the
    // current run would be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(currentRun(), QStringLiteral("r9"));
}

TEST_F(ProvidersTest, ACatalogueReadThatOutlivesItsAuthorityFailsAndPublishesNothing)
{
    catalog->delayMs = 200;
    // The dereference needs an authority to exist already. The profile and the space are enough
    // for it: no project has been opened here.
    const auto first = *container->read(currentRunProjectCatalogAuthorityProvider);
    EXPECT_EQ(first.spaceId, QStringLiteral("space"));   // trimmed
    auto& read = container->read(runProjectCatalogProvider(first));
    // The space changes while the read still has its 200 ms to go. The reference above stays with
    // the provider of the old authority, so the checks look at the outdated read and not at one
    // for the new space.
    container->read(testSpaceProvider).setState(QStringLiteral("other"));
    clock.advance(200);
    ASSERT_TRUE(read.state().hasError());
    // The read must end in an error and also carry no value, otherwise the entries of the former
    // space could still be taken from it.
    EXPECT_FALSE(read.state().hasValue());
    try {
        // Rethrowing lets the test check the type along with the message. An exception of another
        // type passes the handler and fails the test.
        std::rethrow_exception(read.state().error());
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Run Project catalog authority changed during read"));
    }
}

TEST_F(ProvidersTest, TheRunWatchReloadsWhatItsSignalsNameAndEndsWithTheRun)
{
    openThread("p1", "t1");
    // The subscription is held to the end of the test so that the watcher keeps a listener while
    // signals arrive.
    auto subscription = container->listen(currentRunWatcherProvider, nullptr, [] {});
    container->read(currentRunWatcherProvider);
    ASSERT_EQ(calls["watch:r1"], 1);
    // Each view is loaded once here, so that the counts further down show reloads.
    container->read(currentRunWorkspaceProvider);
    container->read(currentRunCostSummaryProvider);
    container->read(currentRunPlanProvider);
    container->read(pendingRunApprovalsProvider);
    container->read(currentConnectorActionsProvider);
    // Forgetting the first loads makes the counts of the workspace and the cost start from 0. The
    // first signal then brings each to 1.
    calls.erase("workspace:r1");
    calls.erase("cost");

    RunWatchSignal update;
    update.workspaceChanged = true;
    watch->add(update);                        // the first always reloads
    clock.advance(500);
    watch->add(update);                        // 0.5 s later: held back
    EXPECT_EQ(calls["workspace:r1"], 1);
    EXPECT_EQ(calls["cost"], 1);
    // The time is now 1000 ms, a full second after the reload at 0. The signal held back at 500
    // has not started the wait anew, otherwise the count would remain at 1.
    clock.advance(500);
    watch->add(update);                        // a second after the last reload
    EXPECT_EQ(calls["workspace:r1"], 2);

    RunWatchSignal attention;
    attention.approvalsChanged = true;
    // These names were not erased above, so the checks compare with the counts reached so far.
    const int approvals = calls["approvals"], connector = calls["connector"], plan = calls["plan"];
    watch->add(attention);
    EXPECT_EQ(calls["approvals"], approvals + 1);
    EXPECT_EQ(calls["connector"], connector + 1);
    // The clock has not moved since the last reload, yet the workspace goes from 2 to 3: a change
    // of approvals is not held back by the one-second limit. The plan is left alone.
    EXPECT_EQ(calls["workspace:r1"], 3);
    EXPECT_EQ(calls["plan"], plan);

    RunWatchSignal revised;
    revised.planRevised = true;
    watch->add(revised);
    EXPECT_EQ(calls["plan"], plan + 1);

    // The run ends: the throttle gives way, the list reloads and shows it ended, and the watch stops.
    runsByThread[QStringLiteral("t1")] = {run(QStringLiteral("r1"), "completed")};
    RunWatchSignal ended;
    ended.workspaceChanged = true;
    ended.terminal = true;
    ended.runCompleted = true;
    watch->add(ended);
    // Again no time has passed, and the terminal signal still reloads the workspace, from 3 to 4.
    // The list goes from 1 to 2, which also shows that none of the earlier signals reloaded it.
    EXPECT_EQ(calls["workspace:r1"], 4);
    EXPECT_EQ(calls["runs"], 2);
    EXPECT_TRUE(container->read(currentRunWatcherProvider).state().ended);
    EXPECT_EQ(calls["watch cancelled"], 1);
    EXPECT_FALSE(container->read(currentRunIsActiveProvider));
}

TEST_F(ProvidersTest, AResynchronisedWatchRefreshesEverything)
{
    openThread("p1", "t1");
    auto subscription = container->listen(currentRunWatcherProvider, nullptr, [] {});
    container->read(currentRunWatcherProvider);
    container->read(currentRunWorkspaceProvider);
    container->read(currentProjectConceptGraphProvider);
    // Counts before the signal. The list has been read by now because the current run is found
    // through it.
    const int runs = calls["runs"], graph = calls["graph"];
    // A resynchronised signal names no single change, so what was loaded is read again, including
    // the run list, which a plain workspace signal leaves as it is.
    watch->add(RunWatchSignal::resynchronizedAt(7));
    EXPECT_EQ(calls["runs"], runs + 1);
    EXPECT_EQ(calls["graph"], graph + 1);
    EXPECT_EQ(container->read(currentRunWatcherProvider).state().signalCount, 1u);
    EXPECT_EQ(calls["watch:r1"], 1);   // the run is unchanged: the same watch goes on
}

TEST_F(ProvidersTest, ARefreshReloadsTheRunsViewsInTheirOrderAndLeavesTheMetricsAlone)
{
    openThread("p1", "t1");
    // Every view of the run, in the order a refresh is expected to reload them.
    std::vector<std::string> order;
    for (const auto* name : {"runs", "workspace:r1", "plan", "cost", "graph", "memories", "approvals", "connector",
             "metrics", "revisions"})
        order.push_back(name);
    container->read(currentProjectRunListProvider);
    container->read(currentRunWorkspaceProvider);
    container->read(currentRunPlanProvider);
    container->read(currentRunCostSummaryProvider);
    container->read(currentProjectConceptGraphProvider);
    container->read(currentProjectMemoryCandidatesProvider);
    container->read(pendingRunApprovalsProvider);
    container->read(currentConnectorActionsProvider);
    container->read(currentProjectRuntimeMetricsProvider);
    // The revision history is kept per run id and not for the current run, so it has to be asked
    // for with r1.
    container->read(runPlanRevisionHistoryProvider(QStringLiteral("r1")));
    // Advancing by 0 passes no time but gives work that is already due a chance to run.
    clock.advance(0);
    for (const auto& name : order)
        ASSERT_EQ(calls[name], 1) << name;

    // Just the order is cleared. The loads above are dropped from it, so that the comparison below
    // covers the refresh alone.
    sequence.clear();
    refreshRunWorkspace(*container);
    clock.advance(0);
    // The plan's revision history goes with the plan; the metrics stay.
    const std::vector<std::string> refreshed{"runs", "workspace:r1", "plan", "revisions", "cost", "graph", "memories",
        "approvals", "connector"};
    EXPECT_EQ(sequence, refreshed) << "the run's eight views, in order, and not the metrics";
}

// Pages of a scripted project listing and the threads of each project.
struct Listing {
    std::vector<llm::ListProjectsResponse> pages;
    std::map<std::string, std::vector<llm::Thread>> threads;
};

// The default title makes two projects with the same id identical in content, which the accepted
// repeat needs. The drift case passes different titles.
llm::Project project(const std::string& id, const std::string& title = "t")
{
    llm::Project p;
    p.set_project_id(id);
    p.set_title(title);
    return p;
}

llm::Thread thread(const std::string& id, const std::string& projectId)
{
    llm::Thread t;
    t.set_thread_id(id);
    t.set_project_id(projectId);
    return t;
}

// An empty next token marks the last page, so a page built with projects alone ends the listing.
llm::ListProjectsResponse page(std::vector<llm::Project> projects, const std::string& next = {}, bool success = true)
{
    llm::ListProjectsResponse response;
    response.set_success(success);
    for (auto& p : projects)
        *response.add_projects() = p;
    response.set_next_page_token(next);
    return response;
}

// Runs the real catalogue gateway over the scripted listing and returns its result, or lets its
// exception through to the caller. The pages and the tokens are shared so that copies of the
// callback would still count the same requests.
RunProjectCatalog readCatalog(const Listing& listing)
{
    auto pages = std::make_shared<std::vector<llm::ListProjectsResponse>>(listing.pages);
    auto tokens = std::make_shared<std::vector<std::string>>();
    GrpcRunProjectCatalogGateway gateway(
        [pages, tokens](int pageSize, std::string token) {
            EXPECT_EQ(pageSize, 50);
            // The number of requests so far selects the page: the first request gets page 0. After
            // the last page an empty one without a token is returned, so a gateway that asks once
            // too often still comes to an end.
            const std::size_t index = tokens->size();
            tokens->push_back(token);
            return answerAfter(0, index < pages->size() ? (*pages)[index] : page({}));
        },
        [threads = listing.threads](std::string projectId) {
            // The captured map is constant inside the lambda, so it is searched with find. The
            // threads are copied into the answer.
            auto found = threads.find(projectId);
            return answerAfter(0, found == threads.end() ? std::vector<llm::Thread>{} : found->second);
        });
    // Waits here until the task is done, since the gateway is a local object that the running task
    // still uses.
    return testing::waitForTask(gateway.listCatalog());
}

TEST(RunProjectCatalogRead, AcceptsIdenticalRepeatsAndRefusesEveryContradiction)
{
    // p1 comes again on the second page and t1 twice among its threads, each time with the same
    // content. The result keeps the order of first appearance, t1 then t2, and p2 stays in the
    // catalogue with an empty thread list.
    const Listing sound{{page({project("p1"), project("p2")}, "n1"), page({project("p1")})},
                        {{"p1", {thread("t1", "p1"), thread("t2", "p1"), thread("t1", "p1")}}}};
    const RunProjectCatalog catalog = readCatalog(sound);
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[0], (RunProjectCatalogEntry{QStringLiteral("p1"), {QStringLiteral("t1"), QStringLiteral("t2")}}));
    EXPECT_EQ(catalog[1], (RunProjectCatalogEntry{QStringLiteral("p2"), {}}));

    // Each listing breaks one rule. Repeating the token n1 is refused because following it would
    // ask for the same page over and over. A thread must carry the id of the project it was listed
    // for, and the same thread id with a different goal counts as drift.
    const struct {
        const char* name;
        Listing listing;
        const char* message;
    } refusals[] = {
        {"failed page", {{page({project("p1")}, "", false)}, {}}, "Run Project catalog request failed"},
        {"blank id", {{page({project(" p1")})}, {}}, "Run Project catalog returned an invalid project"},
        {"drift", {{page({project("p1", "a")}, "n1"), page({project("p1", "b")})}, {}}, "Run Project catalog content drift"},
        {"token with a blank", {{page({project("p1")}, " n1")}, {}}, "Run Project catalog page token did not advance"},
        {"token again", {{page({project("p1")}, "n1"), page({project("p2")}, "n1")}, {}},
         "Run Project catalog page token did not advance"},
        {"thread of another project", {{page({project("p1")})}, {{"p1", {thread("t1", "p2")}}}},
         "Run Project catalog returned an invalid thread"},
        {"thread drift", {{page({project("p1")})}, {{"p1", {thread("t1", "p1"), [] { auto t = thread("t1", "p1"); t.set_goal_id("g"); return t; }()}}}},
         "Run Thread catalog content drift"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        try {
            readCatalog(r.listing);
            // Reached when the contradiction was let through. It records the failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(r.message));
        }
    }
}

} // namespace
} // namespace tolvane
