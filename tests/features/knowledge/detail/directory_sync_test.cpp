// Folder sync: the modes offered per storage and the first one chosen, the watch's status line
// and time format; over the fake node agent a folder picked, detected and saved as a watch (a fresh
// request id each time), reconciled and stopped with the watch's version.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/sync/directory_sync_dialog.h"
#include "features/knowledge/presentation/sync/directory_sync_rules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QPointer>
#include <QUuid>

namespace tolvane::test {
namespace {

using Modes = std::vector<kb::DirectorySyncMode>;

// Checks folder sync first as plain functions, from a storage detection to the modes and from a
// watch to its status line, then as a panel clicked through over scripted replies. The panel test
// is one sequence whose steps depend on each other: the picked folder is detected, the detection
// sets the mode and enables saving, and the watch read back after the save supplies the version
// for the reconcile and delete requests. Replies are queued before the calls that take them, and
// the test waits for the panel to be idle before it reads results.
kb::DirectoryStorageDetection detectionWith(std::initializer_list<kb::WatchCapability> capabilities,
    kb::DirectorySyncMode recommended = kb::DIRECTORY_SYNC_MODE_UNSPECIFIED)
{
    kb::DirectoryStorageDetection detection;
    for (kb::WatchCapability capability : capabilities)
        detection.add_capabilities(capability);
    detection.set_recommended_mode(recommended);
    return detection;
}

TEST(DirectorySyncRulesTest, OffersTheModesTheStorageSupportsAndNeverAutomatic)
{
    struct Case {
        const char* name;
        kb::DirectoryStorageDetection detection;
        Modes offered;
        kb::DirectorySyncMode initial;
    };
    // The recommendation is kept only when it is among the offered modes. Native events with a
    // recommended hybrid start on native events, as hybrid is offered only with both capabilities;
    // provider events with a recommended manual keep manual, although provider events come first.
    // In the third case the capabilities arrive provider first and are still offered native first.
    const Case cases[] = {
        {"native only", detectionWith({kb::WATCH_CAPABILITY_NATIVE_EVENTS}, kb::DIRECTORY_SYNC_MODE_HYBRID),
            {kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS, kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY, kb::DIRECTORY_SYNC_MODE_MANUAL},
            kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS},
        {"provider only", detectionWith({kb::WATCH_CAPABILITY_PROVIDER_EVENTS}, kb::DIRECTORY_SYNC_MODE_MANUAL),
            {kb::DIRECTORY_SYNC_MODE_PROVIDER_EVENTS, kb::DIRECTORY_SYNC_MODE_MANUAL}, kb::DIRECTORY_SYNC_MODE_MANUAL},
        {"both", detectionWith({kb::WATCH_CAPABILITY_PROVIDER_EVENTS, kb::WATCH_CAPABILITY_NATIVE_EVENTS},
                     kb::DIRECTORY_SYNC_MODE_AUTOMATIC),
            {kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS, kb::DIRECTORY_SYNC_MODE_PROVIDER_EVENTS,
                kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY, kb::DIRECTORY_SYNC_MODE_HYBRID, kb::DIRECTORY_SYNC_MODE_MANUAL},
            kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS},
        {"none but manual reconciliation", detectionWith({kb::WATCH_CAPABILITY_MANUAL_RECONCILIATION}),
            {kb::DIRECTORY_SYNC_MODE_MANUAL}, kb::DIRECTORY_SYNC_MODE_MANUAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectableModes(c.detection), c.offered) << c.name;
        EXPECT_EQ(initialMode(c.detection), c.initial) << c.name;
    }
}

TEST(DirectorySyncRulesTest, TheWatchLineJoinsModeHealthPendingTimesAndFailure)
{
    // Built in the system's zone because the expected text is local time; a fixed zone would make
    // the result depend on the machine. The 120 milliseconds drop out in whole seconds, so the
    // fraction shown comes from the nanoseconds passed beside them.
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9, 120), QTimeZone::systemTimeZone());
    const qint64 seconds = local.toSecsSinceEpoch();
    // 120'000'000 ns is 120 ms and prints three digits; 120'450'000 ns has 450 microseconds left
    // over and prints six.
    EXPECT_EQ(watchTimeText(seconds, 120'000'000), QStringLiteral("2024-03-05 14:07:09.120"));
    EXPECT_EQ(watchTimeText(seconds, 120'450'000), QStringLiteral("2024-03-05 14:07:09.120450"));

    kb::KnowledgeDirectoryWatch watch;
    watch.set_sync_mode(kb::DIRECTORY_SYNC_MODE_MANUAL);
    watch.set_pending_event_count(4);
    // With no health set the watch reads as starting, and the unset time and failure add no part
    // to the line.
    EXPECT_EQ(watchStatusText(watch), QStringLiteral("手动校验 · 正在启动 · 待处理 4 项"));
    watch.set_health(kb::DIRECTORY_SYNC_HEALTH_HEALTHY);
    watch.mutable_last_successful_sync_at()->set_seconds(seconds);
    watch.mutable_last_successful_sync_at()->set_nanos(120'000'000);
    // This specific reason still ends in the same general label as the failed reconciliation
    // below.
    watch.set_failure_reason(kb::DIRECTORY_SYNC_FAILURE_REASON_PATH_ESCAPED);
    EXPECT_EQ(watchStatusText(watch), QStringLiteral("手动校验 · 同步正常 · 待处理 4 项 · 最近同步 2024-03-05 14:07:09.120 · 同步需要处理"));
    EXPECT_FALSE(failureLabel(kb::DIRECTORY_SYNC_FAILURE_REASON_UNSPECIFIED).has_value());
    EXPECT_EQ(failureLabel(kb::DIRECTORY_SYNC_FAILURE_REASON_RECONCILIATION_FAILED), QStringLiteral("同步需要处理"));
}

