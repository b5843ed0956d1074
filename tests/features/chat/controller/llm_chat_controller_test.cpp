/*
 * Runs chat controller actions against scripted services and checks what they leave behind:
 * requests sent, error text, feedback, messages on screen and saved reports. A test queues the
 * replies, awaits the action's task to its end, then reads the request logs and the notifiers that
 * the controller was built with. Translations are replaced by a table that echoes keys, so
 * expectations name the key and not its wording; one test installs the packaged texts instead. The
 * last two tests bypass the fixture's controller: they put overridden providers into a page
 * container and check the health lookup and the factory that read from it.
 */
#include "chat_controller_fixture.h"

#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/controller/llm_chat_controller_factory.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/run_workspace/state/run_diagnostic_health.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"

#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

// Shows which key was looked up and what went into {error}.
class EchoTable : public TranslationTable {
public:
    // The text is the key plus the filled placeholder, so a lookup that passes an error "x" gives
    // "key: x". A lookup that passes no error keeps the literal "{error}", which is why the save
    // dialog's expected title ends in it. The third argument is ignored.
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>&) const override
    {
        return replaceArgs(key + QStringLiteral(": {error}"), args);
    }
};

class LLMChatControllerTest : public ChatControllerTest {
protected:
    void SetUp() override
    {
        ChatControllerTest::SetUp();
        // The table is installed through a free function and not through the container, so it
        // would outlast this fixture. TearDown has to reset it, also for the test that installs
        // another table.
        setEffectiveTranslationTable(std::make_shared<EchoTable>());
        wiring();
    }
    void TearDown() override
    {
        setEffectiveTranslationTable(nullptr);
        ChatControllerTest::TearDown();
    }

    // Built on first use, so a test can arrange its state beforehand. The callbacks capture this
    // and read the members when they are called, which lets a test change firstProvider,
    // chosenPath or runHealth after the controller exists.
    LLMChatController& controller()
    {
        if (!controller_) {
            controller_ = std::make_unique<LLMChatController>(
                ChatControllerServices{
                    .projects = projectOperations,
                    .threads = threadOperations,
                    .getProject = [this](std::string id) { return projectOperations.getProject(std::move(id)); },
                    .firstProviderId = [this] { return firstProvider; },
                    .reloadProviders = [this] { ++providerReloads; },
                    .pickSavePath = [this](QString title, QString name, QStringList extensions)
                        -> QCoro::Task<std::optional<QString>> {
                        // Recorded before the failure or the choice, so a dialog that throws or is
                        // dismissed still counts in dialogs.
                        dialogs.append({title, name, extensions.join(QLatin1Char(','))});
                        if (pickFailure)
                            std::rethrow_exception(pickFailure);
                        // A copy: GCC 12 moves from a member named in co_return.
                        std::optional<QString> chosen = chosenPath;
                        co_return chosen;
                    },
                    .runHealth = [this] { return runHealth; },
                },
                container.read(projectListProvider), current(), list(), errors(), feedback());
        }
        return *controller_;
    }

    ExportErrorNotifier& errors() { return container.read(exportErrorProvider); }
    AppFeedbackNotifier& feedback() { return container.read(appFeedbackProvider); }

    // A project on screen with two answered turns.
    void openConversation()
    {
        // The history has to be in the backend before the project is set, because setting the
        // project is what makes the list load thread t1. Both entries are user turns; they are the
        // two messages that the clear tests count.
        backend->history.insert(QStringLiteral("t1"),
            {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")),
                ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("再问"))});
        current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
        // Loading is asynchronous, so the helper waits for both messages; an action started
        // earlier could meet an empty list. ASSERT macros need a void function, hence no return
        // value.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().state().hasValue() && list().messages().size() == 2; }));
    }

    static const grpc::Status kRawFailure;

    QList<QStringList> dialogs;
    // Empty means that the dialog was closed without a choice.
    std::optional<QString> chosenPath;
    // What the save dialog fails with, if anything.
    std::exception_ptr pickFailure;
    std::optional<QString> firstProvider = QStringLiteral("provider-1");
    int providerReloads = 0;
    // With its default value no part is set, and a report then has no run health sections.
    DiagnosticRunHealth runHealth;
    // Declared last, so it is destroyed first: before the members its callbacks read, and before
    // the base fixture's container whose notifiers it was given.
    std::unique_ptr<LLMChatController> controller_;
};

