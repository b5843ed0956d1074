// The task records as the monitor and the status bar read them: converters, the display window,
// groups, lists, counts, the active panel's plan and the reconnect delays, as tables.

#include "features/task_monitor/domain/models/active_panel_plan.h"
#include "features/task_monitor/domain/models/reconnect_delay.h"
#include "features/task_monitor/domain/models/task_display_window.h"
#include "features/task_monitor/domain/models/task_lists.h"
#include "features/task_monitor/domain/models/task_projections_v2.h"
#include "features/task_monitor/domain/models/unified_task_converters.h"

#include "testing/fake_task_monitor/sample_task_events.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace tm = brivanta::facade::task_monitor;
using test::snapshot;

// Builds a record with no detail, since the tests that need one set it themselves. Progress,
// parent and creation time may be left out, and the latter two then stay unset rather than zero.
TaskSnapshotInfo task(const QString& id, TaskCategory category, MonitorTaskStatus status, double progress = 0,
                      std::optional<QString> parent = std::nullopt, std::optional<qint64> createdSeconds = std::nullopt)
{
    TaskSnapshotInfo record;
    record.id = id;
    record.category = category;
    record.status = status;
    record.progress = progress;
    record.parentId = std::move(parent);
    // Second 0 is a valid time, so the check is on presence and not on value. TaskLists depends on
    // a record that really has no creation time.
    if (createdSeconds)
        record.createdAt = QDateTime::fromSecsSinceEpoch(*createdSeconds, Qt::UTC);
    return record;
}

// Records go in one by one in list order. Some tests expect that order back: where no creation
// time is set, "ocr" comes before "file" in a group and "u-done" before "meet" in a list.
TaskMap mapOf(const QList<TaskSnapshotInfo>& tasks)
{
    TaskMap map;
    for (const TaskSnapshotInfo& record : tasks)
        map.put(record);
    return map;
}

// Reducing a list to its ids lets one comparison check membership, order and length, and a failure
// prints readable names instead of whole records.
QStringList idsOf(const QList<TaskSnapshotInfo>& tasks)
{
    QStringList ids;
    for (const TaskSnapshotInfo& record : tasks)
        ids.append(record.id);
    return ids;
}

// The converters take plain integers, so a value outside the known range must still give a defined
// enumerator. The same number differs per converter: 9 is retrying as a status, lanUpload as a
// category, none as an error type and resyncRequired as an event type.
TEST(TaskConverters, EnumerationsMapEveryWireValue)
{
    EXPECT_EQ(convertTaskStatus(0), MonitorTaskStatus::pending);
    EXPECT_EQ(convertTaskStatus(8), MonitorTaskStatus::retryExhausted);
    EXPECT_EQ(convertTaskStatus(9), MonitorTaskStatus::retrying);
    // An unknown status becomes pending, which the lists count as active, so such a task shows as
    // open and not as finished.
    EXPECT_EQ(convertTaskStatus(42), MonitorTaskStatus::pending);
    // The fallback is not uniform. 12, just above the highest mapped category, gives unspecified,
    // while 99 gives other like 6 and 7. A single default branch cannot satisfy both rows.
    const std::vector<std::pair<int, TaskCategory>> categories{{0, TaskCategory::unspecified},
        {3, TaskCategory::fileSplitting}, {6, TaskCategory::other}, {7, TaskCategory::other},
        {8, TaskCategory::lanDownload}, {9, TaskCategory::lanUpload}, {10, TaskCategory::meetingTranscription},
        {11, TaskCategory::visualIndex}, {99, TaskCategory::other}, {12, TaskCategory::unspecified}};
    // The wire value is streamed into the message because a failed comparison of two enumerators
    // would not say which row it came from.
    for (const auto& [wire, expected] : categories)
        EXPECT_EQ(convertTaskCategory(wire), expected) << wire;
    EXPECT_EQ(convertTaskErrorType(8), TaskErrorType::userCancelled);
    EXPECT_EQ(convertTaskErrorType(9), TaskErrorType::none);
    EXPECT_EQ(convertTaskEventType(9), TaskEventType::resyncRequired);
    // A negative number has to be handled as well; here it takes the same way out as the graph
    // edge type 7 below.
    EXPECT_EQ(convertTaskEventType(-1), TaskEventType::unspecified);
    EXPECT_EQ(convertGraphEdgeType(7), TaskGraphEdgeType::unspecified);
    EXPECT_EQ(convertGraphEdgeType(2), TaskGraphEdgeType::dependency);
}