template <class Response>
Response ok()
{
    Response response;
    response.set_success(true);
    return response;
}

TEST_F(KnowledgeDetailTest, SavesAFolderWatchThenReconcilesAndStopsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pickedFolder = folder.path();
    auto detected = ok<kb::DetectDirectoryStorageResponse>();
    detected.mutable_detection()->set_location_kind(kb::STORAGE_LOCATION_KIND_NETWORK_MOUNT);
    detected.mutable_detection()->set_confidence(kb::DETECTION_CONFIDENCE_MEDIUM);
    detected.mutable_detection()->add_capabilities(kb::WATCH_CAPABILITY_NATIVE_EVENTS);
    detected.mutable_detection()->set_recommended_mode(kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY);
    sample.watch.detectDirectoryStorage.pushSuccess(detected);
    auto saved = ok<kb::DirectoryWatchResponse>();
    // The reply sets only the id. Version 7 is in the listing alone, so the requests below that
    // carry it show that the panel acts on the watch it read back, not on the save's reply.
    saved.mutable_watch()->set_watch_id("w-1");
    sample.watch.putDirectoryWatch.pushSuccess(saved);
    auto listed = ok<kb::ListDirectoryWatchesResponse>();
    auto* watch = listed.add_watches();
    watch->set_watch_id("w-1");
    watch->set_directory_path(folder.path().toStdString());
    watch->set_sync_mode(kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY);
    watch->set_health(kb::DIRECTORY_SYNC_HEALTH_HEALTHY);
    watch->set_version(7);
    // The first read, as the panel opens, finds no watch; the fallback serves the reads after
    // that, so the watch appears once the save makes the panel list again.
    sample.watch.listDirectoryWatches.pushSuccess(ok<kb::ListDirectoryWatchesResponse>());
    sample.watch.listDirectoryWatches.setFallback(UnaryReply<kb::ListDirectoryWatchesResponse>::success(listed));

    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    click("kb-directory-sync-open");
    auto* panel = shown<DirectorySyncPanel>(QStringLiteral("kb-directory-sync-panel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !panel->busy(); }));
    auto* save = shown<QPushButton>(QStringLiteral("kb-directory-sync-save"));
    EXPECT_FALSE(save->isEnabled());

    click("kb-directory-sync-choose");
    ASSERT_TRUE(pumpUntil([&] { return panel->detection().has_value() && !panel->busy(); }));
    EXPECT_EQ(panel->pathField()->text(), folder.path());
    // The recommended mode is one of the three offered for native events alone (native, local
    // only, manual), so it is chosen as it stands.
    EXPECT_EQ(panel->mode(), kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY);
    EXPECT_EQ(panel->modeBox()->count(), 3);
    EXPECT_NE(shown(QStringLiteral("kb-directory-network-help")), nullptr);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_directory_sync_dialog.png")));

    save->click();
    ASSERT_TRUE(pumpUntil([&] { return panel->watches().size() == 1 && !panel->busy(); }));
    ASSERT_EQ(sample.watch.putDirectoryWatch.requests().size(), 1u);
    const kb::PutDirectoryWatchRequest put = sample.watch.putDirectoryWatch.requests()[0];
    EXPECT_EQ(put.knowledge_base_id(), "kb-research");
    EXPECT_EQ(put.directory_path(), folder.path().toStdString());
    EXPECT_EQ(put.sync_mode(), kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY);
    // QUuid::Random is a version 4 id; text that is no UUID parses to a null id and fails here.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(put.request_id())).version(), QUuid::Random);
    EXPECT_TRUE(panel->pathField()->text().isEmpty());
    EXPECT_FALSE(panel->detection().has_value());
    EXPECT_FALSE(save->isEnabled());

    sample.watch.triggerDirectoryReconciliation.pushSuccess(saved);
    // Opening and saving have listed the watches already, so the wait below looks for one more
    // read than this.
    const std::size_t listedBefore = sample.watch.listDirectoryWatches.requests().size();
    // QPointer turns null once the row is destroyed, which a plain pointer would not tell.
    const QPointer<QWidget> watchRow = shown(QStringLiteral("kb-directory-watch-w-1"));
    ASSERT_FALSE(watchRow.isNull());
    click("kb-directory-sync-reconcile-w-1");
    // The reconcile reads the watches again; the tiles stay disabled until that ends.
    ASSERT_TRUE(pumpUntil([&] {
        return sample.watch.listDirectoryWatches.requests().size() == listedBefore + 1 && !panel->busy();
    }));
    // Rows dropped with deleteLater go only when this event is delivered; without it a replaced
    // row could still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watchRow.isNull()) << "the watch's row is set in place as the watches are read again";
    ASSERT_EQ(sample.watch.triggerDirectoryReconciliation.requests().size(), 1u);
    const auto reconciled = sample.watch.triggerDirectoryReconciliation.requests()[0];
    EXPECT_EQ(reconciled.watch_id(), "w-1");
    EXPECT_EQ(reconciled.expected_version(), 7u);
    EXPECT_NE(reconciled.request_id(), put.request_id());

    sample.watch.deleteDirectoryWatch.pushSuccess(ok<kb::DeleteDirectoryWatchResponse>());
    click("kb-directory-sync-delete-w-1");
    click("kb-directory-sync-delete-confirm");
    ASSERT_TRUE(pumpUntil([&] { return sample.watch.deleteDirectoryWatch.requests().size() == 1 && !panel->busy(); }));
    // The reconcile's reply carried no version, so 7 again comes from the listing read after it.
    EXPECT_EQ(sample.watch.deleteDirectoryWatch.requests()[0].expected_version(), 7u);
    click("kb-directory-sync-close");
}

} // namespace
} // namespace tolvane::test
