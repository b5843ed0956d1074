// The detail view over the fake node agent: health chips and a running batch on the timeline and
// the tiles, the cancel with its confirmation, the import of a dropped folder through consent to
// the reloaded list, the list scan of dropped files (a link loop in a folder is not followed), and
// the removal of files counted by what the node agent deleted.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/detail/ingest_pipeline.h"
#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"
#include "features/knowledge/presentation/detail/knowledge_base_health_chips.h"
#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"
#include "features/knowledge/presentation/import/import_drop_zone.h"
#include "features/knowledge/presentation/import/import_file_list.h"
#include "features/knowledge/presentation/import/kb_import_dialog.h"

#include "core/widgets/dialogs/responsive_dialog.h"
#include "fake_clock/fake_clock.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QAccessible>
#include <QCheckBox>
#include <QToolButton>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <QCoro/QCoroTask>

namespace tolvane::test {
namespace {

// The assertion ends this helper and not the test that called it; a file that could not be opened
// is reported as a failure here, and the calling test runs on.
void writeFile(const QString& path, const QByteArray& content = "content")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Plays a drag from another program onto the middle of the zone: the paths go in as local file
// URLs, then the enter and the drop follow in the order Qt gives them in a real drag.
void drop(QWidget* zone, const QStringList& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    const QPoint centre = zone->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    QDropEvent dropped(QPointF(centre), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &dropped);
    // The events do not own the data, so it is freed here. Both were sent and not posted, which
    // means their handlers have returned by now; a zone that needs the URLs later has to copy them
    // while it handles the drop.
    delete mime;
}

// What a screen reader says a control is called.
QString spokenName(QWidget* control)
{
    // A widget without an accessible interface gives null, and the empty name then fails the
    // comparison in the test instead of crashing it.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// Builds a batch with one file waiting, one being processed and none completed, at 37.6 percent,
// which the card's pill must show as 38%.
kb::IngestProgressSnapshot runningBatch()
{
    kb::IngestProgressSnapshot running = snapshot(1, 1, 0, 37.6F);
    auto* roadmap = running.add_active_files();
    roadmap->set_file_record_id("file-3");
    roadmap->set_file_name("roadmap.md");
    roadmap->set_status(kb::INGEST_STATUS_EMBEDDING);
    // Lies past a full bar on purpose, so that the tile has to hold its progress at 1.0.
    roadmap->set_progress_percent(140);
    auto* faq = running.add_active_files();
    faq->set_file_record_id("file-2");
    faq->set_file_name("faq.docx");
    // One file is cancelled while the batch goes on, which lets the test tell a file's own state
    // from the state of its batch.
    faq->set_status(kb::INGEST_STATUS_CANCELLED);
    return running;
}

TEST_F(KnowledgeDetailTest, ShowsTheHealthAndARunningBatchOnTheTimelineAndTilesAndCancelsIt)
{
    // Set before the view opens, so that the view's watch asks for this batch by its id; the
    // request is checked below.
    container.read(activeIngestBatchIdProvider(QStringLiteral("kb-handbook"))).setState(QStringLiteral("batch-7"));
    // The stream stays open after its one message. If it ended, the watch would count as broken
    // off and the batch would not stay in the steady running state that the checks below need.
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(runningBatch()).stayOpen());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    // The file list and the progress come from separate calls and may arrive in either order, so
    // the wait asks for both.
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list") && detail->banner()->card()->isVisible(); }));
    EXPECT_EQ(sample.ingest.watchRequests().back().batch_id(), "batch-7");

    ASSERT_NE(detail->healthChips(), nullptr);
    EXPECT_EQ(detail->healthChips()->chips().size(), 8u);
    EXPECT_EQ(detail->healthChips()->chips()[0].value, QStringLiteral("3"));
    EXPECT_EQ(detail->banner()->card()->percentLabel()->text(), QStringLiteral("38%"));
    EXPECT_EQ(detail->banner()->card()->titleLabel()->text(), QStringLiteral("文档导入处理中"));
    ASSERT_NE(find(QStringLiteral("knowledge_ingest_pipeline")), nullptr);
    // Stage 3 is the embedding stage, counted from 0. Its status is published as a whole number in
    // a property, which lets the test read it without knowing the stage's widget type.
    EXPECT_EQ(find(QStringLiteral("knowledge_ingest_stage_3"))->property("stageStatus").toInt(), int(tolvane::StageStatus::active));

    // The live states drive the tiles: the bar full at 140, a cancelled file in the failed look.
    KBFileTile* roadmap = detail->fileList()->tileFor(QStringLiteral("file-3"));
    EXPECT_EQ(roadmap->effectiveStatus(), FileProcessingStatus::processing);
    EXPECT_DOUBLE_EQ(roadmap->overallProgress(), 1.0);
    EXPECT_EQ(roadmap->statusLabel(), tr(QStringLiteral("kb.ingest.status.embedding"), QStringLiteral("embedding")));
    // The cancelled file borrows the look of a failed one, yet its label still says that it was
    // cancelled; the two are checked apart.
    KBFileTile* faq = detail->fileList()->tileFor(QStringLiteral("file-2"));
    EXPECT_EQ(faq->effectiveStatus(), FileProcessingStatus::failed);
    EXPECT_EQ(faq->statusLabel(), tr(QStringLiteral("kb.ingest.status.cancelled"), QStringLiteral("cancelled")));
    // This file is not among the batch's active files, so its tile keeps the status the list gave
    // it.
    EXPECT_EQ(detail->fileList()->tileFor(QStringLiteral("file-1"))->effectiveStatus(), FileProcessingStatus::completed);

    click("knowledge-ingest-expand");
    EXPECT_TRUE(detail->banner()->card()->expanded());
    ASSERT_NE(shown(QStringLiteral("knowledge_ingest_file_file-3")), nullptr);
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_detail_running_batch.png")));

    // Confirming cancels the batch once and reports the count.
    click("knowledge-ingest-cancel");
    ASSERT_NE(shown(QStringLiteral("knowledge-ingest-cancel-confirm")), nullptr);
    kb::CancelIngestBatchResponse cancelled;
    cancelled.set_result(kb::CANCEL_INGEST_BATCH_RESULT_CANCELLED);
    cancelled.set_cancelled_task_count(2);
    // The reply and the next progress stream are both queued before the confirmation is clicked,
    // because the click sets off the cancel and, after it, the new watch.
    sample.ingest.cancelIngestBatch.pushSuccess(cancelled);
    // Nothing waits or runs in this snapshot: one file was completed and two tasks were cancelled,
    // which is what turns the card's title to cancelled.
    kb::IngestProgressSnapshot ended = snapshot(0, 0, 1, 100);
    ended.set_cancelled_count(2);
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(ended).end());
    click("knowledge-ingest-cancel-confirm");
    ASSERT_TRUE(pumpUntil([&] { return feedbackSays(QStringLiteral("已取消 2 个任务")); }));
    // Stops the test if the cancel was sent twice or not at all, before the first request is read.
    ASSERT_EQ(sample.ingest.cancelIngestBatch.requests().size(), 1u);
    EXPECT_EQ(sample.ingest.cancelIngestBatch.requests()[0].batch_id(), "batch-7");
    // The watch restarts and shows the ended batch: cancelled, no pipeline, no cancel action.
    ASSERT_TRUE(pumpUntil([&] {
        return detail->banner()->card()->titleLabel()->text() == QStringLiteral("文档导入已取消")
            && !detail->banner()->card()->cancelling();
    }));
    EXPECT_EQ(detail->banner()->card()->cancelButton(), nullptr);
}

// Sets the same status on the file and on its embedding summary, so the tile has no conflicting
// state to choose from. The knowledge base id is fixed, which ties these files to the tests that
// open kb-research.
kb::KBFileInfo listedFile(const char* id, const char* name, kb::FileProcessingStatus status)
{
    kb::KBFileInfo file;
    file.set_file_record_id(id);
    file.set_file_name(name);
    file.set_file_size(100);
    file.set_mime_type("text/plain");
    file.set_knowledge_base_id("kb-research");
    file.set_status(status);
    file.mutable_processing_summary()->set_embedding_status(status);
    return file;
}

// Counts the statuses from the files themselves, so the figures in a reply cannot drift from its
// rows. A file in a state other than waiting, processing or completed goes into the total alone.
kb::ListKnowledgeBaseFilesResponse listing(const std::vector<kb::KBFileInfo>& files)
{
    kb::ListKnowledgeBaseFilesResponse reply;
    reply.set_success(true);
    // Without this the figures that depend on the task status would have no number to show.
    reply.set_task_status_available(true);
    reply.set_total_count(int(files.size()));
    for (const kb::KBFileInfo& file : files) {
        *reply.add_files() = file;
        if (file.status() == kb::FILE_STATUS_PENDING)
            reply.set_pending_count(reply.pending_count() + 1);
        else if (file.status() == kb::FILE_STATUS_PROCESSING)
            reply.set_processing_count(reply.processing_count() + 1);
        else if (file.status() == kb::FILE_STATUS_COMPLETED)
            reply.set_completed_count(reply.completed_count() + 1);
    }
    return reply;
}

// The snapshot owns the new entry. The pointer is there for setting further fields and lasts no
// longer than the snapshot does.
kb::FileIngestStatus* activeFile(kb::IngestProgressSnapshot& progress, const char* id, kb::IngestStatus status)
{
    auto* file = progress.add_active_files();
    file->set_file_record_id(id);
    file->set_file_name(id);
    file->set_status(status);
    return file;
}

// While a batch runs, its card, the base's figures and the files' rows give one count: once files
// have moved on, the list is read again rather than left where the import began, a file that waits
// reads as waiting, and the pipeline stands at the stage the work still under way has reached,
// not at its end because one file is done.
TEST_F(KnowledgeDetailTest, ARunningBatchIsCountedAlikeOnItsCardTheBaseFiguresAndTheRows)
{
    using enum kb::FileProcessingStatus;
    // The replies are handed out in order. The first matches the start of the batch; the second,
    // with one file completed, is seen only if the view reads the list again. A view that left the
    // list alone would stay at no completed file and fail below.
    sample.admin.listKnowledgeBaseFiles.pushSuccess(listing({listedFile("f-a", "a.pdf", FILE_STATUS_PROCESSING),
        listedFile("f-b", "b.md", FILE_STATUS_PENDING), listedFile("f-c", "c.txt", FILE_STATUS_PENDING)}));
    sample.admin.listKnowledgeBaseFiles.pushSuccess(listing({listedFile("f-a", "a.pdf", FILE_STATUS_COMPLETED),
        listedFile("f-b", "b.md", FILE_STATUS_PROCESSING), listedFile("f-c", "c.txt", FILE_STATUS_PENDING)}));
    // The counts agree with the two lists: 2 waiting, 1 processing and 0 completed at first, then
    // 1, 1 and 1.
    kb::IngestProgressSnapshot started = snapshot(2, 1, 0, 5);
    activeFile(started, "f-a", kb::INGEST_STATUS_SCANNING);
    kb::IngestProgressSnapshot later = snapshot(1, 1, 1, 38);
    activeFile(later, "f-a", kb::INGEST_STATUS_COMPLETED);
    activeFile(later, "f-b", kb::INGEST_STATUS_EMBEDDING);
    // Holds the second snapshot back until the test has noted which widgets are on show, so that a
    // replaced widget can be told from one updated in place.
    const auto moved = std::make_shared<ReplyGate>();
    sample.ingest.watchIngestProgress.push(
        StreamScript<kb::IngestProgressSnapshot>().message(started).waitFor(moved).message(later).stayOpen());

    KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
    // Waiting for the processing count makes sure that the first snapshot has reached the card,
    // and not just that the card is visible.
    ASSERT_TRUE(pumpUntil([&] {
        return detail->fileArea() == QStringLiteral("list") && detail->banner()->card()->isVisible()
            && detail->banner()->card()->progress().processingCount == 1;
    }));
    // Both pointers turn null if their widget is destroyed. The comparisons further down then fail
    // when the view has built new chips or a new tile instead of setting the figures on the old
    // ones.
    const QPointer<KnowledgeBaseHealthChips> chips = detail->healthChips();
    const QPointer<KBFileTile> firstTile = detail->fileList()->tileFor(QStringLiteral("f-a"));
    moved->open();
    ASSERT_TRUE(pumpUntil([&] { return detail->banner()->card()->progress().completedCount == 1; }));

    // Reads a chip's number by its key. A missing chip gives -1, which equals none of the counts,
    // while a chip whose text is no number reads as 0.
    const auto figure = [&](const char* key) {
        for (const HealthChipSpec& chip : detail->healthChips()->chips()) {
            if (chip.key == QLatin1String(key))
                return chip.value.toInt();
        }
        return -1;
    };
    // Counts the rows whose tile shows the given status. A file without a tile is left out, so a
    // missing row shows up as a count that is too low.
    const auto rows = [&](FileProcessingStatus status) {
        int count = 0;
        for (const char* id : {"f-a", "f-b", "f-c"}) {
            if (KBFileTile* tile = detail->fileList()->tileFor(QString::fromLatin1(id)); tile && tile->effectiveStatus() == status)
                ++count;
        }
        return count;
    };
    const IngestBatchProgress& card = detail->banner()->card()->progress();
    // The card changes as soon as the snapshot arrives, the figures only after the list has been
    // read again, so this one is waited for. The figures and rows checked next come from that same
    // reading.
    ASSERT_TRUE(pumpUntil([&] { return figure("kb.health.completed") == card.completedCount; }))
        << "the base's figures follow the batch";
    EXPECT_EQ(detail->healthChips(), chips.data()) << "the figures are set on the chips shown";
    EXPECT_EQ(detail->fileList()->tileFor(QStringLiteral("f-a")), firstTile.data()) << "a file keeps its tile";
    EXPECT_EQ(figure("kb.health.pending"), card.pendingCount);
    EXPECT_EQ(figure("kb.health.processing"), card.processingCount);
    EXPECT_EQ(rows(FileProcessingStatus::pending), card.pendingCount) << "a file that waits reads as waiting";
    EXPECT_EQ(rows(FileProcessingStatus::processing), card.processingCount);
    EXPECT_EQ(rows(FileProcessingStatus::completed), card.completedCount);
    // The waiting file's badge says so: its word stands out of the badge's fill.
    KBFileTile* waiting = detail->fileList()->tileFor(QStringLiteral("f-c"));
    ASSERT_NE(waiting, nullptr);
    auto* badge = waiting->findChild<QWidget*>(waiting->objectName() + QStringLiteral("_badge"));
    auto* word = waiting->findChild<QLabel*>(waiting->objectName() + QStringLiteral("_status"));
    ASSERT_TRUE(badge && word);
    // Drawn with the tile under it, as it shows: the badge's fill is a tint laid over the tile.
    const QImage drawn = waiting->grab().toImage();
    const QPoint badgeAt = badge->mapTo(waiting, QPoint(0, 0));
    // Takes the fill's colour 6 pixels in from the badge's right edge at half height, in the
    // padding beside the word, where no letter is expected.
    const QColor fill = drawn.pixelColor(badgeAt.x() + badge->width() - 6, badgeAt.y() + badge->height() / 2);
    // The picture is of the whole tile, so the word's position has to be mapped into the tile's
    // coordinates before its pixels are read.
    const QRect wordBox(word->mapTo(waiting, QPoint(0, 0)), word->size());
    int inked = 0;
    // The right and bottom of a QRect belong to it, hence the inclusive comparison. The second
    // bound keeps the reading inside the picture if the word reaches past the tile's edge.
    for (int y = wordBox.top(); y <= wordBox.bottom() && y < drawn.height(); ++y) {
        for (int x = wordBox.left(); x <= wordBox.right() && x < drawn.width(); ++x) {
            const QColor at = drawn.pixelColor(x, y);
            // Lightness runs from 0 to 255, and a difference above 60 counts as ink. On a fill of
            // 230, a pixel at 160 counts with its difference of 70, while one at 180 differs by 50
            // and is taken for smoothing at a letter's edge.
            inked += std::abs(at.lightness() - fill.lightness()) > 60 ? 1 : 0;
        }
    }
    // A handful of stray pixels is not enough; more than 10 must stand out before the word counts
    // as drawn.
    EXPECT_GT(inked, 10) << word->text().toStdString() << " is drawn in its badge's fill";
    // One file done, the next embedding: the pipeline stands at embedding.
    settle();
    // These are the stages for an embedding file: the completed one beside it does not carry the
    // pipeline to its end.
    const StageStatus expected[] = {StageStatus::done, StageStatus::done, StageStatus::done, StageStatus::active,
        StageStatus::pending, StageStatus::pending};
    for (int i = 0; i < kPipelineStageCount; ++i) {
        QWidget* stage = find(QStringLiteral("knowledge_ingest_stage_%1").arg(i));
        ASSERT_NE(stage, nullptr) << i;
        EXPECT_EQ(stage->property("stageStatus").toInt(), int(expected[i])) << "stage " << i;
    }
}

// Follows one import through its whole path: the drop starts a scan, the scan leads to the
// consent, the approval opens the upload stream, its receipt names the batch, and the end of that
// batch brings the list back. The replies for each step are queued before the step is set off.
TEST_F(KnowledgeDetailTest, ImportsADroppedFolderAfterConsentAndFollowsItsBatchToTheReloadedList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("docs/inner")));
    // Three files can be imported: this one, the report in the inner folder and the loose text
    // file. The exe must be left out, and the link must not bring any file in a second time.
    writeFile(root.filePath(QStringLiteral("docs/notes.md")));
    writeFile(root.filePath(QStringLiteral("docs/inner/report.pdf")));
    writeFile(root.filePath(QStringLiteral("docs/tool.exe")));
    // A link back up the tree: a scan that followed it would never end.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("docs")), root.filePath(QStringLiteral("docs/inner/loop"))));
    writeFile(root.filePath(QStringLiteral("loose.txt")));

    kb::ImportDataProcessingRequirement pending;
    pending.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_PENDING);
    auto* target = pending.add_targets();
    target->set_purpose(kb::IMPORT_DATA_PROCESSING_PURPOSE_TEXT_EMBEDDING);
    target->set_provider_id("cloud-embed");
    // Copied from the pending answer, so the approval names the same purpose and provider that the
    // user was asked about.
    kb::ImportDataProcessingRequirement approved = pending;
    approved.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_APPROVED);
    sample.ingest.prepareImportDataProcessing.pushSuccess(pending);
    sample.ingest.decideImportDataProcessing.pushSuccess(approved);
    kb::ImportLocalPathsResponse receipt;
    receipt.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED);
    // Matches the three importable files; the message shown after the import takes its number from
    // this receipt.
    receipt.set_accepted_count(3);
    receipt.set_batch_task_id("batch-9");
    sample.ingest.importLocalPaths.push(ImportScript::receipt(receipt));

    // The view's own watch before the import sees nothing running; the one opened again as the
    // dialog closes, while the import's batch is not known yet, hears nothing until it goes.
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    // The fallback answers each watch that has no script of its own, however many times the view
    // opens one.
    sample.ingest.watchIngestProgress.setFallback(StreamScript<kb::IngestProgressSnapshot>().stayOpen());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    // Noted before the import, so that only readings of the list made after this point count
    // towards the check at the end.
    const std::size_t listedBefore = sample.admin.listKnowledgeBaseFiles.requests().size();

    click("knowledge_import_header");
    auto* dialog = shown<KBImportDialog>(QStringLiteral("kb_import_dialog"));
    ASSERT_NE(dialog, nullptr);
    // The limits are read once the dialog is open, so their line appears later than the dialog
    // itself.
    ASSERT_TRUE(pumpUntil([&] { return shown(QStringLiteral("kb-import-capacity-limits")) != nullptr; }));
    // With no file listed yet there is nothing to import.
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_import_dialog.png")));

    // Batch 9 moves on one file at a time to its end, told to whichever watch on it stays open:
    // the watch is rebuilt as the import lands, and a watch closed at once may still be answered.
    StreamScript<kb::IngestProgressSnapshot> batch;
    // The three steps keep the total at 3 files: 2 waiting, 1 processing and 0 completed at 0
    // percent, then 1, 1 and 1 at 30, then 0, 1 and 2 at 60. The closing snapshot has all 3
    // completed at 100.
    for (int step = 0; step < 3; ++step)
        batch.message(snapshot(2 - step, 1, step, float(step * 30)));
    // Bound to this batch's id, so a watch that does not name the batch still gets the silent
    // fallback set above.
    sample.ingest.watchIngestProgressOf("batch-9").setFallback(batch.message(snapshot(0, 0, 3, 100)).end());
    // A loose file and a folder go in together. This drop leads to the consent without a press on
    // the import button, unlike the drop of loose files alone, which just fills the list.
    drop(dialog->dropZone(), {root.filePath(QStringLiteral("loose.txt")), root.filePath(QStringLiteral("docs"))});

    auto* consent = shown(QStringLiteral("kb_import_remote_consent_dialog"));
    ASSERT_NE(consent, nullptr);
    // The question names both what the data is for and who receives it; the provider's id appears
    // as it was sent.
    EXPECT_EQ(find<QLabel>(QStringLiteral("kb_import_remote_consent_target_0"))->text(),
        QStringLiteral("建立可搜索内容 · cloud-embed"));
    click("kb_import_remote_consent_approve");

    ASSERT_TRUE(pumpUntil([&] { return feedbackSays(QStringLiteral("已提交 3 个文件路径，后台处理中")); }));
    EXPECT_FALSE(showsNow(QStringLiteral("kb_import_dialog")));
    ASSERT_EQ(sample.ingest.decideImportDataProcessing.requests().size(), 1u);
    EXPECT_EQ(sample.ingest.decideImportDataProcessing.requests()[0].decision(), kb::IMPORT_DATA_PROCESSING_DECISION_APPROVE);
    // The id is made by the client. A random UUID gives each import an identity of its own, and
    // the upload must carry the very id the consent was given for.
    const std::string operationId = sample.ingest.prepareImportDataProcessing.requests()[0].operation_id();
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(operationId)).version(), QUuid::Random);

    // One stream under the consented operation, naming the importable files and no link.
    const auto streams = sample.ingest.importStreams();
    ASSERT_EQ(streams.size(), 1u);
    QStringList sent;
    // The files may be spread over several messages of the stream, so the names are gathered from
    // all of them, and each message must repeat the operation id.
    for (const kb::ImportLocalPathsRequest& request : streams[0]) {
        EXPECT_EQ(request.operation_id(), operationId);
        for (const auto& entry : request.files())
            sent.append(QFileInfo(QString::fromStdString(entry.file_path())).fileName());
    }
    // The order in which the scan finds the files is no part of the rule, so the names are sorted
    // before they are compared.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("loose.txt"), QStringLiteral("notes.md"), QStringLiteral("report.pdf")}));
    // The batch id from the receipt is kept in shared state, which is where the watch learns whom
    // to follow.
    EXPECT_EQ(container.read(activeIngestBatchIdProvider(QStringLiteral("kb-research"))).state(), QStringLiteral("batch-9"));
    ASSERT_TRUE(pumpUntil([&] { return firstTask->imports == 1; }));

    // The watch follows batch 9 to its end and reads the list again.
    ASSERT_TRUE(pumpUntil([&] {
        // Read through the provider and not from the card, since the card disappears when the
        // batch ends and could no longer be asked.
        const auto& progress = scope.read(ingestProgressProvider(QStringLiteral("kb-research"))).state();
        return progress.hasValue() && progress.value().completedCount == 3;
    }));
    EXPECT_EQ(sample.ingest.watchRequests().back().batch_id(), "batch-9");
    // At least two more readings are expected since the count was noted. The exact number is left
    // open, because the closing dialog and the moving batch can each cause one.
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.listKnowledgeBaseFiles.requests().size() >= listedBefore + 2; }));
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list") && !detail->banner()->isVisible(); }));
    // The card went with the batch's end, which is told: the import did not just vanish.
    EXPECT_TRUE(feedbackSays(QStringLiteral("文档导入完成，已处理 3 个文件"))) << [this] {
        std::string told;
        for (const AppFeedbackEvent& event : feedback)
            told += event.message.toStdString() + " | ";
        return told;
    }();
}