// The detail imitates internal text that users must not see. The failure tests look for "secret"
// in the shown text to prove that it was not passed through.
const grpc::Status LLMChatControllerTest::kRawFailure{grpc::StatusCode::INTERNAL, "db locked at /var/secret"};

TEST_F(LLMChatControllerTest, SwitchingTheProviderUpdatesTheListedProject)
{
    llm::UpdateProjectResponse updated;
    updated.set_success(true);
    *updated.mutable_project() = project("p1", "报告");
    projects.updateProject.pushSuccess(updated);
    // Of the two replies, only the fetched one is given provider-2 here, and the listed entry must
    // show that id. The list starts empty, so the single entry found afterwards was put there by
    // the switch.
    llm::GetProjectResponse fetched;
    fetched.set_success(true);
    *fetched.mutable_project() = project("p1", "报告");
    fetched.mutable_project()->set_provider_id("provider-2");
    projects.getProject.pushSuccess(fetched);

    testing::waitForTask(controller().switchProvider(QStringLiteral("p1"), QStringLiteral("provider-2")));

    ASSERT_EQ(projects.updateProject.requests().size(), 1u);
    EXPECT_EQ(projects.updateProject.requests()[0].provider_id(), "provider-2");
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].providerId, QStringLiteral("provider-2"));
    EXPECT_EQ(errors().state(), std::nullopt);
}

TEST_F(LLMChatControllerTest, AFailedSwitchSetsItsSafeTextWithoutAMessage)
{
    projects.updateProject.pushFailure(kRawFailure);

    testing::waitForTask(controller().switchProvider(QStringLiteral("p1"), QStringLiteral("provider-2")));

    // waitForTask passes on what a task throws, so reaching this line means that the controller
    // handled the gRPC failure itself and turned it into text.
    ASSERT_TRUE(errors().state());
    EXPECT_TRUE(errors().state()->startsWith(QStringLiteral("llm.provider.switch_failed: ")));
    EXPECT_FALSE(errors().state()->contains(QStringLiteral("secret")));
    // A failed switch stays in the error text alone, whereas a failed new session also raises
    // feedback.
    EXPECT_EQ(feedback().state(), std::nullopt);
    EXPECT_TRUE(listed().empty());
}

TEST_F(LLMChatControllerTest, ANewTaskWithoutAProviderReloadsTheProvidersAndCreatesNothing)
{
    // Without a provider id the action must end before any create request. The missing provider is
    // answered with one reload, and neither an error nor feedback appears.
    firstProvider.reset();

    testing::waitForTask(controller().createNewSession(QStringLiteral("新任务")));

    EXPECT_EQ(providerReloads, 1);
    EXPECT_TRUE(projects.createProject.requests().empty());
    EXPECT_EQ(errors().state(), std::nullopt);
    EXPECT_EQ(feedback().state(), std::nullopt);
}

// Both a new task and an added workspace make a project; the failure names what the user did.
TEST_F(LLMChatControllerTest, AFailedNewSessionIsReportedAsTextAndErrorMessageNamingItsAction)
{
    struct Case {
        NewSessionAction action;
        std::optional<QString> folder;
        const char* key;
    };
    for (const Case& c : {Case{NewSessionAction::newTask, std::nullopt, "llm.project.create_failed"},
             Case{NewSessionAction::addWorkspace, QStringLiteral("/work/a"), "llm.workspace.add_failed"}}) {
        SCOPED_TRACE(c.key);
        // Requests pile up over the rounds, so the count is compared with the one before: 0 then
        // 1, and 1 then 2. The first round's texts also remain, so the key check in the second
        // round proves that they were replaced.
        const auto made = projects.createProject.requests().size();
        projects.createProject.pushFailure(kRawFailure);

        testing::waitForTask(controller().createNewSession(QStringLiteral("新任务"), c.folder, c.action));

        ASSERT_EQ(projects.createProject.requests().size(), made + 1);
        EXPECT_EQ(projects.createProject.requests().back().provider_id(), "provider-1");
        const QString key = QString::fromLatin1(c.key);
        ASSERT_TRUE(errors().state());
        EXPECT_TRUE(errors().state()->startsWith(key + QStringLiteral(": "))) << errors().state()->toStdString();
        EXPECT_FALSE(errors().state()->contains(QStringLiteral("secret")));
        ASSERT_TRUE(feedback().state());
        EXPECT_EQ(feedback().state()->severity, AppFeedbackSeverity::error);
        EXPECT_TRUE(feedback().state()->message.startsWith(key)) << feedback().state()->message.toStdString();
        // A failed creation must not put a half-made project on screen.
        EXPECT_EQ(current().project(), nullptr);
    }
}

