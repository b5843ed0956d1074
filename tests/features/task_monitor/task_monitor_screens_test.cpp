// The task monitor's screens offscreen with the Chinese tables: the tile's subtitle and actions,
// the page's tabs, chips and knowledge-base focus, the panels, and the graph dialog; screenshots
// of both tabs and the graph are left beside the test binaries.

#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/active_tasks_panel.h"
#include "features/task_monitor/presentation/screens/category_filter_bar.h"
#include "features/task_monitor/presentation/screens/completed_tasks_panel.h"
#include "features/task_monitor/presentation/screens/task_graph_dialog.h"
#include "features/task_monitor/presentation/screens/task_graph_view.h"
#include "features/task_monitor/presentation/screens/task_group_card.h"
#include "features/task_monitor/presentation/screens/task_monitor_page.h"
#include "features/task_monitor/presentation/screens/task_monitor_tab_bar.h"
#include "features/task_monitor/presentation/screens/task_panel_parts.h"
#include "features/task_monitor/presentation/screens/task_progress_bar.h"
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translated_texts.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/workspace/active_space_providers.h"

#include "task_monitor_fixtures.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_task_monitor/fake_unified_task_service.h"
#include "testing/fake_task_monitor/sample_task_events.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

namespace tm = brivanta::facade::task_monitor;
using test::eventOf;
using test::record;

// Works on its own copy and dates it back from now: 120 gives a task created two minutes ago.
TaskSnapshotInfo withTime(TaskSnapshotInfo task, qint64 secondsAgo)
{
    task.createdAt = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
    return task;
}