// A batch seen running ends told either way, once: done in full by a message, in part by its card,
// which stays; one that had ended before the view saw it run is not told again.
// The import limits are read as the dialog opens: the loading bar, then the capacity line, each
// built with the dialog and shown in turn.
TEST_F(KnowledgeDetailTest, TheImportLimitsReadSetTheCapacityLineInPlace)
{
    // The gate holds the reply back so that the loading bar can be seen before the capacity line
    // takes its place.
    auto gate = std::make_shared<ReplyGate>();
    kb::GetImportLimitsResponse limits;
    // Just the limits this test needs are set. The 800 files are looked for in the text at the
    // end, as a number that could not have come from anywhere but this reply.
    limits.set_max_file_size_bytes(std::uint64_t{256} * 1024 * 1024);
    limits.set_recommended_files_per_kb(800);
    limits.set_max_concurrent_processing(2);
    limits.set_max_entries_per_message(500);
    sample.ingest.getImportLimits.push(UnaryReply<kb::GetImportLimitsResponse>::success(limits, gate));
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    click("knowledge_import_header");
    auto* dialog = shown<KBImportDialog>(QStringLiteral("kb_import_dialog"));
    ASSERT_NE(dialog, nullptr);
    // One waiting call means that the request has reached the node agent and is held there, so the
    // dialog is surely still loading.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    const QPointer<QWidget> loading = shown(QStringLiteral("kb-import-capacity-loading"));
    ASSERT_FALSE(loading.isNull());
    // Starts counting once the dialog stands complete with its loading bar, so that building the
    // dialog is not counted. It has to exist before the gate opens, or changes made by the reply
    // would slip past it.
    const WidgetChurn churn(dialog);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return shown(QStringLiteral("kb-import-capacity-limits")) != nullptr; }));
    // Lets pending events run before the count is read, so that a widget exchanged a moment after
    // the reply is still noticed.
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
    // The bar must have been hidden and not destroyed. Asking whether it is visible to the dialog
    // looks at the bar's own state, whether or not the dialog is on the screen.
    ASSERT_FALSE(loading.isNull());
    EXPECT_FALSE(loading->isVisibleTo(dialog));
    auto* text = find<QLabel>(QStringLiteral("kb-import-capacity-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("800"))) << text->text().toStdString();
    click("kb_import_cancel");
}

TEST_F(KnowledgeDetailTest, ARunningBatchThatEndsTellsItsEndOnce)
{
    // Each stream ends after its one snapshot; the watch reopens when the test moves this clock.
    ScopedFakeClock time;
    // Two files were completed and one failed: the batch is over, but not in full, so the card has
    // to stay and the message for a full import must not come.
    kb::IngestProgressSnapshot partly = snapshot(0, 0, 2, 100);
    partly.set_failed_count(1);
    const struct {
        const char* name;
        std::vector<kb::IngestProgressSnapshot> snapshots;
        bool toldDone;
        bool cardStays;
    } cases[] = {
        {"done in full", {snapshot(1, 1, 1, 40), snapshot(0, 0, 3, 100)}, true, false},
        {"done in part", {snapshot(1, 1, 1, 40), partly}, false, true},
        {"ended before it was seen", {snapshot(0, 0, 3, 100)}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collected messages are shared by the cases; without clearing, the message from the
        // first would be counted again in the next.
        feedback.clear();
        // Each snapshot gets a stream of its own that ends at once, so the view has to reopen its
        // watch to hear the next one.
        for (const kb::IngestProgressSnapshot& one : c.snapshots)
            sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(one).end());
        KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
        const auto progress = [&]() -> const IngestProgressState& {
            return scope.read(ingestProgressProvider(QStringLiteral("kb-research"))).state();
        };
        // Goes over the snapshots before the last. The cases with two go round once, so a single
        // first delay is enough, and the case with one snapshot skips the loop: its batch is over
        // when first seen.
        for (std::size_t i = 0; i + 1 < c.snapshots.size(); ++i) {
            // The stream that told this snapshot has ended: its counts stay, shown as the error,
            // and the reopening waits out its delay.
            ASSERT_TRUE(pumpUntil([&] {
                return progress().hasError() && progress().hasValue()
                    && progress().value().completedCount == c.snapshots[i].completed_count();
            })) << i;
            time.advance(IngestProgressNotifier::kFirstRetryMs);
        }
        // Having a value is asked first, since the state may hold none while the watch is still
        // opening.
        ASSERT_TRUE(pumpUntil([&] { return progress().hasValue() && !isIngestBatchActive(progress().value()); }));
        // Gives a second message time to turn up. Without these rounds a batch told twice could
        // pass as told once.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        int told = 0;
        for (const AppFeedbackEvent& event : feedback)
            told += event.message == QStringLiteral("文档导入完成，已处理 3 个文件");
        EXPECT_EQ(told, c.toldDone ? 1 : 0);
        EXPECT_EQ(detail->banner()->isVisible(), c.cardStays);
        // The view goes first and the progress it watched is thrown away after it, so that the
        // next case starts without a batch that was seen running.
        placed.reset();
        scope.invalidate(ingestProgressProvider(QStringLiteral("kb-research")));
        QCoreApplication::processEvents();
    }
}

TEST_F(KnowledgeDetailTest, ListsDroppedFilesSortedOnceAndScansFoldersWithoutFollowingLinks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    // The five bytes are compared with the size in the list below. The next file has its ending in
    // capitals and must be taken as a PDF all the same.
    writeFile(root.filePath(QStringLiteral("beta.md")), "12345");
    writeFile(root.filePath(QStringLiteral("Alpha.PDF")), "123");
    writeFile(root.filePath(QStringLiteral("setup.exe")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("tree/sub")));
    writeFile(root.filePath(QStringLiteral("tree/sub/gamma.txt")));
    // There are two kinds of link: one to a folder above itself, which would lead the scan round
    // in circles, and one to a file, which would list the same content under a second name.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("tree")), root.filePath(QStringLiteral("tree/sub/loop"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("beta.md")), root.filePath(QStringLiteral("tree/beta-link.md"))));

    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-research");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    click("knowledge_import_header");
    auto* dialog = shown<KBImportDialog>(QStringLiteral("kb_import_dialog"));
    ASSERT_NE(dialog, nullptr);

    drop(dialog->dropZone(), {root.filePath(QStringLiteral("beta.md")), root.filePath(QStringLiteral("setup.exe")),
                                 root.filePath(QStringLiteral("Alpha.PDF"))});
    // Three files were dropped and two are listed: the exe is left out. The scan runs on after the
    // drop has returned, so its flag is waited for as well.
    ASSERT_TRUE(pumpUntil([&] { return dialog->files().size() == 2 && !dialog->scanning(); }));
    EXPECT_EQ(dialog->files()[0].name, QStringLiteral("Alpha.PDF"));
    EXPECT_EQ(dialog->files()[1].name, QStringLiteral("beta.md"));
    EXPECT_EQ(dialog->files()[1].size, 5);
    // The enter event marked the zone as being dragged over; the drop has to take that mark away
    // again.
    EXPECT_FALSE(dialog->dropZone()->dragging());
    EXPECT_EQ(dialog->importButton()->text(), QStringLiteral("导入 2 个文件"));
    EXPECT_EQ(spokenName(dialog->importButton()), QStringLiteral("导入 2 个文件")) << "spoken as it reads";

    // Again with a new file: the listed ones stay single; the folder scan skips both links.
    drop(dialog->dropZone(), {root.filePath(QStringLiteral("beta.md"))});
    // Runs the event loop until the scan's task is done. The list then holds three names: beta.md
    // has been given three times by now and stands there once, and gamma.txt comes from the folder
    // inside the tree.
    QCoro::waitFor(dialog->scanPathsToList({root.filePath(QStringLiteral("tree")), root.filePath(QStringLiteral("beta.md"))}));
    ASSERT_TRUE(pumpUntil([&] { return !dialog->scanning(); }));
    QStringList names;
    for (const PendingFile& file : dialog->files())
        names.append(file.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha.PDF"), QStringLiteral("beta.md"), QStringLiteral("gamma.txt")}));

    ImportFileList* list = dialog->fileList();
    // The boxes show no text: a screen reader names each by what it ticks.
    EXPECT_EQ(spokenName(list->selectAllBox()), QStringLiteral("全选"));
    EXPECT_EQ(spokenName(list->rowBox(1)), QStringLiteral("beta.md"));
    // New rows start ticked, so these two clicks untick beta.md and gamma.txt and leave Alpha.PDF
    // alone: 1 of 3, with the box for all in its middle state.
    list->rowBox(1)->click();
    list->rowBox(2)->click();
    EXPECT_EQ(list->selectAllBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("已选择 1 / 3 个文件"));
    EXPECT_EQ(dialog->importButton()->text(), QStringLiteral("导入 1 个文件"));
    EXPECT_EQ(spokenName(dialog->importButton()), QStringLiteral("导入 1 个文件"));
    // From the middle state the first click clears the whole selection, and the second one ticks
    // all three rows. With nothing selected, neither importing nor removing is on offer.
    list->selectAllBox()->click();
    EXPECT_EQ(dialog->selectedCount(), 0);
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    EXPECT_FALSE(list->removeButton()->isEnabled());
    list->selectAllBox()->click();
    EXPECT_EQ(dialog->selectedCount(), 3);

    // A refused consent keeps the dialog with its list.
    kb::ImportDataProcessingRequirement pending;
    pending.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_PENDING);
    kb::ImportDataProcessingRequirement rejected;
    rejected.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_REJECTED);
    // Both answers are queued before the import button is clicked: the first makes the dialog ask,
    // the second confirms the refusal.
    sample.ingest.prepareImportDataProcessing.pushSuccess(pending);
    sample.ingest.decideImportDataProcessing.pushSuccess(rejected);
    dialog->importButton()->click();
    click("kb_import_remote_consent_reject");
    ASSERT_TRUE(pumpUntil([&] { return sample.ingest.decideImportDataProcessing.requests().size() == 1; }));
    EXPECT_EQ(sample.ingest.decideImportDataProcessing.requests()[0].decision(), kb::IMPORT_DATA_PROCESSING_DECISION_REJECT);
    // Lets the dialog act on the answer first, so that it would have closed by now if the refusal
    // closed it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->files().size(), 3u);
    // No upload stream may have been opened: the files' paths go out only after an approval.
    EXPECT_TRUE(sample.ingest.importStreams().empty());

    click("kb_import_cancel");
    EXPECT_EQ(firstTask->imports, 0);
}