TEST_F(LLMChatControllerTest, ClearingEmptiesTheListOnlyWhenTheNodeAgentClearedEverything)
{
    struct Case {
        const char* name;
        bool threadListed;
        llm::ThreadClearStatus status;
        bool cleared;
    };
    // The order matters, because the conversation is opened once for all the cases. Each case that
    // is not cleared must leave the two messages for the next one; the completed case empties the
    // list and therefore comes last. A completed status with t1 absent from the tree still clears
    // nothing.
    const Case cases[] = {
        {"partial", true, llm::THREAD_CLEAR_STATUS_PARTIAL, false},
        {"blocked", true, llm::THREAD_CLEAR_STATUS_BLOCKED, false},
        {"database pending", true, llm::THREAD_CLEAR_STATUS_DATABASE_PENDING, false},
        {"thread not in the tree", false, llm::THREAD_CLEAR_STATUS_COMPLETED, false},
        {"completed", true, llm::THREAD_CLEAR_STATUS_COMPLETED, true},
    };
    openConversation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        llm::ListThreadTreeResponse tree;
        tree.set_success(true);
        *tree.add_threads() = thread(c.threadListed ? "t1" : "other", "p1");
        threads.listThreadTree.pushSuccess(tree);
        llm::ClearThreadMessagesResponse reply;
        reply.set_success(true);
        reply.mutable_result()->set_thread_id("t1");
        reply.mutable_result()->set_status(c.status);
        if (c.threadListed)
            threads.clearThreadMessages.push(test::UnaryReply<llm::ClearThreadMessagesResponse>::success(reply));
        // Counts tree listings, not clears: each action is expected to read the thread tree
        // exactly once, whatever the clear then reports.
        const auto clearsBefore = threads.listThreadTree.requests().size();

        testing::waitForTask(controller().handleMenuAction(QStringLiteral("clear")));

        EXPECT_EQ(threads.listThreadTree.requests().size(), clearsBefore + 1);
        EXPECT_EQ(list().messages().isEmpty(), c.cleared);
        // A partial or blocked clear is not treated as an error, so the error text stays empty in
        // every case.
        EXPECT_EQ(errors().state(), std::nullopt);
    }
}

TEST_F(LLMChatControllerTest, AFailedClearKeepsTheMessagesAndSetsItsText)
{
    openConversation();
    // The failure comes from reading the tree, the step before the clear request, so nothing has
    // been cleared when the error text is set.
    threads.listThreadTree.pushFailure(kRawFailure);

    testing::waitForTask(controller().handleMenuAction(QStringLiteral("clear")));

    EXPECT_EQ(list().messages().size(), 2);
    ASSERT_TRUE(errors().state());
    EXPECT_TRUE(errors().state()->startsWith(QStringLiteral("llm.chat.clear_failed: ")));
    EXPECT_FALSE(errors().state()->contains(QStringLiteral("secret")));
}

TEST_F(LLMChatControllerTest, OtherMenuActionsAreNotTheControllers)
{
    openConversation();

    testing::waitForTask(controller().handleMenuAction(QStringLiteral("rename")));

    // No tree listing and two remaining messages show that an unknown action is ignored without a
    // request.
    EXPECT_TRUE(threads.listThreadTree.requests().empty());
    EXPECT_EQ(list().messages().size(), 2);
}

TEST_F(LLMChatControllerTest, TheDiagnosticReportIsSavedWhereTheUserChose)
{
    openConversation();
    // The title holds characters that the suggested file name must not contain: "周报: a/b" becomes
    // "周报_ a_b", followed by "_diagnostic.md". The report itself keeps the title unchanged.
    current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1"), QStringLiteral("周报: a/b")));
    // Planted so that the empty error state at the end proves that a successful export clears an
    // older failure.
    errors().report(QStringLiteral("earlier failure"));
    // The folder is deleted when this object goes out of scope, so the report has to be read
    // within the test.
    QTemporaryDir dir;
    chosenPath = dir.filePath(QStringLiteral("report.md"));

    testing::waitForTask(controller().exportDiagnostic({.visibleMessages = true}));

    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0], (QStringList{QStringLiteral("llm.diagnostic_export.title: {error}"),
                              QStringLiteral("周报_ a_b_diagnostic.md"), QStringLiteral("md")}));
    QFile written(*chosenPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(report.contains(QStringLiteral("周报: a/b")));
    EXPECT_TRUE(report.contains(QStringLiteral("再问")));
    EXPECT_EQ(errors().state(), std::nullopt);
}