// Two paths feed the widgets: task records come from the scripted events through the map, while
// cancel, purge and graph calls go through the real service class to the in-process server. The
// scope holds pointers to both the events and the service, so they are declared before it and
// outlive it.
class TaskMonitorScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        server.addService(&tasks);
        server.start();
        channels.channel = test::channelTo(server);
        window.resize(1100, 760);
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // Starts each test with no category filter; a test that changes the choice does so in its
        // own scope.
        scope.read(selectedCategoryProvider).setState(TaskCategory::unspecified);
    }
    // Widgets go before the calls are drained, and the drain happens while the server is still
    // alive. The global translation table is cleared last, so it does not carry over into the next
    // test.
    void TearDown() override
    {
        // Direct children only: deeper widgets are deleted by their parents, and a list that held
        // them too would contain dangling pointers by the time the loop reached them.
        for (QWidget* widget : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete widget;
        QCoreApplication::processEvents();
        test::drainCalls(server, channels.channel);
        setEffectiveTranslationTable(nullptr);
    }

    UnifiedTaskMapNotifier& map() { return scope.read(unifiedTaskMapProvider); }
    // Puts records into the map the way the stream would, then waits until the widgets can show
    // them. Details go with the event, beside the record, and may be absent.
    void publish(const QList<std::pair<TaskSnapshotInfo, std::optional<CategoryDetail>>>& updates)
    {
        // Reading the provider creates the map, which opens the subscription. Without it the first
        // send would find no subscription to deliver to.
        map();
        for (const auto& [task, detail] : updates)
            events.send(eventOf(task, detail));
        // The map gathers events and applies them at its flush interval, so the fake clock is
        // moved by exactly that much; no real time passes.
        clock.advance(UnifiedTaskMapNotifier::kFlushMs);
        settle();
    }
    // Several passes, because a rebuild scheduled in one turn can post events for the next.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Gives the widget to the window, which makes TearDown delete it unless the test does so
    // earlier. setParent hides a widget, so it has to be shown explicitly, and the settling lets
    // rebuilds scheduled during construction run.
    template <class W>
    W* show(W* widget)
    {
        widget->setParent(&window);
        widget->resize(window.size());
        window.show();
        widget->show();
        settle();
        return widget;
    }
    // Saves one level above the directory in the variable: with /build/bin, the name a.png becomes
    // /build/a.png.
    void snapshot(QWidget* widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR", QDir::tempPath());
        EXPECT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../") + name)));
    }
    // A knowledge-base import with three steps, LAN transfers both ways and loose tasks.
    void publishSample()
    {
        // The counts in the tests come from these nine records. Six are active: the import, its
        // file and embedding steps, the two transfers and the meeting. Three have ended: the
        // failed OCR step, the finished download and the cancelled export. Changing a status here
        // changes those numbers.
        TaskSnapshotInfo root = withTime(record(QStringLiteral("kb-import-1"), MonitorTaskStatus::processing,
                                                TaskCategory::knowledgeBase, 40), 120);
        root.displayName = QStringLiteral("导入 产品手册");
        TaskSnapshotInfo file = withTime(record(QStringLiteral("kb-file-1"), MonitorTaskStatus::processing,
                                                TaskCategory::fileProcessing, 60), 110);
        file.parentId = root.id;
        file.displayName = QStringLiteral("安装指南.pdf");
        TaskSnapshotInfo embed = withTime(record(QStringLiteral("kb-embed-1"), MonitorTaskStatus::retrying,
                                                 TaskCategory::embedding, 0), 100);
        embed.parentId = root.id;
        embed.retryCount = 2;
        embed.displayName = QStringLiteral("安装指南.pdf 向量化");
        // A failed step under a running import: it is counted as a failure on the import's card
        // and also among the ended tasks of the other tab.
        TaskSnapshotInfo ocr = withTime(record(QStringLiteral("kb-ocr-1"), MonitorTaskStatus::failed, TaskCategory::ocr), 90);
        ocr.parentId = root.id;
        ocr.displayName = QStringLiteral("扫描件.png");
        ocr.documentFailureReason = DocumentFailureReason::corruptFile;
        TaskSnapshotInfo down = withTime(record(QStringLiteral("lan-download-1"), MonitorTaskStatus::processing,
                                                TaskCategory::lanDownload, 35), 60);
        down.displayName = QStringLiteral("设计稿.zip");
        TaskSnapshotInfo up = withTime(record(QStringLiteral("lan-upload-1"), MonitorTaskStatus::queued,
                                              TaskCategory::lanUpload, 0), 50);
        up.displayName = QStringLiteral("季度报告.pdf");
        // The progress of 150 lies beyond the full 100; the tile test below pins how such a value
        // is shown.
        TaskSnapshotInfo meeting = withTime(record(QStringLiteral("meeting-1"), MonitorTaskStatus::processing,
                                                   TaskCategory::meetingTranscription, 150), 30);
        meeting.displayName = QStringLiteral("周会录音转写");
        TaskSnapshotInfo done = withTime(record(QStringLiteral("lan-download-0"), MonitorTaskStatus::completed,
                                                TaskCategory::lanDownload, 100), 3600);
        done.displayName = QStringLiteral("照片.zip");
        TaskSnapshotInfo cancelled = withTime(record(QStringLiteral("export-1"), MonitorTaskStatus::cancelled,
                                                     TaskCategory::other, 10), 1800);
        cancelled.displayName = QStringLiteral("导出会话记录");
        // The import's 120 of 300 chunks and the download's 2,400,000 bytes per second become the
        // trailing texts of their group cards; the peer id keys the transfer group and the peer
        // name appears in its title.
        publish({{root, KnowledgeBaseDetail{0, 120, 300, QStringLiteral("产品手册")}},
                 {file, std::nullopt},
                 {embed, std::nullopt},
                 {ocr, std::nullopt},
                 {down, LanTransferDetail{2'400'000, QStringLiteral("peer-alice"), QStringLiteral("Alice 的笔记本"), {}, {}, {}, 0, 0}},
                 {up, LanTransferDetail{0, QStringLiteral("peer-bob"), QStringLiteral("Bob 的台式机"), {}, {}, {}, 0, 0}},
                 {meeting, std::nullopt},
                 {done, std::nullopt},
                 {cancelled, std::nullopt}});
    }

    // Declared first, so the fake clock is in place before the scope is built and is removed after
    // everything that may hold a timer on it.
    ScopedFakeClock clock;
    test::ScriptedTaskEvents events;
    test::FakeUnifiedTaskService tasks;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    UnifiedTaskGrpcService service{channels};
    // The active space is fixed to space-1, which is the id the purge test expects in its request.
    ProviderContainer scope{{
        taskEventSubscriberProvider.overrideWithValue(events.subscriber()),
        unifiedTaskServiceProvider.overrideWithValue(&service),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("space-1")),
    }};
    QWidget window;
    std::unique_ptr<ThemeHost> host;
};