TEST_F(KnowledgeDetailTest, RemovesSelectedFilesAfterTwoConfirmationsAndCountsWhatTheNodeAgentDeleted)
{
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
    KBFileListWidget* list = detail->fileList();
    EXPECT_FALSE(list->selectionBar()->isVisible());

    // A long press starts the selection mode and selects that file. From then on a plain tap adds
    // a file, so two of the three are selected and the box for all stays unticked.
    list->tileFor(QStringLiteral("file-1"))->longPress();
    EXPECT_TRUE(list->selectionMode());
    EXPECT_TRUE(list->selectionBar()->isVisible());
    list->tileFor(QStringLiteral("file-2"))->tap();
    EXPECT_EQ(list->selectedIds().size(), 2);
    EXPECT_FALSE(list->selectAllBox()->isChecked());
    list->tileFor(QStringLiteral("file-2"))->longPress();   // no effect in selection mode
    EXPECT_EQ(list->selectedIds().size(), 2);

    // Backing out of the second confirmation sends nothing and keeps the selection.
    list->deleteButton()->click();
    click("knowledge_file_remove_first_confirm");
    auto* second = shown(QStringLiteral("knowledge_file_remove_second_confirm"));
    ASSERT_NE(second, nullptr);
    ResponsiveDialog* asking = nullptr;
    // The button does not know its dialog, so the parents are climbed until one is a responsive
    // dialog. Finishing it with false is the same as backing out.
    for (QWidget* up = second; up && !asking; up = up->parentWidget())
        asking = qobject_cast<ResponsiveDialog*>(up);
    ASSERT_NE(asking, nullptr);
    asking->finishWith(false);
    QCoreApplication::processEvents();
    // The list counts as deleting while it asks. The flag has to fall again after a refusal, or
    // the delete button pressed next could have no effect.
    ASSERT_TRUE(pumpUntil([&] { return !list->deleting(); }));
    EXPECT_TRUE(sample.admin.deleteKnowledgeBaseFiles.requests().empty());
    EXPECT_EQ(list->selectedIds().size(), 2);

    kb::DeleteKnowledgeBaseFilesResponse deleted;
    deleted.set_success(true);
    // Two files are asked for and one is reported as deleted. The message must therefore say 1,
    // which a count taken from the selection would get wrong.
    deleted.set_deleted_count(1);
    sample.admin.deleteKnowledgeBaseFiles.pushSuccess(deleted);
    const std::size_t listedBefore = sample.admin.listKnowledgeBaseFiles.requests().size();
    list->deleteButton()->click();
    click("knowledge_file_remove_first_confirm");
    click("knowledge_file_remove_second_confirm");
    const QString removed = tr(QStringLiteral("kb.file.removed_from_current"), std::nullopt, {{QStringLiteral("count"), 1}});
    ASSERT_TRUE(pumpUntil([&] { return feedbackSays(removed); }));
    ASSERT_EQ(sample.admin.deleteKnowledgeBaseFiles.requests().size(), 1u);
    const kb::DeleteKnowledgeBaseFilesRequest request = sample.admin.deleteKnowledgeBaseFiles.requests()[0];
    EXPECT_EQ(request.knowledge_base_id(), "kb-handbook");
    EXPECT_EQ(request.file_record_ids().size(), 2);
    // A deletion that went through ends the selection mode, whereas backing out above kept both
    // files selected.
    EXPECT_FALSE(list->selectionMode());
    // The rows are not just taken away on the spot: the list is read again, so what is shown comes
    // from the node agent.
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.listKnowledgeBaseFiles.requests().size() > listedBefore; }));
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
}