TEST_F(LLMChatControllerTest, ADiagnosticExportThatIsNotSavedChangesNothingOrReportsTheFailure)
{
    openConversation();
    errors().report(QStringLiteral("earlier failure"));

    // Nothing asked for: no dialog.
    testing::waitForTask(controller().exportDiagnostic({}));
    EXPECT_TRUE(dialogs.isEmpty());

    // No file chosen: the earlier text stays.
    testing::waitForTask(controller().exportDiagnostic({.executionState = true}));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(errors().state(), QStringLiteral("earlier failure"));

    // A folder that does not exist: the file system's failure, and no file left behind.
    QTemporaryDir dir;
    chosenPath = dir.filePath(QStringLiteral("missing/report.md"));
    // The subfolder was never created, so writing fails after the path was chosen. This failure
    // replaces the earlier text, unlike the dismissed dialog.
    testing::waitForTask(controller().exportDiagnostic({.executionState = true}));
    ASSERT_TRUE(errors().state());
    EXPECT_TRUE(errors().state()->startsWith(QStringLiteral("llm.export.failed_file_system: ")));
    EXPECT_FALSE(QFile::exists(*chosenPath));
    EXPECT_EQ(feedback().state(), std::nullopt);
}

// With the packaged texts: a diagnostic export that fails other than in the file system names the
// failure's public reason.
TEST_F(LLMChatControllerTest, ADiagnosticExportFailingOutsideTheFileSystemNamesItsPublicReason)
{
    // Replaces the echo table for this test, since the expected text below is real wording.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    openConversation();
    CommonPublicFailure unavailable;
    unavailable.kind = CommonPublicFailureKind::notFound;
    pickFailure = std::make_exception_ptr(unavailable);
    testing::waitForTask(controller().exportDiagnostic({.executionState = true}));
    // The reason is computed from the same exception, so the test does not fix its wording.
    // Checking that it is not empty keeps the comparison from passing on the prefix alone.
    const QString reason = publicErrorMessage(pickFailure);
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(errors().state(), QStringLiteral("对话导出失败：") + reason);
}

TEST_F(LLMChatControllerTest, TheDiagnosticReportCarriesTheRunsTimingCostAndTheProjectsMetrics)
{
    openConversation();
    QTemporaryDir dir;
    chosenPath = dir.filePath(QStringLiteral("report.md"));
    // Reads the file anew on each call, because every export here writes to the same path. It uses
    // EXPECT, since ASSERT cannot be used in a lambda that returns a value.
    const auto report = [&] {
        QFile written(*chosenPath);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return QString::fromUtf8(written.readAll());
    };

    // No run yet: the conversation's state lines only.
    testing::waitForTask(controller().exportDiagnostic({.executionState = true}));
    EXPECT_FALSE(report().contains(QStringLiteral("## Run 运行时健康")));
    EXPECT_TRUE(report().contains(QStringLiteral("- 状态：")));

    RunExecutionTiming timing;
    timing.totalDurationMs = 1200;
    timing.modelRequestCount = 3;
    RunCostSummary cost;
    cost.lines.push_back(RunCostLine{});
    cost.reservedAmount = 50;
    cost.committedAmount = 40;
    brivanta::facade::llm::RunRuntimeMetricsSummary metrics;
    metrics.set_run_count(3);
    metrics.set_max_runs(20);
    metrics.set_tool_call_count(7);
    // The controller already exists; its callback returns this member at each export, so the next
    // report picks up the new values.
    runHealth = {cost, timing, metrics};
    testing::waitForTask(controller().exportDiagnostic({.executionState = true}));
    const QString text = report();
    // The trailing newline ends each number, so "3" cannot match the start of "30". The aggregate
    // line joins run_count and max_runs as 3/20.
    for (const char* line : {"## Run 运行时健康（宿主强类型计数）\n", "- 总耗时：1200 ms\n", "- 模型请求：3\n",
             "## Run 费用（权威结算汇总）\n", "- 预留：50\n", "- 已结算：40\n",
             "## 项目运行健康（有界强类型聚合）\n", "- 聚合 Run：3/20\n", "- 工具调用：7\n"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    }

    // Not asked for: none of the run health sections.
    testing::waitForTask(controller().exportDiagnostic({.visibleMessages = true}));
    // runHealth is still filled here, so the section is missing because of the options and not for
    // lack of data.
    EXPECT_FALSE(report().contains(QStringLiteral("## Run 费用")));
}

TEST_F(LLMChatControllerTest, ThePagesRunHealthIsWhatTheRunWorkspaceViewsHold)
{
    // Declared before the page container and so destroyed after it, because the notifiers built by
    // the overrides are given it by reference.
    RunViewInvalidations invalidations;
    RunWorkspace workspace;
    workspace.run.emplace();
    workspace.run->executionTiming = RunExecutionTiming{.totalDurationMs = 1200};
    RunCostSummary cost;
    cost.reservedAmount = 50;
    brivanta::facade::llm::RunRuntimeMetricsSummary metrics;
    metrics.set_run_count(3);
    // Wraps a fixed value in a notifier whose loader returns a copy of it, so that three views of
    // different types can share one helper.
    auto view = [&invalidations]<typename T>(T value, RunView which) {
        return std::make_unique<RunViewNotifier<T>>(
            [value]() -> QCoro::Task<T> { co_return value; }, which, invalidations);
    };
    ProviderContainer page{scope, {
        currentRunWorkspaceProvider.overrideWith([&](Ref&) { return view(workspace, RunView::workspace); }),
        currentRunCostSummaryProvider.overrideWith([&](Ref&) { return view(cost, RunView::cost); }),
        currentProjectRuntimeMetricsProvider.overrideWith([&](Ref&) { return view(metrics, RunView::runtimeMetrics); }),
    }};
    // These reads create the notifiers and start their loading. All three need a value before the
    // health is taken, as it reflects what the views hold at that moment.
    page.read(currentRunWorkspaceProvider);
    page.read(currentRunCostSummaryProvider);
    page.read(currentProjectRuntimeMetricsProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page.read(currentRunWorkspaceProvider).state().hasValue() && page.read(currentRunCostSummaryProvider).state().hasValue()
            && page.read(currentProjectRuntimeMetricsProvider).state().hasValue();
    }));
    const DiagnosticRunHealth health = currentDiagnosticRunHealth(page);
    ASSERT_TRUE(health.timing);
    EXPECT_EQ(health.timing->totalDurationMs, 1200);
    ASSERT_TRUE(health.cost);
    EXPECT_EQ(health.cost->reservedAmount, 50);
    ASSERT_TRUE(health.metrics);
    EXPECT_EQ(health.metrics->run_count(), 3u);
}