// A list rebuilds once per turn of the event loop however many changes asked for it; on a page
// kept behind the one in front it waits, and rebuilds once when the page comes to the front.
TEST(TaskPanelRebuilds, OneRebuildPerTurnAndNoneWhileOutOfSight)
{
    QWidget window;
    auto* pages = new QStackedWidget;
    auto* front = new QWidget;
    auto* behind = new QWidget;
    pages->addWidget(front);
    // A stacked widget makes the first page added the current one, so the second starts out of
    // sight.
    pages->addWidget(behind);
    (new QVBoxLayout(&window))->addWidget(pages);
    int frontRebuilds = 0;
    int behindRebuilds = 0;
    // Declared after the window, so both helpers are destroyed before the pages they watch.
    TaskPanelRebuilds inFront(front, [&] { ++frontRebuilds; });
    TaskPanelRebuilds outOfSight(behind, [&] { ++behindRebuilds; });

    // In a window not shown yet (as the panels are built) a rebuild runs on the next turn.
    outOfSight.schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(behindRebuilds, 1);

    window.show();
    QCoreApplication::processEvents();
    // Three requests each within one turn. The front page answers them with a single rebuild; the
    // other one keeps its count of 1 from before the window was shown.
    for (int change = 0; change < 3; ++change) {
        inFront.schedule();
        outOfSight.schedule();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(frontRebuilds, 1);
    // A further request in a later turn still does not run, so four are now waiting for the page
    // to come to the front.
    outOfSight.schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(behindRebuilds, 1);

    pages->setCurrentWidget(behind);
    QCoreApplication::processEvents();
    // The four waiting requests make one rebuild: 1 before, 2 now.
    EXPECT_EQ(behindRebuilds, 2);
    // Away and back with no request in between, so coming to the front must not rebuild by itself.
    pages->setCurrentWidget(front);
    pages->setCurrentWidget(behind);
    QCoreApplication::processEvents();
    EXPECT_EQ(behindRebuilds, 2) << "nothing changed meanwhile";
}

TEST_F(TaskMonitorScreensTest, TheTileShowsProgressRetryNoticeOrFailureReason)
{
    TaskSnapshotInfo over = record(QStringLiteral("over"), MonitorTaskStatus::processing, TaskCategory::other, 150);
    TaskSnapshotInfo part = record(QStringLiteral("part"), MonitorTaskStatus::completed, TaskCategory::other, 12.34);
    TaskSnapshotInfo waiting = record(QStringLiteral("wait"), MonitorTaskStatus::retrying);
    waiting.retryCount = 3;
    // Keeps the retry count of 3 and differs only in its id and the retry time, so the two rows
    // show the subtitle with and without a time.
    TaskSnapshotInfo timed = waiting;
    timed.id = QStringLiteral("timed");
    // Made in local time and stored as UTC, so the expected 09:05:03 holds in whatever time zone
    // the test runs: the tile has to convert it back.
    timed.nextRetryAt = QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3), Qt::LocalTime).toUTC();
    TaskSnapshotInfo failed = record(QStringLiteral("failed"), MonitorTaskStatus::failed);
    // Both a document reason and a general error type are set; the expected subtitle is the
    // document one, which shows that it wins.
    failed.documentFailureReason = DocumentFailureReason::encryptedFile;
    failed.errorType = TaskErrorType::transientNetwork;
    TaskSnapshotInfo paused = record(QStringLiteral("paused"), MonitorTaskStatus::paused);
    publish({{over, {}}, {part, {}}, {waiting, {}}, {timed, {}}, {failed, {}}, {paused, {}}});

    // The retry column also serves for the error button, as the two are expected to appear
    // together.
    struct Row {
        QString id;
        QString subtitle;
        bool cancel, retry, remove;
    };
    // Running and retrying tasks can be cancelled, ended ones deleted, and a failed one also
    // retried; the paused one offers none of these. Progress is shown with one decimal, so 12.34
    // reads 12.3%.
    const std::vector<Row> rows{
        {QStringLiteral("over"), QStringLiteral("150.0%"), true, false, false},
        {QStringLiteral("part"), QStringLiteral("12.3%"), false, false, true},
        {QStringLiteral("wait"), QStringLiteral("等待重试 · 第 3 次重试"), true, false, false},
        {QStringLiteral("timed"), QStringLiteral("09:05:03 重试 · 第 3 次重试"), true, false, false},
        {QStringLiteral("failed"), QStringLiteral("文件已加密"), false, true, true},
        {QStringLiteral("paused"), QStringLiteral("0.0%"), false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        auto* tile = show(new UnifiedTaskTile(scope, row.id));
        EXPECT_EQ(tile->subtitleText(), row.subtitle);
        // isVisibleTo asks whether the button would show if the tile did, so the answer does not
        // depend on the state of the window.
        EXPECT_TRUE(tile->graphButton()->isVisibleTo(tile));
        EXPECT_EQ(tile->graphButton()->objectName(), QStringLiteral("task_graph_") + row.id);
        EXPECT_EQ(tile->cancelButton()->isVisibleTo(tile), row.cancel);
        EXPECT_EQ(tile->retryButton()->isVisibleTo(tile), row.retry);
        EXPECT_EQ(tile->errorButton()->isVisibleTo(tile), row.retry);
        EXPECT_EQ(tile->deleteButton()->isVisibleTo(tile), row.remove);
        // Removed at once, so tiles from earlier rows do not pile up in the window over the next
        // one.
        delete tile;
    }
    auto* over150 = show(new UnifiedTaskTile(scope, QStringLiteral("over")));
    // Text and bar part ways past the end: the subtitle keeps 150.0% while the bar is held at 1.0.
    EXPECT_DOUBLE_EQ(over150->progressBar()->value(), 1.0);
    // A tile whose task is not in the map takes no height instead of leaving an empty row.
    auto* gone = show(new UnifiedTaskTile(scope, QStringLiteral("nobody")));
    EXPECT_EQ(gone->height(), 0);
}