TEST_F(KnowledgeDetailTest, AnEmptyKnowledgeBaseShowsTheEmptyViewBesideItsHealthFigures)
{
    test::allowShownData({QStringLiteral("空知识库")});
    // The sample lists no files for a knowledge base it does not know.
    KnowledgeBase empty;
    empty.id = QStringLiteral("kb-empty");
    empty.name = QStringLiteral("空知识库");
    empty.hasIndex = true;
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail(empty);
    ASSERT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("empty"); }));
    // The chips do not depend on there being files; they stand beside the empty view too.
    ASSERT_NE(detail->healthChips(), nullptr);
    EXPECT_EQ(find(QStringLiteral("knowledge_detail_label_group")), nullptr);
    EXPECT_NE(find(QStringLiteral("knowledge_detail_indexed_badge")), nullptr);
    EXPECT_EQ(find(QStringLiteral("knowledge_detail_default_badge")), nullptr);

    // Closing the import dialog without importing reads the list again.
    const std::size_t listedBefore = sample.admin.listKnowledgeBaseFiles.requests().size();
    click("knowledge_import_empty");
    ASSERT_NE(shown(QStringLiteral("kb_import_dialog")), nullptr);
    click("kb_import_cancel");
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.listKnowledgeBaseFiles.requests().size() > listedBefore; }));
}

