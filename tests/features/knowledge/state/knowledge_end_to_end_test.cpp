// One path through the holders over real calls to the fake node agent: a knowledge base created,
// consent given for an import of a temporary folder whose first stream drops (the retry carries
// the same operation id), its batch followed through a dropped progress stream to the end, and
// the files reloaded.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/upload/import_upload_service.h"
#include "features/knowledge/domain/import_data_processing_requirement.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using testing::waitForTask;

// Runs the knowledge holders and the import services together against one fake agent, with a
// single test that feeds each step's result into the next. The id of the created base keys the
// file list, the consent calls, the upload and the progress watch, and the batch id from the
// upload's receipt selects the batch to watch. The agent's replies are scripted ahead of each step
// and taken in order. Network answers arrive by pumping events, while the watch's retry delay
// passes only when the fake clock is advanced.
kb::IngestProgressSnapshot snapshot(int pending, int completed)
{
    kb::IngestProgressSnapshot progress;
    progress.set_pending_count(pending);
    progress.set_completed_count(completed);
    // A finished batch reports 130, which is out of range on purpose: snapshot(1, 0) gives 50,
    // snapshot(0, 1) gives 130, and the test expects the latter to be held as 100.
    progress.set_progress_percent(pending == 0 ? 130.0F : 50.0F);
    return progress;
}