TEST_F(LLMChatControllerTest, ThePagesControllerStartsATaskWithTheFirstUsableProviderOrReloadsThem)
{
    QList<ProviderDetail> offered;
    int listings = 0;
    ProviderContainer page{scope, {llmProviderListProvider.overrideWith([&](Ref&) {
        // Counts how often the provider is built, which is once per actual listing and not once
        // per read.
        ++listings;
        // The list is passed as a parameter and not captured: a coroutine copies its parameters
        // into its frame, while captures would be gone with the temporary lambda.
        return std::make_unique<ProviderListNotifier>(
            [](QList<ProviderDetail> list) -> QCoro::Task<QList<ProviderDetail>> { co_return list; }(offered));
    })}};
    auto listed = [&] {
        // Fetched again on each call, because an invalidation replaces the notifier and an older
        // reference would not follow.
        auto& providers = page.read(llmProviderListProvider);
        return QTest::qWaitFor([&] { return providers.state().hasValue(); });
    };
    ASSERT_TRUE(listed());
    const auto made = makeLLMChatController(page, {});

    // None usable: the list is read again, nothing is created.
    testing::waitForTask(made->createNewSession(QStringLiteral("新任务")));
    EXPECT_TRUE(projects.createProject.requests().empty());
    // Still 1 right after the action: the reload only invalidates the provider, and the next read
    // builds it again and makes it 2.
    EXPECT_EQ(listings, 1);
    ASSERT_TRUE(listed());
    EXPECT_EQ(listings, 2);

    ProviderDetail usable;
    usable.providerId = QStringLiteral("provider-9");
    offered = {usable, ProviderDetail{}};
    page.invalidate(llmProviderListProvider);
    ASSERT_TRUE(listed());
    // Only the provider id in the request matters here, so a failure is enough and no created
    // project has to be made up.
    projects.createProject.pushFailure(kRawFailure);
    testing::waitForTask(made->createNewSession(QStringLiteral("新任务")));
    ASSERT_EQ(projects.createProject.requests().size(), 1u);
    EXPECT_EQ(projects.createProject.requests()[0].provider_id(), "provider-9");
}

} // namespace
} // namespace tolvane