// A knowledge base with more files than the list reads shows those read and a line under them that
// says they are the first ones.
TEST_F(KnowledgeDetailTest, AFileListCutAtThePageLimitSaysSo)
{
    test::allowShownData({QStringLiteral("大知识库")});
    // Counts the pages handed out, across repeated readings of the list. The id and the name use
    // the count before it goes up and the token after: the first page has file-0 and endless-1,
    // the next one file-1 and endless-2. Each file thus has an id of its own.
    int served = 0;
    sample.admin.listKnowledgeBaseFiles.answerWith([&served](const auto&, auto* reply) {
        reply->set_success(true);
        auto* file = reply->add_files();
        file->set_file_record_id("file-" + std::to_string(served));
        file->set_file_name("notes-" + std::to_string(served) + ".md");
        // Each page promises another one, so the list has no end of its own and the reader's page
        // bound is what stops it.
        reply->set_next_page_token("endless-" + std::to_string(++served));
        return grpc::Status::OK;
    });
    KnowledgeBase many;
    many.id = QStringLiteral("kb-many");
    many.name = QStringLiteral("大知识库");
    sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
    KnowledgeBaseDetailWidget* detail = openDetail(many);
    // The view may read the list again once the ingest snapshot arrives; each read stops at the bound.
    const QString expected = QStringLiteral("此处只显示前 %1 个文件。").arg(KBFileGrpcService::kMaxFilePages);
    ASSERT_TRUE(pumpUntil([&] {
        // Looked up anew in each round, since another reading of the list may have replaced the
        // line or not have built it yet.
        auto* notice = shown<QLabel>(QStringLiteral("knowledge_file_list_cut_short"));
        return detail->fileArea() == QStringLiteral("list") && notice && notice->text() == expected;
    }));
}

} // namespace
} // namespace tolvane::test