TEST_F(TaskMonitorScreensTest, CancelRunsOnceAtATimeAndAFailureIsReportedOnce)
{
    publish({{record(QStringLiteral("run")), {}}});
    // The gate holds the reply back, so the busy state can be observed for as long as the test
    // needs it.
    auto gate = std::make_shared<test::ReplyGate>();
    // The call itself succeeds and the refusal is in the response, so the tile has to look at the
    // reply and not just at the transport status.
    tasks.cancelTask.push(test::UnaryReply<tm::CancelUnifiedTaskResponse>::success(
        test::refused<tm::CancelUnifiedTaskResponse>(false), gate));
    auto* tile = show(new UnifiedTaskTile(scope, QStringLiteral("run")));
    tile->cancelButton()->click();
    // Checked with no event processing after the click: the tile must turn busy inside the click
    // handler, or a quick second click could start another run.
    EXPECT_TRUE(tile->isBusy());
    tile->cancelButton()->click();  // hidden behind the spinner; a second run is refused anyway
    ASSERT_TRUE(test::pumpUntil([&] { return tasks.cancelTask.requests().size() == 1u; }));
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return !tile->isBusy(); }));
    // Counted again after the reply, since the poll above stops at the first request and would not
    // notice a later one.
    EXPECT_EQ(tasks.cancelTask.requests().size(), 1u);
    EXPECT_TRUE(tasks.cancelTask.requests().at(0).cascade());
    EXPECT_EQ(tasks.cancelTask.requests().at(0).space_id(), "");
    const auto& feedback = scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(feedback.has_value());
    EXPECT_EQ(feedback->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback->message.startsWith(QStringLiteral("操作失败："))) << feedback->message.toStdString();
    EXPECT_TRUE(map().state().contains(QStringLiteral("run")));  // nothing changes locally
}