// Follows one event with a transfer detail, one whose payload has no counterpart among the
// details, and one without a task. What is absent on the wire must come out as an unset optional.
TEST(TaskConverters, SnapshotsAndEventsReadAbsentFieldsAsEmpty)
{
    // Progress 150 is deliberately above 100: the converter passes it on as it came, so limiting
    // it is left to whoever displays it.
    tm::TaskEvent event = test::taskEvent(snapshot("t1", tm::TASK_CATEGORY_LAN_DOWNLOAD, tm::TASK_STATUS_PROCESSING, 150));
    // Calling the mutable accessor also marks the timestamp as present. 100 s and 5,000,000 ns
    // make 100 * 1000 + 5 = 100,005 ms, so the nanoseconds must be divided down to milliseconds
    // and not dropped.
    event.mutable_task()->mutable_next_retry_at()->set_seconds(100);
    event.mutable_task()->mutable_next_retry_at()->set_nanos(5'000'000);
    event.mutable_task()->set_document_failure_reason(brivanta::facade::knowledge::DOCUMENT_FAILURE_REASON_ENCRYPTED_FILE);
    *event.mutable_lan_transfer() = test::lanDetail("", "Alice", 5'000'000'000LL);
    const TaskEventInfo info = convertTaskEvent(event);
    // The assertion ends the test here if there is no task, because the lines below dereference
    // the optional.
    ASSERT_TRUE(info.task.has_value());
    EXPECT_EQ(info.task->progress, 150);
    EXPECT_FALSE(info.task->parentId.has_value());
    EXPECT_FALSE(info.task->createdAt.has_value());
    EXPECT_EQ(info.task->nextRetryAt->toMSecsSinceEpoch(), 100'005);
    EXPECT_EQ(info.task->documentFailureReason, DocumentFailureReason::encryptedFile);
    ASSERT_TRUE(info.detail.has_value());
    // std::get throws when the variant holds another type, so this line also checks that the
    // converter chose the transfer detail.
    const auto& lan = std::get<LanTransferDetail>(*info.detail);
    // 5,000,000,000 does not fit in 32 bits, whose largest unsigned value is 4,294,967,295. A
    // narrower type anywhere on the way would change the speed.
    EXPECT_EQ(lan.speedBytesPerSecond, 5'000'000'000LL);
    // The peer's fields are read independently: a peer without an id still keeps its name.
    EXPECT_FALSE(lan.peerId.has_value());
    EXPECT_EQ(lan.peerName, QStringLiteral("Alice"));

    // An import or export payload on the event yields no detail, even with a count set.
    tm::TaskEvent other = test::taskEvent(snapshot("t2", tm::TASK_CATEGORY_EXPORT, tm::TASK_STATUS_QUEUED));
    other.mutable_import_export()->set_item_count(3);
    EXPECT_FALSE(convertTaskEvent(other).detail.has_value());
    // This detail sits on the task and not on the event. It must land in the task's own detail and
    // leave the event's unset, since the two are told apart when they are merged.
    other.mutable_task()->mutable_visual_index()->set_batch_id("b");
    const TaskEventInfo visual = convertTaskEvent(other);
    EXPECT_FALSE(visual.detail.has_value());  // the event carries no detail of its own
    EXPECT_EQ(std::get<VisualIndexDetail>(*visual.task->detail).batchId, QStringLiteral("b"));
    // A resync event carries no task, so whoever handles events has to look at the type before
    // using the task.
    EXPECT_FALSE(convertTaskEvent(test::resyncEvent()).task.has_value());
}

// Equality decides whether a view counts as changed, so a field left out of it can change without
// anyone being told. These lines fix which fields count.
TEST(TaskRecords, DetailsCompareByValueAndCopyWithKeepsOrReplaces)
{
    // The fourth field, the title, is not compared: "A" and "B" are equal. The third number is, so
    // 3 against 4 differs.
    EXPECT_EQ((KnowledgeBaseDetail{1, 2, 3, QStringLiteral("A")}), (KnowledgeBaseDetail{1, 2, 3, QStringLiteral("B")}));
    EXPECT_NE((KnowledgeBaseDetail{1, 2, 3, {}}), (KnowledgeBaseDetail{1, 2, 4, {}}));
    EXPECT_EQ((FileProcessingDetail{1, 2, QStringLiteral("p")}), (FileProcessingDetail{1, 2, QStringLiteral("p")}));
    // Here the only difference is a peer id that is set on one side and unset on the other, which
    // is enough to make the details unequal.
    EXPECT_NE((LanTransferDetail{1, QStringLiteral("p"), {}, {}, {}, {}, 0, 0}), (LanTransferDetail{1, {}, {}, {}, {}, {}, 0, 0}));
    EXPECT_EQ((VisualIndexDetail{QStringLiteral("f"), QStringLiteral("k"), QStringLiteral("b")}),
              (VisualIndexDetail{QStringLiteral("f"), QStringLiteral("k"), QStringLiteral("b")}));

    TaskSnapshotInfo record = task(QStringLiteral("a"), TaskCategory::lanUpload, MonitorTaskStatus::processing);
    record.detail = VisualIndexDetail{};
    // Passing nullopt means "keep what is there", so copyWith cannot be used to remove a detail.
    // Passing a detail replaces the old one even when it is of another kind.
    EXPECT_TRUE(std::holds_alternative<VisualIndexDetail>(*record.copyWith(std::nullopt).detail));
    EXPECT_TRUE(std::holds_alternative<LanTransferDetail>(*record.copyWith(LanTransferDetail{}).detail));
    TaskSnapshotInfo later = record;
    later.createdAt = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(record, later);  // the creation time is not part of the value
}

// The window holds 500 open tasks. A task goes in together with its chain of parents or not at
// all, so a child is not shown cut off from the parent it belongs to.
TEST(TaskDisplayWindow, KeepsPreferredAndNewestActiveTasksWithTheirParents)
{
    // The ids are padded to three digits, s000 to s498, and their age follows the number: s000 is
    // from second 1000 and s498 from second 1498. The parent, from second 10, is older than them
    // all and would drop out on age alone.
    QList<TaskSnapshotInfo> tasks;
    // 499 single active tasks created at 1000 + i, and a chain child <- parent created early.
    for (int i = 0; i < 499; ++i)
        tasks.append(task(QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0')), TaskCategory::other,
                          MonitorTaskStatus::processing, 0, std::nullopt, 1000 + i));
    tasks.append(task(QStringLiteral("parent"), TaskCategory::knowledgeBase, MonitorTaskStatus::processing, 0,
                      std::nullopt, 10));
    tasks.append(task(QStringLiteral("child"), TaskCategory::ocr, MonitorTaskStatus::processing, 0, QStringLiteral("parent"),
                      5000));
    // 501 open tasks: the newest is the child, whose chain of two goes in first.
    TaskMap window = limitTaskProjectionForDisplay(mapOf(tasks), {});
    // The child's chain takes 2 places and leaves 498 for 499 single tasks, so exactly one has to
    // go.
    EXPECT_EQ(window.size(), 500);
    EXPECT_TRUE(window.contains(QStringLiteral("parent")));
    EXPECT_TRUE(window.contains(QStringLiteral("child")));
    EXPECT_FALSE(window.contains(QStringLiteral("s000")));  // the oldest single task leaves

    // A preferred id comes first even when old.
    window = limitTaskProjectionForDisplay(mapOf(tasks), {QStringLiteral("s000")});
    EXPECT_TRUE(window.contains(QStringLiteral("s000")));
    // The preferred task does not widen the window. It takes a place that another task would have
    // had.
    EXPECT_EQ(window.size(), 500);

    // Preferring 499 singles and one more: the child's chain no longer fits, a later single does.
    QSet<QString> preferred;
    // The 499 preferred tasks leave one place. The child needs two, for itself and its parent, and
    // is passed over; the parent considered by itself needs one and fills the window to 500.
    for (int i = 0; i < 499; ++i)
        preferred.insert(QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0')));
    window = limitTaskProjectionForDisplay(mapOf(tasks), preferred);
    EXPECT_FALSE(window.contains(QStringLiteral("child")));
    EXPECT_TRUE(window.contains(QStringLiteral("parent")));
    EXPECT_EQ(window.size(), 500);
}

// Finished tasks have a limit of their own, 100, and a finished parent of a running task is taken
// before the newer finished ones. Otherwise the running tasks would lose their root.
TEST(TaskDisplayWindow, KeepsAHundredFinishedTasksAncestorsOfActiveOnesFirst)
{
    QList<TaskSnapshotInfo> tasks;
    for (int i = 0; i < 101; ++i)
        tasks.append(task(QStringLiteral("done%1").arg(i), TaskCategory::other, MonitorTaskStatus::completed, 100,
                          std::nullopt, 2000 + i));
    // There are now 102 finished tasks: 101 "done" and this root. The root takes one of the 100
    // places and leaves 99, so two of the "done" tasks drop out, done0 among them.
    tasks.append(task(QStringLiteral("oldRoot"), TaskCategory::knowledgeBase, MonitorTaskStatus::failed, 0, std::nullopt, 1));
    for (int i = 0; i < 10; ++i)
        tasks.append(task(QStringLiteral("run%1").arg(i), TaskCategory::ocr, MonitorTaskStatus::processing, 0,
                          QStringLiteral("oldRoot"), 3000 + i));
    const TaskMap window = limitTaskProjectionForDisplay(mapOf(tasks), {});
    // The total is counted with isTerminal, which covers the completed tasks and the failed root
    // alike.
    int finished = 0;
    for (const TaskSnapshotInfo& record : window.values())
        finished += record.isTerminal() ? 1 : 0;
    EXPECT_EQ(finished, 100);
    EXPECT_TRUE(window.contains(QStringLiteral("oldRoot")));  // protected though the oldest
    EXPECT_FALSE(window.contains(QStringLiteral("done0")));
    EXPECT_EQ(window.values().first().id, QStringLiteral("run9"));  // active ones first, newest first
}

// The walk up the parents is bounded, so it also comes to an end when the parent ids form a loop.
TEST(TaskDisplayWindow, RootLookupStopsAtAMissingParentAndAfterTenSteps)
{
    QList<TaskSnapshotInfo> chain;
    // Thirteen records in a row, n0 below n1 and so on up to n12, which has no parent.
    for (int i = 0; i < 13; ++i)
        chain.append(task(QStringLiteral("n%1").arg(i), TaskCategory::other, MonitorTaskStatus::pending, 0,
                          i == 12 ? std::nullopt : std::optional<QString>(QStringLiteral("n%1").arg(i + 1))));
    const TaskMap map = mapOf(chain);
    // From n0 the ten steps end at n10, although n10 still has a parent. From n5 the top is seven
    // steps away, so the walk reaches n12.
    EXPECT_EQ(findRootId(QStringLiteral("n0"), map), QStringLiteral("n10"));
    EXPECT_EQ(findRootId(QStringLiteral("n5"), map), QStringLiteral("n12"));
    const TaskMap orphan = mapOf({task(QStringLiteral("ocr"), TaskCategory::ocr, MonitorTaskStatus::pending, 0,
                                       QStringLiteral("kb"))});
    // The result may be an id that is not in the map. Returning the missing "kb" and not "ocr"
    // gives several children of the same absent root a common id to be grouped under.
    EXPECT_EQ(findRootId(QStringLiteral("ocr"), orphan), QStringLiteral("kb"));
    EXPECT_EQ(findRootId(QStringLiteral("unknown"), orphan), QStringLiteral("unknown"));
}

// A group is one direction and one peer, so the same peer "p" appears once for downloads and once
// for uploads.
TEST(TaskProjections, GroupsLanTransfersByDirectionAndPeer)
{
    // The peer's name is derived from its id, and both are unset together when there is no peer.
    auto lan = [](const QString& id, TaskCategory category, MonitorTaskStatus status, std::optional<QString> peer,
                  qint64 speed, double progress) {
        TaskSnapshotInfo record = task(id, category, status, progress);
        record.detail = LanTransferDetail{speed, peer, peer ? std::optional<QString>(*peer + QStringLiteral(" name")) : std::nullopt,
                                          {}, {}, {}, 0, 0};
        return record;
    };
    // x1 and x2 have no peer id. Their group keys contain the task id instead, which keeps two
    // unidentified peers from being merged into one group.
    const TaskMap map = mapOf({
        lan(QStringLiteral("d1"), TaskCategory::lanDownload, MonitorTaskStatus::completed, QStringLiteral("p"), 0, 100),
        lan(QStringLiteral("d2"), TaskCategory::lanDownload, MonitorTaskStatus::processing, QStringLiteral("p"), 300, 20),
        lan(QStringLiteral("u1"), TaskCategory::lanUpload, MonitorTaskStatus::failed, QStringLiteral("p"), 99, 0),
        lan(QStringLiteral("x1"), TaskCategory::lanUpload, MonitorTaskStatus::cancelled, std::nullopt, 0, 0),
        lan(QStringLiteral("x2"), TaskCategory::lanUpload, MonitorTaskStatus::queued, std::nullopt, 0, 0),
    });
    const TaskProjectionsV2 projection = buildTaskProjections(map);
    // Checked as an assertion because the loop below indexes the list by position.
    ASSERT_EQ(projection.lanGroups.size(), 4);
    // The three counts need not add up to the size of the group: the cancelled x1 is in none of
    // them. Speed covers active transfers, so u1's 99 is left out and its failed group shows 0.
    struct Row {
        QString key;
        int active, completed, failed;
        qint64 speed;
        double progress;
    };
    // Groups with active transfers first.
    const std::vector<Row> expected{{QStringLiteral("download:p"), 1, 1, 0, 300, 60},
                                    {QStringLiteral("upload:unknown:x2"), 1, 0, 0, 0, 0},
                                    {QStringLiteral("upload:p"), 0, 0, 1, 0, 0},
                                    {QStringLiteral("upload:unknown:x1"), 0, 0, 0, 0, 0}};
    // Comparing by index checks the order of the groups too. For download:p the progress is the
    // mean of the finished and the running transfer, (100 + 20) / 2 = 60, and the speed is the 300
    // of d2.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LanTransferGroup& group = projection.lanGroups.at(qsizetype(i));
        SCOPED_TRACE(group.key.toStdString());
        EXPECT_EQ(group.key, expected[i].key);
        EXPECT_EQ(group.activeCount, expected[i].active);
        EXPECT_EQ(group.completedCount, expected[i].completed);
        EXPECT_EQ(group.failedCount, expected[i].failed);
        EXPECT_EQ(group.speedBytesPerSecond, expected[i].speed);
        EXPECT_DOUBLE_EQ(group.progress, expected[i].progress);
    }
    EXPECT_EQ(projection.lanGroups.first().peerName, QStringLiteral("p name"));
    // The total takes in the cancelled task; the active count is d2 and x2. The category count
    // goes by category whatever the status, hence 3 uploads from u1, x1 and x2.
    EXPECT_EQ(projection.totalCount, 5);
    EXPECT_EQ(projection.activeCount, 2);
    EXPECT_EQ(projection.categoryCounts.at(TaskCategory::lanUpload), 3);
}

// Covers a root that is in the map, a chain whose root is not, and which changes make two
// projections unequal.
TEST(TaskProjections, GroupsKnowledgeBaseTasksUnderTheirRootAndIgnoresCosmeticChanges)
{
    TaskSnapshotInfo root = task(QStringLiteral("kb"), TaskCategory::knowledgeBase, MonitorTaskStatus::processing, 50);
    // The root's detail supplies the group's title and its chunk numbers, 10 embedded out of 30.
    root.detail = KnowledgeBaseDetail{0, 10, 30, QStringLiteral("Manuals")};
    TaskSnapshotInfo ocr = task(QStringLiteral("ocr"), TaskCategory::ocr, MonitorTaskStatus::failed, 0, QStringLiteral("file"));
    TaskSnapshotInfo file = task(QStringLiteral("file"), TaskCategory::fileProcessing, MonitorTaskStatus::completed, 100,
                                 QStringLiteral("gone"));
    // "lone" has no parent and belongs to the category other, so it starts no group and the count
    // below stays at 2.
    const TaskMap map = mapOf({root, ocr, file, task(QStringLiteral("lone"), TaskCategory::other, MonitorTaskStatus::pending)});
    const TaskProjectionsV2 projection = buildTaskProjections(map);
    ASSERT_EQ(projection.kbGroups.size(), 2);
    EXPECT_EQ(projection.kbGroups.at(0).rootId, QStringLiteral("kb"));
    EXPECT_EQ(projection.kbGroups.at(0).title(), QStringLiteral("Manuals"));
    EXPECT_EQ(projection.kbGroups.at(0).embeddedChunks, 10);
    EXPECT_EQ(projection.kbGroups.at(0).totalChunks, 30);
    const KBImportGroup& orphan = projection.kbGroups.at(1);
    EXPECT_EQ(orphan.rootId, QStringLiteral("gone"));  // the grandparent missing from the map
    // The tasks keep the order of the map, so the child stands before its parent here.
    EXPECT_EQ(idsOf(orphan.tasks), (QStringList{QStringLiteral("ocr"), QStringLiteral("file")}));
    EXPECT_EQ(orphan.completedCount, 1);
    EXPECT_EQ(orphan.failedCount, 1);
    // The mean of the failed task's 0 and the finished one's 100.
    EXPECT_DOUBLE_EQ(orphan.progress, 50);
    // Each segment pairs a number with a translation key. Nothing in this group is active, and no
    // segment is made for that.
    EXPECT_EQ(orphan.summarySegments(), (QList<TaskSummarySegment>{
                                            {QStringLiteral("1"), QStringLiteral("task_monitor.summary.completed_count")},
                                            {QStringLiteral("1"), QStringLiteral("task_monitor.summary.failed_count")}}));

    // A message that changes with every event must not make the projection unequal, or the views
    // comparing projections would be rebuilt for nothing. One point of progress, 50 to 51, is
    // shown and must count.
    TaskSnapshotInfo renamed = root;
    renamed.message = QStringLiteral("new message");
    EXPECT_EQ(buildTaskProjections(mapOf({renamed, ocr, file})), buildTaskProjections(mapOf({root, ocr, file})));
    renamed.progress = 51;
    EXPECT_NE(buildTaskProjections(mapOf({renamed, ocr, file})), buildTaskProjections(mapOf({root, ocr, file})));
}

// Seven tasks split into four active, two finished and one paused. The paused one is in neither
// list and neither scope, so the two totals do not add up to the size of the map.
TEST(TaskLists, NewestFirstByCategoryAndCountsPerScope)
{
    // The uploads stand in the map as old, none, new, so the expected order can come only from
    // sorting.
    const TaskMap map = mapOf({
        task(QStringLiteral("u-old"), TaskCategory::lanUpload, MonitorTaskStatus::processing, 0, std::nullopt, 1'000'000'000),
        task(QStringLiteral("u-none"), TaskCategory::lanUpload, MonitorTaskStatus::queued),
        task(QStringLiteral("u-new"), TaskCategory::lanUpload, MonitorTaskStatus::retrying, 0, std::nullopt, 1'700'000'000),
        task(QStringLiteral("u-done"), TaskCategory::lanUpload, MonitorTaskStatus::completed),
        task(QStringLiteral("d"), TaskCategory::lanDownload, MonitorTaskStatus::pending, 0, std::nullopt, 1'800'000'000),
        task(QStringLiteral("paused"), TaskCategory::other, MonitorTaskStatus::paused),
        task(QStringLiteral("meet"), TaskCategory::meetingTranscription, MonitorTaskStatus::failed),
    });
    // 1 January 2000 sits between 2001 and 1970 + 1e9 s (September 2001): after both created later.
    EXPECT_EQ(idsOf(activeTaskList(map, TaskCategory::lanUpload)),
              (QStringList{QStringLiteral("u-new"), QStringLiteral("u-old"), QStringLiteral("u-none")}));
    // The category unspecified acts as "no filter" and not as a category to match.
    EXPECT_EQ(activeTaskList(map, TaskCategory::unspecified).size(), 4);
    // Neither finished task has a creation time, so they tie and stay in map order. A failed task
    // counts as finished.
    EXPECT_EQ(idsOf(completedTaskList(map, TaskCategory::unspecified)),
              (QStringList{QStringLiteral("u-done"), QStringLiteral("meet")}));

    struct Row {
        TaskCountScope scope;
        int total;
        std::map<TaskCategory, int> categories;
    };
    const std::vector<Row> rows{
        {TaskCountScope::active, 4, {{TaskCategory::lanUpload, 3}, {TaskCategory::lanDownload, 1}}},
        {TaskCountScope::terminal, 2, {{TaskCategory::lanUpload, 1}, {TaskCategory::meetingTranscription, 1}}},
    };
    // Comparing whole maps also rejects entries with a count of 0: a category without tasks in the
    // scope must be absent.
    for (const Row& row : rows) {
        const ScopedTaskCounts counts = countTasksForScope(map.values(), row.scope);
        EXPECT_EQ(counts.total, row.total);
        EXPECT_EQ(counts.categories, row.categories);
    }
}

// The selected category decides which families of the panel appear and which tasks inside a group
// stay visible. The size limits are checked at the end on hand-made groups.
TEST(ActivePanelPlan, ShowsFamiliesByCategoryWithFiftyTilesAGroup)
{
    QList<TaskSnapshotInfo> kbTasks{task(QStringLiteral("emb"), TaskCategory::embedding, MonitorTaskStatus::processing),
                                    task(QStringLiteral("file"), TaskCategory::fileProcessing, MonitorTaskStatus::queued)};
    // The values are matched by position, so a new or moved field in KBImportGroup changes what
    // these numbers mean.
    KBImportGroup embeddingOnly{QStringLiteral("kb1"), {}, kbTasks, 2, 0, 0, 0, 0, 0};
    KBImportGroup withOcr{QStringLiteral("kb2"), {}, {task(QStringLiteral("ocr"), TaskCategory::ocr, MonitorTaskStatus::pending),
                                                       task(QStringLiteral("emb2"), TaskCategory::embedding, MonitorTaskStatus::pending)},
                          2, 0, 0, 0, 0, 0};
    LanTransferGroup download;
    download.key = QStringLiteral("download:p");
    download.activeCount = 1;
    download.tasks = {task(QStringLiteral("d"), TaskCategory::lanDownload, MonitorTaskStatus::processing)};
    // Copied from the download group, so key, direction and tasks all have to be replaced to
    // describe an upload.
    LanTransferGroup upload = download;
    upload.key = QStringLiteral("upload:p");
    upload.isDownload = false;
    upload.tasks = {task(QStringLiteral("u"), TaskCategory::lanUpload, MonitorTaskStatus::processing)};
    // Holds one queued file task, one chat task and one sub-agent, each of which takes a different
    // path through the plan.
    QList<TaskSnapshotInfo> active{kbTasks.at(1), task(QStringLiteral("chat"), TaskCategory::llmChat, MonitorTaskStatus::processing),
                                   task(QStringLiteral("agent"), TaskCategory::llmSubAgent, MonitorTaskStatus::processing)};

    // With ocr selected, kb1 drops out because none of its tasks match. kb2 stays, but emb2 is
    // filtered from its visible tasks, and the transfers disappear.
    ActivePanelPlan plan = planActivePanel(active, {embeddingOnly, withOcr}, {download, upload}, TaskCategory::ocr);
    ASSERT_EQ(plan.kbGroups.size(), 1);
    EXPECT_EQ(plan.kbGroups.first().group.rootId, QStringLiteral("kb2"));
    EXPECT_EQ(idsOf(plan.kbGroups.first().visible), QStringList{QStringLiteral("ocr")});
    EXPECT_TRUE(plan.lanGroups.isEmpty());

    plan = planActivePanel({}, {}, {download, upload}, TaskCategory::lanUpload);
    ASSERT_EQ(plan.lanGroups.size(), 1);
    EXPECT_EQ(plan.lanGroups.first().group.key, QStringLiteral("upload:p"));

    // Without a filter the queued file task is listed as waiting, and the running agent goes to
    // the sub-agents and not to the general processing list.
    plan = planActivePanel(active, {embeddingOnly}, {}, TaskCategory::unspecified);
    EXPECT_EQ(idsOf(plan.subAgents.all), QStringList{QStringLiteral("agent")});
    EXPECT_EQ(idsOf(plan.waiting), QStringList{QStringLiteral("file")});  // also in its group card
    EXPECT_TRUE(plan.processing.isEmpty());  // the chat task is listed nowhere
    // Selecting the chat category itself does not bring the chat task back: the plan is empty.
    EXPECT_TRUE(planActivePanel({active.at(1)}, {}, {}, TaskCategory::llmChat).isEmpty());

    // Running and waiting agents share the 50 tiles and the running ones are served first: 45 of
    // them leave 50 - 45 = 5 for the 20 that wait.
    PlannedSubAgents agents;
    for (int i = 0; i < 45; ++i)
        agents.running.append(task(QString::number(i), TaskCategory::llmSubAgent, MonitorTaskStatus::processing));
    for (int i = 0; i < 20; ++i)
        agents.waiting.append(task(QStringLiteral("w%1").arg(i), TaskCategory::llmSubAgent, MonitorTaskStatus::queued));
    EXPECT_EQ(agents.shownRunning().size(), 45);
    EXPECT_EQ(agents.shownWaiting().size(), 5);
    EXPECT_TRUE(agents.windowed());
    // A group has the same limit by itself: of 60 visible tasks 50 are shown, and windowed reports
    // that some were left out.
    PlannedGroup sixty;
    for (int i = 0; i < 60; ++i)
        sixty.visible.append(task(QString::number(i), TaskCategory::ocr, MonitorTaskStatus::pending));
    EXPECT_EQ(sixty.shownCount(), 50);
    EXPECT_TRUE(sixty.windowed());
}

// The base is 3 s doubled per attempt and capped at 60 s. The jitter, base * 0.3 * random cut to
// whole seconds, is added after the cap, so the delay can exceed 60.
TEST(TaskStreamReconnectDelay, GrowsToSixtySecondsWithUpToThirtyPercentJitter)
{
    struct Row {
        int attempts;
        double random;
        int seconds;
    };
    // For attempt 4 and random 0.99, 48 * 0.3 * 0.99 = 14.26, giving 48 + 14 = 62. The attempts
    // 1200 and 1 << 30 check that the doubling is bounded: shifting an integer that far is
    // undefined in C++.
    const std::vector<Row> rows{{0, 0.0, 3}, {0, 0.99, 3}, {1, 0.0, 6}, {1, 0.99, 7}, {2, 0.99, 15}, {3, 0.99, 31},
                                {4, 0.0, 48}, {4, 0.99, 62}, {5, 0.0, 60}, {5, 0.99, 77}, {1200, 0.5, 69},
                                {1 << 30, 0.99, 77}};
    for (const Row& row : rows)
        EXPECT_EQ(taskStreamReconnectDelaySeconds(row.attempts, row.random), row.seconds) << row.attempts;
}

} // namespace
} // namespace tolvane