TEST(KnowledgeEndToEnd, CreatedBaseFollowsItsBatchThroughADroppedStreamToTheReloadedFiles)
{
    ScopedFakeClock clock;
    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    channels.channel = agent.channel();
    KnowledgeBaseGrpcService bases(channels);
    KBFileGrpcService files(channels);
    KBIngestGrpcService ingest(channels);
    // Created after the services and so destroyed before them; the overrides point at these
    // locals, and the watcher's lambda holds ingest by reference.
    ProviderContainer container{{knowledgeBaseServiceProvider.overrideWithValue(&bases),
        kbFileServiceProvider.overrideWithValue(&files),
        kbIngestProgressWatcherProvider.overrideWithValue(
            [&ingest](std::optional<std::string> batchId, std::string knowledgeBaseId,
                std::function<void(const IngestBatchProgress&)> onProgress,
                std::function<void(const CallStatus&)> onFinished) {
                // Passes the watch on to the real streaming call, so early ends and snapshots come
                // through gRPC here and not from a hand-played callback.
                return ingest.watchIngestProgress(
                    std::move(batchId), std::move(knowledgeBaseId), std::move(onProgress), std::move(onFinished));
            })}};

    kb::ListKnowledgeBasesResponse none;
    none.set_success(true);
    agent.admin.listKnowledgeBases.pushSuccess(none);
    auto& list = container.read(knowledgeBaseListProvider);
    // The empty list has to be loaded before the create, because a created base is patched only
    // into a list that is held.
    ASSERT_TRUE(pumpUntil([&] { return !list.state().isLoading(); }));
    kb::CreateKnowledgeBaseResponse created;
    created.set_success(true);
    created.mutable_knowledge_base()->set_knowledge_base_id("kb-new");
    created.mutable_knowledge_base()->set_name("New");
    agent.admin.createKnowledgeBase.pushSuccess(created);
    const KnowledgeBase base = waitForTask(list.createKnowledgeBase({}));
    ASSERT_EQ(list.state().value().size(), 1u);
    container.read(selectedKnowledgeBaseProvider).setState(base);

    kb::ListKnowledgeBaseFilesResponse before;
    before.set_success(true);
    kb::ListKnowledgeBaseFilesResponse after = before;
    after.add_files()->set_file_record_id("f-1");
    after.set_total_count(1);
    // The first read takes the empty listing and leaves the one with f-1 for a reload. The file
    // can therefore show up only if the end of the batch has the list read again.
    agent.admin.listKnowledgeBaseFiles.pushSuccess(before);
    agent.admin.listKnowledgeBaseFiles.pushSuccess(after);
    auto& fileList = container.read(kbFileListProvider(base.id));
    ASSERT_TRUE(pumpUntil([&] { return !fileList.state().isLoading(); }));
    EXPECT_TRUE(fileList.state().value().files.empty());

    // Consent for this import's operation, then the folder: the first stream drops after its
    // opening request and the retry is a replay of the same operation.
    kb::ImportDataProcessingRequirement pending;
    pending.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_PENDING);
    pending.add_targets()->set_purpose(kb::IMPORT_DATA_PROCESSING_PURPOSE_TEXT_EMBEDDING);
    kb::ImportDataProcessingRequirement approved = pending;
    approved.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_APPROVED);
    agent.ingest.prepareImportDataProcessing.pushSuccess(pending);
    agent.ingest.decideImportDataProcessing.pushSuccess(approved);
    const std::string operationId = "op-e2e";
    // The raw reply is converted here, which also checks that the wire's consent state maps to the
    // matching state of the domain.
    EXPECT_EQ(convertImportDataProcessingRequirement(
                  waitForTask(ingest.prepareImportDataProcessing(operationId, base.id.toStdString())))
                  .state,
        ImportDataProcessingConsentState::pending);
    // The last argument is the decision; true has to reach the agent as APPROVE, which is checked
    // on the recorded request below.
    EXPECT_EQ(convertImportDataProcessingRequirement(
                  waitForTask(ingest.decideImportDataProcessing(operationId, base.id.toStdString(), true)))
                  .state,
        ImportDataProcessingConsentState::approved);

    // Owns the folder and removes it at the end of the test, so it must outlive the upload that
    // reads from it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"notes.md", "report.pdf"}) {
        // Each file is closed when its QFile goes out of scope at the end of the round, so the
        // content is on disk before the upload starts.
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
    }
    kb::ImportLocalPathsResponse receipt;
    receipt.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_REPLAYED);
    // Two accepted files match the two written above.
    receipt.set_accepted_count(2);
    receipt.set_batch_task_id("batch-1");
    // Scripts are used in order: the first stream breaks with UNAVAILABLE after one request, and
    // the second gets the receipt.
    agent.ingest.importLocalPaths.push(
        test::ImportScript::failAfterRequests(1, grpc::Status(grpc::StatusCode::UNAVAILABLE, "dropped")));
    agent.ingest.importLocalPaths.push(test::ImportScript::receipt(receipt));
    // One call covers both streams, so the retry happens inside the service. The temporary service
    // lives until the end of this statement, which is after the awaited task is done.
    const UploadResult uploaded = waitForTask(
        ImportUploadService(ingest).streamSubmitDirectory({folder.path()}, base.id.toStdString(), operationId));
    // Must hold before going on, as the batch id is dereferenced further down.
    ASSERT_EQ(uploaded.batchTaskId, "batch-1");
    EXPECT_EQ(uploaded.acceptedCount, 2);
    const auto streams = agent.ingest.importStreams();
    // The dropped attempt and its retry, each with all the requests it sent; every one must carry
    // the operation id the consent was given for.
    ASSERT_EQ(streams.size(), 2u);
    for (const auto& stream : streams)
        for (const auto& request : stream)
            EXPECT_EQ(request.operation_id(), operationId);
    EXPECT_EQ(agent.ingest.decideImportDataProcessing.requests().at(0).operation_id(), operationId);
    EXPECT_EQ(agent.ingest.decideImportDataProcessing.requests().at(0).decision(),
        kb::IMPORT_DATA_PROCESSING_DECISION_APPROVE);

    // The first stream ends before the batch does; the second carries it to the end.
    agent.ingest.watchIngestProgress.push(test::StreamScript<kb::IngestProgressSnapshot>().end());
    agent.ingest.watchIngestProgress.push(test::StreamScript<kb::IngestProgressSnapshot>()
            .message(snapshot(1, 0))
            .message(snapshot(0, 1))
            .end());
    // Set before the progress holder is first read, so that its first watch already asks for this
    // batch; a watch opened without it would use up the first script.
    container.read(activeIngestBatchIdProvider(base.id)).setState(QString::fromStdString(*uploaded.batchTaskId));
    auto& progress = container.read(ingestProgressProvider(base.id));
    // The early end has to arrive before the clock moves, because the retry is only scheduled
    // then; time advanced earlier would not count towards its delay.
    ASSERT_TRUE(pumpUntil([&] { return progress.state().hasError(); }));
    // One second is the delay of the first retry, which opens the second scripted stream.
    clock.advance(1'000);
    // Waits for the file list, the last thing to change: the final snapshot triggers its reload.
    // hasValue() is asked first because the list passes through loading, where there may be no
    // value to read.
    ASSERT_TRUE(pumpUntil([&] { return fileList.state().hasValue() && !fileList.state().value().files.empty(); }));

    EXPECT_EQ(progress.state().value().completedCount, 1);
    // The agent sent 130; the held value is limited to 100.
    EXPECT_EQ(progress.state().value().progressPercent, 100.0);
    const auto watches = agent.ingest.watchRequests();
    ASSERT_EQ(watches.size(), 2u);
    // Index 1 is the retry, which must ask for the same batch and base as the watch that ended.
    EXPECT_EQ(watches[1].batch_id(), "batch-1");
    EXPECT_EQ(watches[1].knowledge_base_id(), "kb-new");
    EXPECT_EQ(container.read(selectedKnowledgeBaseProvider).state()->id, "kb-new");
}

} // namespace
} // namespace tolvane