TEST_F(TaskMonitorScreensTest, CancellingTheDeleteConfirmationSendsNothing)
{
    TaskSnapshotInfo done = record(QStringLiteral("done"), MonitorTaskStatus::completed);
    publish({{done, {}}});
    auto* tile = show(new UnifiedTaskTile(scope, QStringLiteral("done")));
    // The click opens a confirmation and nothing more; the settling gives the dialog its turn to
    // appear before it is looked up.
    tile->deleteButton()->click();
    settle();
    auto* dialog = window.findChild<ResponsiveDialog*>(QStringLiteral("task_monitor_confirm_delete"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(), nullptr);
    // Closes the dialog with the answer no, the same path a press on its cancel action would
    // report.
    dialog->finishWith(false);
    settle();
    EXPECT_TRUE(tasks.deleteTask.requests().empty());
}

TEST_F(TaskMonitorScreensTest, ThePageOpensOnTheTabTheRouteNamesAndFocusesAKnowledgeBase)
{
    publishSample();
    // The id has 16 characters. The filter line below shows the first 12, kb-012345678, followed
    // by dots.
    auto* page = show(new TaskMonitorPage(scope, QStringLiteral("kb-0123456789abc"), 1));
    EXPECT_EQ(page->selectedTabIndex(), 1);
    EXPECT_EQ(page->filterBar()->countScope(), TaskCountScope::terminal);
    // The three ended tasks of the sample: the OCR step, the finished download and the cancelled
    // export.
    EXPECT_EQ(page->filterBar()->chip(TaskCategory::unspecified)->count(), 3);
    settle();
    // Opening the page with a knowledge base also moves the category filter to it, although the
    // fixture started with none.
    EXPECT_EQ(scope.read(selectedCategoryProvider).state(), TaskCategory::knowledgeBase);
    EXPECT_TRUE(page->filterLine()->isVisibleTo(page));
    EXPECT_EQ(page->filterLine()->text(), QStringLiteral("知识库：kb-012345678..."));
    EXPECT_TRUE(page->clearFilterButton()->isVisibleTo(page));

    page->tabBar()->tab(0)->click();
    EXPECT_EQ(page->filterBar()->countScope(), TaskCountScope::active);
    // Active: three of the import, two LAN transfers and the meeting, whatever the chip.
    EXPECT_EQ(page->filterBar()->chip(TaskCategory::unspecified)->count(), 6);
    EXPECT_EQ(page->filterBar()->chip(TaskCategory::lanUpload)->count(), 1);
    EXPECT_EQ(page->filterBar()->chip(TaskCategory::visualIndex)->count(), 0);
    page->filterBar()->chip(TaskCategory::knowledgeBase)->click();  // already selected: stays
    EXPECT_EQ(scope.read(selectedCategoryProvider).state(), TaskCategory::knowledgeBase);

    // One click takes back both the category and the knowledge base and refreshes the map. The
    // scripted stream sends nothing by itself, so the map stays empty afterwards.
    page->clearFilterButton()->click();
    settle();
    EXPECT_EQ(scope.read(selectedCategoryProvider).state(), TaskCategory::unspecified);
    EXPECT_FALSE(scope.read(selectedKnowledgeBaseIdProvider).state().has_value());
    EXPECT_FALSE(page->filterLine()->isVisibleTo(page));
    EXPECT_TRUE(map().state().isEmpty());  // the clear refreshes the map
    delete page;

    // Exactly 12 characters, the boundary: the id is shown whole and without dots.
    auto* exact = show(new TaskMonitorPage(scope, QStringLiteral("kb-123456789"), 0));
    settle();
    EXPECT_EQ(exact->filterLine()->text(), QStringLiteral("知识库：kb-123456789"));
    delete exact;
    // Only the id is taken back. The category is still the one the previous page set, and opening
    // with a blank id leaves it there but shows no filter line.
    scope.read(selectedKnowledgeBaseIdProvider).setState(std::nullopt);
    auto* blank = show(new TaskMonitorPage(scope, QString(), 0));
    settle();
    EXPECT_EQ(scope.read(selectedCategoryProvider).state(), TaskCategory::knowledgeBase);
    EXPECT_FALSE(blank->filterLine()->isVisibleTo(blank));
    EXPECT_FALSE(blank->clearFilterButton()->isVisibleTo(blank));
}

TEST_F(TaskMonitorScreensTest, BothTabsShowGroupsSectionsAndHistory)
{
    test::allowShownData({QStringLiteral("周会录音转写")});
    publishSample();
    auto* page = show(new TaskMonitorPage(scope, std::nullopt, 0));
    settle();
    ActiveTasksPanel* active = page->activePanel();
    EXPECT_FALSE(active->isShowingEmptyView());
    auto* kb = active->findChild<TaskGroupCard*>(QStringLiteral("task_monitor_kb_group_kb-import-1"));
    ASSERT_NE(kb, nullptr);
    EXPECT_TRUE(kb->titleText().endsWith(QStringLiteral("产品手册")));
    // The import itself counts with its file and embedding steps, which makes three active; the
    // fourth record of the group is the failed OCR step.
    EXPECT_EQ(kb->summaryText(), QStringLiteral("3 个进行中 · 1 个失败"));
    // The chunk count reads in the language of the interface, never in fixed English.
    EXPECT_EQ(kb->trailingText(), QStringLiteral("120/300 个分块"));
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    EXPECT_EQ(TranslatedTexts::retranslate(kb->trailingText()), QStringLiteral("120/300 chunks"));
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_TW)));
    EXPECT_EQ(TranslatedTexts::retranslate(kb->trailingText()), QStringLiteral("120/300 個區塊"));
    // Back to the simplified Chinese table, in which the remaining texts of this test are
    // expected.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The group's key is the direction and the peer id, so two devices with the same name would
    // not share a card.
    auto* download = active->findChild<TaskGroupCard*>(QStringLiteral("task_monitor_lan_group_download:peer-alice"));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->titleText(), QStringLiteral("从 Alice 的笔记本 下载"));
    // Divided by 1,048,576 and not by a million: 2,400,000 gives 2.29, shown as 2.3.
    EXPECT_EQ(download->trailingText(), QStringLiteral("2.3 MB/s"));
    EXPECT_NE(active->findChild<QWidget*>(QStringLiteral("task_monitor_section_processing")), nullptr);
    // The file step of the import shows in its card and among the loose tasks.
    EXPECT_EQ(active->findChildren<UnifiedTaskTile*>(QStringLiteral("unified_task_tile_kb-file-1")).size(), 2);
    snapshot(page, QStringLiteral("task_monitor_active.png"));

    // A card starts expanded, so one toggle folds it.
    kb->toggle();
    EXPECT_FALSE(kb->isExpanded());
    page->tabBar()->tab(1)->click();
    settle();
    CompletedTasksPanel* completed = page->completedPanel();
    EXPECT_FALSE(completed->isShowingEmptyView());
    // The failed OCR step is included, although its import is still running on the other tab.
    EXPECT_EQ(completed->countText(), QStringLiteral("共 3 个已结束任务"));
    snapshot(page, QStringLiteral("task_monitor_completed.png"));

    // Clearing the display only hides: nothing is deleted on the node agent.
    completed->clearDisplayButton()->click();
    settle();
    EXPECT_TRUE(completed->isShowingEmptyView());
    EXPECT_TRUE(tasks.purgeTerminalTasks.requests().empty());
    // Unlike clearing the history, hiding the shown entries asks for no confirmation.
    EXPECT_EQ(window.findChild<ResponsiveDialog*>(QStringLiteral("task_monitor_purge_dialog")), nullptr);
}

// A task's progress, a category chosen and taken back, a refresh (the map emptied, then the same
// tasks sent again) and a switch of tab set both panels in place: the group cards, the sections
// and the tiles keep their widgets.
TEST_F(TaskMonitorScreensTest, AProgressACategoryAndATabDestroyNoWidgetOfThePage)
{
    test::allowShownData({QStringLiteral("周会录音转写")});
    publishSample();
    auto* page = show(new TaskMonitorPage(scope, std::nullopt, 0));
    settle();
    ActiveTasksPanel* active = page->activePanel();
    // A QPointer turns null when its widget is destroyed, so at the end it tells the card made
    // first from a replacement with the same object name.
    QPointer<TaskGroupCard> kb = active->findChild<TaskGroupCard*>(QStringLiteral("task_monitor_kb_group_kb-import-1"));
    ASSERT_NE(kb, nullptr);
    // Both panels are rebuilt directly: the one behind the current tab would otherwise put its
    // rebuild off until it is shown, and a widget destroyed by it would be missed in this step.
    const auto chooseCategory = [&](TaskCategory category) {
        scope.read(selectedCategoryProvider).setState(category);
        active->rebuildNow();
        page->completedPanel()->rebuildNow();
        settle();
    };
    // The steps run in this order on one page and build on each other: the category is taken back
    // before the refresh, and the tabs are switched last, with the sample published again.
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"a progress",
            [&] {
                // Same id and parent as in the sample, with progress going from 60 to 90, so the
                // existing tiles should take the new value.
                TaskSnapshotInfo file = withTime(record(QStringLiteral("kb-file-1"), MonitorTaskStatus::processing,
                                                        TaskCategory::fileProcessing, 90), 110);
                file.parentId = QStringLiteral("kb-import-1");
                file.displayName = QStringLiteral("安装指南.pdf");
                publish({{file, std::nullopt}});
                active->rebuildNow();
            }},
        {"a category", [&] { chooseCategory(TaskCategory::lanDownload); }},
        {"every category", [&] { chooseCategory(TaskCategory::unspecified); }},
        {"a refresh",
            [&] {
                // The click empties the map, and the rebuild after it runs on that empty state,
                // when cards without tasks would be the easiest to lose. The sample then brings
                // back the same ids, which should find their old widgets.
                page->findChild<QToolButton*>(QStringLiteral("task_monitor_refresh"))->click();
                settle();
                active->rebuildNow();
                publishSample();
                active->rebuildNow();
            }},
        {"the completed tab", [&] { page->tabBar()->tab(1)->click(); settle(); }},
        {"the active tab", [&] { page->tabBar()->tab(0)->click(); settle(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // Widgets marked with deleteLater by the step before are destroyed now, ahead of the list,
        // so their loss is not charged to this step. The deferred deletes are sent explicitly
        // because processEvents does not reliably deliver them outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> before;
        for (QWidget* widget : page->findChildren<QWidget*>())
            before.append(widget);
        step.act();
        // Carries out the step's own deferred deletes; without this a widget merely marked for
        // deletion would still count as alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts widgets that existed before the step and are gone after it. New widgets are not
        // in the list, so a step may add some.
        EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }), 0);
    }
    EXPECT_TRUE(kb && kb->isVisibleTo(active)) << "the import's card is the one made first, in sight again";
}

TEST_F(TaskMonitorScreensTest, ClearingTheHistoryPurgesTheShownSpaceOnly)
{
    publishSample();
    auto reply = test::accepted<tm::PurgeTerminalTasksResponse>();
    // Fewer than the three ended tasks on show, so the empty view at the end cannot come from
    // subtracting this count.
    reply.set_deleted_count(2);
    tasks.purgeTerminalTasks.pushSuccess(reply);
    auto* panel = show(new CompletedTasksPanel(scope));
    panel->clearHistoryButton()->click();
    settle();
    auto* dialog = window.findChild<ResponsiveDialog*>(QStringLiteral("task_monitor_purge_dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->finishWith(true);
    // The feedback appears once the reply has been handled, so it also marks the point from which
    // the requests can be counted.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::success);
    settle();
    // One confirmation, one purge, of the shown space only.
    ASSERT_EQ(tasks.purgeTerminalTasks.requests().size(), 1u);
    // The id comes from the active space override of the fixture.
    EXPECT_EQ(tasks.purgeTerminalTasks.requests().at(0).space_id(), "space-1");
    EXPECT_TRUE(panel->isShowingEmptyView());
}

TEST_F(TaskMonitorScreensTest, PurgingWhileOfflineReportsAndKeepsTheList)
{
    publishSample();
    // The provider now has no channel, so the purge fails on the client side while the server
    // keeps running.
    channels.channel.reset();
    auto* panel = show(new CompletedTasksPanel(scope));
    panel->clearHistoryButton()->click();
    settle();
    auto* dialog = window.findChild<ResponsiveDialog*>(QStringLiteral("task_monitor_purge_dialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->finishWith(true);
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(scope.read(appFeedbackProvider).state()->message.startsWith(QStringLiteral("清空历史失败")));
    // A failed purge must leave the entries visible, as nothing was deleted.
    EXPECT_FALSE(panel->isShowingEmptyView());
    // TearDown drains the calls over this channel, so it has to be put back.
    channels.channel = test::channelTo(server);
}

TEST_F(TaskMonitorScreensTest, TheGraphDialogShowsLayersInOrderAndBothEdgeLists)
{
    tm::GetTaskGraphResponse reply = test::accepted<tm::GetTaskGraphResponse>();
    // Returns the node so the caller can add dependencies to it. Elements of a repeated message
    // field stay where they are when more are added, so the pointer remains valid while the reply
    // is being filled.
    auto addNode = [&](const std::string& id, tm::TaskCategory category, tm::TaskStatus status, int layer, bool root) {
        auto* node = reply.mutable_graph()->add_nodes();
        *node->mutable_task() = test::snapshot(id, category, status);
        node->set_layer(layer);
        node->set_is_root(root);
        return node;
    };
    // The layers 0, 2 and 5 leave gaps: the view is expected to list the layers that have nodes,
    // in ascending order, without filling in the missing ones.
    addNode("导入 产品手册", tm::TASK_CATEGORY_KNOWLEDGE_BASE, tm::TASK_STATUS_PROCESSING, 0, true);
    addNode("安装指南.pdf", tm::TASK_CATEGORY_FILE_PROCESSING, tm::TASK_STATUS_COMPLETED, 2, false);
    auto* blocked = addNode("向量化", tm::TASK_CATEGORY_EMBEDDING, tm::TASK_STATUS_PENDING, 5, false);
    blocked->mutable_task()->add_dependency_ids("安装指南.pdf");
    // The dependency is listed both as such and as blocking, although its task is completed; the
    // view takes the blocked list as the server sends it.
    blocked->add_blocked_dependency_ids("安装指南.pdf");
    auto edge = [&](const std::string& from, const std::string& to, tm::TaskGraphEdgeType type) {
        auto* added = reply.mutable_graph()->add_edges();
        added->set_from_task_id(from);
        added->set_to_task_id(to);
        added->set_type(type);
    };
    edge("安装指南.pdf", "向量化", tm::TASK_GRAPH_EDGE_DEPENDENCY);
    edge("导入 产品手册", "安装指南.pdf", tm::TASK_GRAPH_EDGE_PARENT_CHILD);
    // Points at an id that no node has; the graph must still be shown.
    edge("导入 产品手册", "missing-task", tm::TASK_GRAPH_EDGE_PARENT_CHILD);
    // Queued before the dialog opens, because opening it sends the request.
    tasks.getTaskGraph.pushSuccess(reply);
    window.show();
    ResponsiveDialog* dialog = showTaskGraphDialog(&window, scope, QStringLiteral("导入 产品手册"), QString());
    // The view is created after the reply has come, so its presence is what the test waits for.
    ASSERT_TRUE(test::pumpUntil([&] { return dialog->findChild<TaskGraphView*>() != nullptr; }));
    settle();
    auto* view = dialog->findChild<TaskGraphView*>();
    EXPECT_EQ(view->layers(), (QList<int>{0, 2, 5}));
    // One chevron between neighbouring layers: three layers give two.
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("task_graph_chevron")).size(), 2);
    auto* space = dialog->findChild<QLabel*>(QStringLiteral("task_graph_space"));
    ASSERT_NE(space, nullptr);
    // Opened with a null QString for the space, the dialog names it public.
    EXPECT_EQ(space->text(), QStringLiteral("空间：public"));
    EXPECT_EQ(tasks.getTaskGraph.requests().at(0).space_id(), "");
    snapshot(dialog, QStringLiteral("task_monitor_graph.png"));
    dialog->finishWith(std::nullopt);
    settle();

    // Opened again for the same pair: the kept graph, no second request.
    dialog = showTaskGraphDialog(&window, scope, QStringLiteral("导入 产品手册"), QString());
    settle();
    EXPECT_NE(dialog->findChild<TaskGraphView*>(), nullptr);
    EXPECT_EQ(tasks.getTaskGraph.requests().size(), 1u);
    dialog->finishWith(std::nullopt);
    settle();
}

TEST_F(TaskMonitorScreensTest, AGroupShowsFiftyTilesAndTheWindowNotice)
{
    QList<std::pair<TaskSnapshotInfo, std::optional<CategoryDetail>>> updates;
    // The root has ended but its steps have not, and that keeps the group on the active panel.
    TaskSnapshotInfo root = record(QStringLiteral("root"), MonitorTaskStatus::completed, TaskCategory::knowledgeBase, 100);
    updates.append({root, KnowledgeBaseDetail{0, 0, 0, QStringLiteral("Manuals")}});
    // Ten more than the 50 tiles a card shows, so the notice has to appear.
    for (int i = 0; i < 60; ++i) {
        TaskSnapshotInfo ocr = record(QStringLiteral("ocr-%1").arg(i), MonitorTaskStatus::pending, TaskCategory::ocr);
        ocr.parentId = root.id;
        updates.append({ocr, std::nullopt});
    }
    TaskSnapshotInfo agent = record(QStringLiteral("agent"), MonitorTaskStatus::processing, TaskCategory::llmSubAgent);
    updates.append({agent, std::nullopt});
    publish(updates);
    auto* panel = show(new ActiveTasksPanel(scope));
    auto* card = panel->findChild<TaskGroupCard*>(QStringLiteral("task_monitor_kb_group_root"));
    ASSERT_NE(card, nullptr);
    // Counted through the whole card, so a tile for the root itself would make it 51.
    EXPECT_EQ(card->findChildren<UnifiedTaskTile*>().size(), 50);
    auto* notice = card->findChild<QLabel*>(QStringLiteral("task_monitor_window_notice"));
    ASSERT_NE(notice, nullptr);
    // The total is the 60 pending steps; the completed root is not part of it.
    EXPECT_EQ(notice->text(), QStringLiteral("显示 50 / 60 个任务"));
    auto* agents = panel->findChild<SubAgentGroupCard*>(QStringLiteral("task_monitor_sub_agent_card"));
    ASSERT_NE(agents, nullptr);
    EXPECT_EQ(agents->badgeText(), QStringLiteral("0/1"));  // fed from the active list

    // None of the published tasks is an embedding, so the filter leaves nothing to list. The
    // direct rebuild spares the wait for the next turn.
    scope.read(selectedCategoryProvider).setState(TaskCategory::embedding);
    panel->rebuildNow();
    EXPECT_TRUE(panel->isShowingEmptyView());
}

TEST_F(TaskMonitorScreensTest, AFailedGraphShowsThePublicMessageAndTheErrorDialogTheReason)
{
    // The status text stands for internal detail that must not reach the user; the checks below
    // look for its absence and for a public error code instead.
    tasks.getTaskGraph.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
    window.show();
    ResponsiveDialog* dialog = showTaskGraphDialog(&window, scope, QStringLiteral("root"), QStringLiteral("space-9"));
    QLabel* error = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] {
        error = dialog->findChild<QLabel*>(QStringLiteral("task_graph_error"));
        return error != nullptr;
    }));
    EXPECT_FALSE(error->text().contains(QStringLiteral("raw transport text")));
    EXPECT_TRUE(error->text().contains(QStringLiteral("BV-"))) << error->text().toStdString();
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("task_graph_space"))->text(), QStringLiteral("空间：space-9"));
    // Here the space id given to the dialog goes into the request unchanged.
    EXPECT_EQ(tasks.getTaskGraph.requests().at(0).space_id(), "space-9");
    dialog->finishWith(std::nullopt);
    settle();

    // A task whose retries are used up offers the error button just as a failed one does.
    TaskSnapshotInfo failed = record(QStringLiteral("failed"), MonitorTaskStatus::retryExhausted);
    failed.errorType = TaskErrorType::permanentAuth;
    // Raw text from the server: the details dialog may explain the error type, but must not show
    // this.
    failed.errorMessage = QStringLiteral("stack trace of the node agent");
    publish({{failed, {}}});
    auto* tile = show(new UnifiedTaskTile(scope, QStringLiteral("failed")));
    tile->errorButton()->click();
    settle();
    auto* details = window.findChild<ResponsiveDialog*>(QStringLiteral("task_monitor_error_details"));
    ASSERT_NE(details, nullptr);
    // Gathers the text of every label in the dialog, so the check holds wherever the message might
    // have been placed.
    QStringList texts;
    for (QWidget* widget : details->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
    }
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("stack trace")));
    details->finishWith(true);
    settle();
}

} // namespace
} // namespace tolvane
