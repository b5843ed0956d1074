// The knowledge facade's service classes against the fake node agent: method paths, deadlines,
// the requests as sent, refusals and failed calls mapped, no channel, and a channel swap.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"
#include "features/knowledge/data/common/knowledge_call_error.h"
#include "features/knowledge/data/constants/kb_constants_grpc_service.h"
#include "features/knowledge/data/files/kb_file_grpc_service.h"
#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"
#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/watch/kb_directory_watch_grpc_service.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_knowledge/sample_knowledge.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QRegularExpression>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;
using namespace std::chrono_literals;
namespace common = brivanta::client::common;

// The five service classes over one provider. It is passed by reference and has to outlive them;
// replacing its channel reaches them all at once.
struct Services {
    explicit Services(const ChannelProvider& channels)
        : bases(channels), files(channels), constants(channels), ingest(channels), watch(channels)
    {
    }
    KnowledgeBaseGrpcService bases;
    KBFileGrpcService files;
    KBConstantsGrpcService constants;
    KBIngestGrpcService ingest;
    KBDirectoryWatchGrpcService watch;
};

class KnowledgeServicesTest : public ::testing::Test {
protected:
    // Runs after the services are constructed, so they see this channel only because they ask the
    // provider at each call.
    void SetUp() override { channels.channel = agent.channel(); }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    Services services{channels};
};

// One unary call of every service, answered by the catch-all so that every reply shape is the
// test's: the path, its deadline, and a refused reply mapped.
struct UnaryCase {
    // The part after the common package prefix "/brivanta.facade.knowledge."; the test puts the
    // two together.
    const char* path;
    std::chrono::seconds deadline;
    bool hasSuccess;   // replies that carry `success` fail without it
    std::function<QCoro::Task<void>(Services&)> call;
};

// Awaits a call and throws its value away, so that calls with different result types fit the one
// function type of the table. Errors still pass through. Taking the task by value keeps it alive
// in this coroutine's frame.
template <class Awaitable>
QCoro::Task<void> drop(Awaitable task)
{
    co_await std::move(task);
}

const std::vector<UnaryCase>& unaryCases()
{
    // The arguments are placeholders, since the replies do not depend on them. Calls whose task
    // already has no value are returned as they are, without drop. A new unary call belongs in
    // this table, which both the path test and the no-channel test go through.
    static const std::vector<UnaryCase> cases = {
        {"KnowledgeBaseAdminService/CreateKnowledgeBase", 30s, true,
            [](Services& s) { return drop(s.bases.createKnowledgeBase({})); }},
        {"KnowledgeBaseAdminService/ListKnowledgeBases", 30s, true,
            [](Services& s) { return drop(s.bases.listKnowledgeBases()); }},
        {"KnowledgeBaseAdminService/UpdateKnowledgeBase", 30s, true,
            [](Services& s) { return drop(s.bases.updateKnowledgeBase({})); }},
        {"KnowledgeBaseAdminService/DeleteKnowledgeBase", 30s, true,
            [](Services& s) { return s.bases.deleteKnowledgeBase("k"); }},
        {"KnowledgeBaseAdminService/ListAnalysisResultConflicts", 30s, true,
            [](Services& s) { return drop(s.bases.listAnalysisResultConflicts("k")); }},
        {"KnowledgeBaseAdminService/UpdateAnalysisResultConflictCandidate", 30s, true,
            [](Services& s) {
                return s.bases.updateAnalysisResultConflictCandidate(
                    kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_ACCEPT, {}, "key", "");
            }},
        {"KnowledgeBaseAdminService/ListKnowledgeBaseFiles", 30s, true,
            [](Services& s) { return drop(s.files.listKnowledgeBaseFiles("k")); }},
        {"KnowledgeBaseAdminService/ListKBFileRecords", 30s, true,
            [](Services& s) {
                return drop(s.files.listFileRecords(std::nullopt, "", kb::FILE_REFERENCE_FILTER_UNSPECIFIED));
            }},
        {"KnowledgeBaseAdminService/DeleteKnowledgeBaseFiles", 30s, true,
            [](Services& s) { return drop(s.files.deleteKnowledgeBaseFiles("k", {"f"})); }},
        {"KnowledgeBaseAdminService/DeleteKBFileRecords", 30s, true,
            [](Services& s) { return drop(s.files.deleteFileRecords({"f"})); }},
        {"KnowledgeBaseAdminService/GetFileProcessingDetail", 30s, true,
            [](Services& s) { return drop(s.files.getFileProcessingDetail("k", "f")); }},
        {"KnowledgeBaseAdminService/SubmitKGQualityFeedback", 30s, true,
            [](Services& s) {
                return s.files.submitKGQualityFeedback(kb::KG_QUALITY_FEEDBACK_TARGET_KIND_ENTITY, "e", 1.0,
                    "confirmed");
            }},
        {"KnowledgeBaseAdminService/ListFileChunks", 30s, true,
            [](Services& s) { return drop(s.files.listFileChunks("k", "f")); }},
        {"KnowledgeBaseConstantsService/ListDocumentTypes", 30s, false,
            [](Services& s) { return drop(s.constants.listDocumentTypes()); }},
        {"KnowledgeIngestService/GetImportLimits", 5s, false,
            [](Services& s) { return drop(s.ingest.getImportLimits()); }},
        {"KnowledgeIngestService/PrepareImportDataProcessing", 10s, false,
            [](Services& s) { return drop(s.ingest.prepareImportDataProcessing("o", "k")); }},
        {"KnowledgeIngestService/DecideImportDataProcessing", 10s, false,
            [](Services& s) { return drop(s.ingest.decideImportDataProcessing("o", "k", true)); }},
        {"KnowledgeIngestService/CancelIngestBatch", 15s, false,
            [](Services& s) { return drop(s.ingest.cancelIngestBatch("b", "k")); }},
        {"KnowledgeDirectoryWatchService/DetectDirectoryStorage", 30s, true,
            [](Services& s) { return drop(s.watch.detect("/d")); }},
        {"KnowledgeDirectoryWatchService/ListDirectoryWatches", 30s, true,
            [](Services& s) { return drop(s.watch.list("k")); }},
        {"KnowledgeDirectoryWatchService/PutDirectoryWatch", 30s, true,
            [](Services& s) { return drop(s.watch.put(false, "k", kb::DIRECTORY_SYNC_MODE_MANUAL, "/d")); }},
        {"KnowledgeDirectoryWatchService/DeleteDirectoryWatch", 30s, true,
            [](Services& s) { return s.watch.remove({}); }},
        {"KnowledgeDirectoryWatchService/TriggerDirectoryReconciliation", 120s, true,
            [](Services& s) { return s.watch.reconcile({}); }},
    };
    return cases;
}

// Every reply with `success` carries `error` at 1 and `success` at 2.
std::string replyBytes(bool success, std::optional<common::ErrorCode> code)
{
    // One message type serves all the calls: the wire format carries field numbers and not message
    // names, so these bytes can be read as any reply with the same two fields.
    kb::DeleteKnowledgeBaseResponse reply;
    reply.set_success(success);
    // Without a code the error field is left out entirely, which is different from an error record
    // holding code 0.
    if (code)
        reply.mutable_error()->set_code(*code);
    return reply.SerializeAsString();
}

TEST_F(KnowledgeServicesTest, EveryCallTakesItsPathAndDeadlineAndFailsOnARefusal)
{
    // Registered fakes would answer first; the catch-all serves only on a server of its own.
    test::FakeNodeAgentServer bare;
    bare.start();
    test::SwappableChannel bareChannels;
    bareChannels.channel = test::channelTo(bare);
    Services onBare(bareChannels);

    // Every entry is called once with a good reply, and those that carry success twice more with a
    // refused one.
    for (const auto& c : unaryCases()) {
        const std::string path = std::string("/brivanta.facade.knowledge.") + c.path;
        // Forgets the calls of the previous entry, so the size check below counts this call alone.
        bare.clearCalls();
        // Empty bytes parse as a message with all its fields at their defaults, enough for the
        // replies that carry no success.
        bare.setCatchAllReply(grpc::Status::OK, c.hasSuccess ? replyBytes(true, std::nullopt) : std::string());
        // Taken before the call, so the time left that is measured from it includes what the call
        // itself needed to get going.
        const auto sentAt = std::chrono::system_clock::now();
        EXPECT_NO_THROW(waitForTask(c.call(onBare))) << path;
        ASSERT_EQ(bare.calls().size(), 1u) << path;
        EXPECT_EQ(bare.calls()[0].method, path);
        // A fatal check, because the optional is dereferenced next.
        ASSERT_TRUE(bare.calls()[0].deadline) << path;
        const auto left = *bare.calls()[0].deadline - sentAt;
        // The window is wide enough for a slow machine and still tells the deadlines apart: a 30 s
        // call must show more than 25 s and at most 33 s.
        EXPECT_GT(left, c.deadline - 5s) << path;
        // The wire form of a deadline is rounded up to its unit, and the server adds its own start.
        EXPECT_LE(left, c.deadline + 3s) << path;

        // These replies have no field to refuse with, so a call that answers at all has succeeded.
        if (!c.hasSuccess)
            continue;
        // A refusal comes with a gRPC status of OK, so the service has to look into the reply. The
        // code given there is passed on; if none is given, the internal error takes its place.
        for (const auto& [bytes, code] : {std::pair{replyBytes(false, common::ERROR_CODE_NOT_FOUND),
                                              common::ERROR_CODE_NOT_FOUND},
                 // Refused without a record: the internal error, never an empty success.
                 std::pair{replyBytes(false, std::nullopt), common::ERROR_CODE_INTERNAL_ERROR}}) {
            bare.setCatchAllReply(grpc::Status::OK, bytes);
            try {
                waitForTask(c.call(onBare));
                ADD_FAILURE() << path << " accepted a refused reply";
            } catch (const CommonPublicFailure& failure) {
                EXPECT_EQ(failure.code, code) << path;
            }
        }
    }
}

TEST_F(KnowledgeServicesTest, AFailedCallIsItsPublicFailureAndACancelNamesItsStep)
{
    // The call itself fails here, unlike the refusals above, and the exception is of another type:
    // GrpcPublicFailure instead of CommonPublicFailure.
    agent.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
    EXPECT_THROW(waitForTask(services.bases.listKnowledgeBases()), GrpcPublicFailure);

    agent.ingest.cancelIngestBatch.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
    try {
        waitForTask(services.ingest.cancelIngestBatch("b", "k"));
        ADD_FAILURE() << "cancel succeeded";
    } catch (const KnowledgeCallError& error) {
        const std::string text = error.what();
        // The message has to begin with the name of the failed step, and the transport's own text
        // must not follow it.
        EXPECT_EQ(text.rfind("取消导入失败: ", 0), 0u) << text;
        EXPECT_EQ(text.find("raw transport text"), std::string::npos) << text;
    }
}

TEST_F(KnowledgeServicesTest, WithoutAChannelNothingIsSent)
{
    channels.channel.reset();
    for (const auto& c : unaryCases()) {
        // The directory watch service reports a missing channel with its own exception type, the
        // others with KnowledgeStateError. Each handler checks that its error came from the right
        // group.
        const bool watch = std::string(c.path).starts_with("KnowledgeDirectoryWatchService");
        try {
            waitForTask(c.call(services));
            ADD_FAILURE() << c.path << " ran without a channel";
        } catch (const KnowledgeStateError& error) {
            EXPECT_FALSE(watch) << c.path;
            EXPECT_STREQ(error.what(), "gRPC service unavailable") << c.path;
        } catch (const ChannelNotInitializedError&) {
            EXPECT_TRUE(watch) << c.path;
        }
    }
    // The import is a stream and not in the unary table, but it has to fail in the same way.
    EXPECT_THROW(waitForTask(services.ingest.importLocalPaths("k", "o", [] { return std::nullopt; })),
        KnowledgeStateError);

    bool ended = false;
    // Watching without a channel raises no error: it returns no stream and still reports an end
    // with an OK status, so the flag is true only for such an end.
    EXPECT_EQ(services.ingest.watchIngestProgress(std::nullopt, "k", {},
                  [&](const CallStatus& end) { ended = end.ok(); }),
        nullptr);
    // The end callback may come through the event loop, so the test pumps until it has run.
    EXPECT_TRUE(test::pumpUntil([&] { return ended; }));
    // Counts the calls of the whole test and so covers the table, the import and the watch
    // together.
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST_F(KnowledgeServicesTest, RequestsCarryWhatTheNodeAgentExpects)
{
    // The first reply names a next page and the second does not, so a single call must send two
    // requests and join their bases in order.
    kb::ListKnowledgeBasesResponse bases;
    bases.set_success(true);
    bases.add_knowledge_bases()->set_name("one");
    bases.set_next_page_token("more");
    agent.admin.listKnowledgeBases.pushSuccess(bases);
    kb::ListKnowledgeBasesResponse lastBases;
    lastBases.set_success(true);
    lastBases.add_knowledge_bases()->set_name("two");
    agent.admin.listKnowledgeBases.pushSuccess(lastBases);
    const auto listed = waitForTask(services.bases.listKnowledgeBases()).bases;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].name(), "two");
    const auto baseRequests = agent.admin.listKnowledgeBases.requests();
    ASSERT_EQ(baseRequests.size(), 2u);
    EXPECT_EQ(baseRequests[0].page_size(), 50);
    // The first request carries no token; the second must carry the one that came with the first
    // reply.
    EXPECT_TRUE(baseRequests[0].page_token().empty());
    EXPECT_EQ(baseRequests[1].page_token(), "more");

    kb::ListFileChunksResponse chunks;
    chunks.set_success(true);
    // One reply for each of the two calls below: the first relies on the default page size and
    // token, the second gives its own.
    agent.admin.listFileChunks.pushSuccess(chunks);
    agent.admin.listFileChunks.pushSuccess(chunks);
    waitForTask(services.files.listFileChunks("k", "f"));
    waitForTask(services.files.listFileChunks("k", "f", 10, "t2"));
    const auto chunkRequests = agent.admin.listFileChunks.requests();
    EXPECT_EQ(chunkRequests[0].page_size(), 50);
    EXPECT_TRUE(chunkRequests[0].page_token().empty());
    EXPECT_EQ(chunkRequests[1].page_size(), 10);
    EXPECT_EQ(chunkRequests[1].page_token(), "t2");

    kb::ListKBFileRecordsResponse records;
    records.set_success(true);
    agent.admin.listKBFileRecords.pushSuccess(records);
    // The search text has blanks and a line break around it; the request must carry the bare word,
    // while the page token goes out as given.
    waitForTask(services.files.listFileRecords("p2", "  report \n", kb::FILE_REFERENCE_FILTER_ORPHANED));
    const auto recordRequest = agent.admin.listKBFileRecords.requests().at(0);
    EXPECT_EQ(recordRequest.query(), "report");
    EXPECT_EQ(recordRequest.page_size(), 50);
    EXPECT_EQ(recordRequest.page_token(), "p2");

    kb::UpdateAnalysisResultConflictCandidateResponse updated;
    updated.set_success(true);
    agent.admin.updateAnalysisResultConflictCandidate.pushSuccess(updated);
    kb::AnalysisResultConflictCandidate candidate;
    candidate.set_result_sha("sha");
    candidate.set_source_channel("lan");
    candidate.set_producer_node_id("node");
    candidate.set_producer_peer_id("peer");
    // The request has no use for the model name. It is set to show that it does not travel along
    // with the fields that identify the candidate.
    candidate.set_model_name("not sent");
    waitForTask(services.bases.updateAnalysisResultConflictCandidate(
        kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_KEEP_CONFLICT, candidate, "key", "why"));
    kb::UpdateAnalysisResultConflictCandidateRequest expected;
    expected.set_result_key("key");
    expected.set_result_sha("sha");
    expected.set_source_channel("lan");
    expected.set_producer_node_id("node");
    expected.set_producer_peer_id("peer");
    expected.set_action(kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_KEEP_CONFLICT);
    expected.set_user_feedback("why");
    // Comparing the serialized messages covers the whole request at once, including the fields
    // that must stay unset.
    EXPECT_EQ(agent.admin.updateAnalysisResultConflictCandidate.requests().at(0).SerializeAsString(),
        expected.SerializeAsString());

    kb::ImportDataProcessingRequirement requirement;
    agent.ingest.decideImportDataProcessing.pushSuccess(requirement);
    // The same reply twice, because the flag of each call, and not the answer, is what counts
    // here: true becomes approve, false becomes reject.
    agent.ingest.decideImportDataProcessing.pushSuccess(requirement);
    waitForTask(services.ingest.decideImportDataProcessing("o", "k", true));
    waitForTask(services.ingest.decideImportDataProcessing("o", "k", false));
    const auto decisions = agent.ingest.decideImportDataProcessing.requests();
    EXPECT_EQ(decisions[0].decision(), kb::IMPORT_DATA_PROCESSING_DECISION_APPROVE);
    EXPECT_EQ(decisions[1].decision(), kb::IMPORT_DATA_PROCESSING_DECISION_REJECT);
    EXPECT_EQ(decisions[1].operation_id(), "o");
}

TEST_F(KnowledgeServicesTest, WatchChangesCarryFreshVersion4IdsTheFixedPolicyAndTheWatchVersion)
{
    kb::DirectoryWatchResponse stored;
    stored.set_success(true);
    stored.mutable_watch()->set_watch_id("w");
    // Two replies for two puts; the second put shows that the request id is made anew for each
    // call.
    agent.watch.putDirectoryWatch.pushSuccess(stored);
    agent.watch.putDirectoryWatch.pushSuccess(stored);
    kb::DeleteDirectoryWatchResponse deleted;
    deleted.set_success(true);
    agent.watch.deleteDirectoryWatch.pushSuccess(deleted);

    EXPECT_EQ(waitForTask(services.watch.put(true, "k", kb::DIRECTORY_SYNC_MODE_HYBRID, "/d")).watch_id(), "w");
    waitForTask(services.watch.put(false, "k", kb::DIRECTORY_SYNC_MODE_MANUAL, "/d"));
    kb::KnowledgeDirectoryWatch watch;
    watch.set_watch_id("w");
    // 2^40 does not fit into 32 bits. If the version passed through a narrower type on its way, it
    // would arrive as 0.
    watch.set_version(std::uint64_t{1} << 40);
    waitForTask(services.watch.remove(watch));

    const auto puts = agent.watch.putDirectoryWatch.requests();
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant of a random UUID.
    const QRegularExpression v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(v4.match(QString::fromStdString(puts[0].request_id())).hasMatch()) << puts[0].request_id();
    EXPECT_NE(puts[0].request_id(), puts[1].request_id());
    const auto& policy = puts[0].policy();
    // The first argument of put decides this field: true in the first call, false in the second.
    EXPECT_TRUE(policy.delete_missing_files());
    EXPECT_FALSE(puts[1].policy().delete_missing_files());
    // 536870912 is 512 * 1024 * 1024 bytes. The caller passes none of these limits, so they come
    // from the service itself, and a change to them there has to be repeated here.
    EXPECT_EQ(policy.maximum_file_bytes(), 536870912u);
    EXPECT_EQ(policy.maximum_directory_depth(), 32u);
    EXPECT_EQ(policy.maximum_pending_events(), 2048u);
    EXPECT_EQ(policy.write_stability_milliseconds(), 750u);
    EXPECT_FALSE(policy.follow_symbolic_links());
    EXPECT_TRUE(puts[1].user_overrode_detection());
    // A put made without a stored watch sends version 0 and no watch id, as nothing exists yet
    // that it could refer to.
    EXPECT_EQ(puts[1].expected_version(), 0u);
    EXPECT_TRUE(puts[0].watch_id().empty());

    const auto removal = agent.watch.deleteDirectoryWatch.requests().at(0);
    EXPECT_EQ(removal.expected_version(), std::uint64_t{1} << 40);
    // The service adds the confirmation itself; remove takes nothing but the watch.
    EXPECT_TRUE(removal.confirmed());
    EXPECT_TRUE(v4.match(QString::fromStdString(removal.request_id())).hasMatch());
}

TEST_F(KnowledgeServicesTest, AReconnectIsServedOnTheNewChannel)
{
    kb::ListKnowledgeBasesResponse first;
    first.set_success(true);
    first.add_knowledge_bases()->set_name("first agent");
    agent.admin.listKnowledgeBases.pushSuccess(first);
    EXPECT_EQ(waitForTask(services.bases.listKnowledgeBases()).bases.at(0).name(), "first agent");

    // The first agent keeps running beside this one, so a call that still went to the old channel
    // would be answered or recorded there and show up in the counts at the end.
    test::KnowledgeAgent second;
    kb::ListKnowledgeBasesResponse other;
    other.set_success(true);
    other.add_knowledge_bases()->set_name("second agent");
    second.admin.listKnowledgeBases.pushSuccess(other);
    kb::ListDocumentTypesResponse types;
    // Each reply holds a value that only the second agent gives out, which makes the source of
    // every answer visible.
    types.add_groups()->set_domain("legal");
    second.constants.listDocumentTypes.pushSuccess(types);
    kb::ListKnowledgeBaseFilesResponse files;
    files.set_success(true);
    files.add_files()->set_file_name("second.pdf");
    second.admin.listKnowledgeBaseFiles.pushSuccess(files);
    kb::GetImportLimitsResponse limits;
    limits.set_max_file_size_bytes(7);
    second.ingest.getImportLimits.pushSuccess(limits);
    kb::ListDirectoryWatchesResponse watches;
    watches.set_success(true);
    watches.add_watches()->set_directory_path("/second");
    second.watch.listDirectoryWatches.pushSuccess(watches);
    // The services are not built again. Changing the provider's channel is all that a reconnect
    // does here.
    channels.channel = second.channel();

    // Every service is served by the new node agent; the old one hears nothing more.
    EXPECT_EQ(waitForTask(services.bases.listKnowledgeBases()).bases.at(0).name(), "second agent");
    EXPECT_EQ(waitForTask(services.constants.listDocumentTypes()).at(0).domain(), "legal");
    EXPECT_EQ(waitForTask(services.files.listKnowledgeBaseFiles("k")).files(0).file_name(), "second.pdf");
    EXPECT_EQ(waitForTask(services.ingest.getImportLimits()).max_file_size_bytes(), 7u);
    EXPECT_EQ(waitForTask(services.watch.list("k")).at(0).directory_path(), "/second");
    EXPECT_EQ(agent.admin.listKnowledgeBases.requests().size(), 1u);
    // The count covers all services of the first agent: the one listing from before the swap and
    // nothing after it.
    EXPECT_EQ(agent.server.calls().size(), 1u);
}

TEST_F(KnowledgeServicesTest, ProgressSnapshotsArriveForTheAskedBatch)
{
    kb::IngestProgressSnapshot running;
    running.set_processing_count(1);
    // Both snapshots lie outside 0 to 100 on purpose. 130 has to arrive as 100 and -4 as 0,
    // through the real stream and not just the conversion.
    running.set_progress_percent(130.0f);
    kb::IngestProgressSnapshot done;
    done.set_completed_count(2);
    done.set_progress_percent(-4.0f);
    agent.ingest.watchIngestProgress.push(
        test::StreamScript<kb::IngestProgressSnapshot>().message(running).message(done));

    std::vector<IngestBatchProgress> seen;
    bool ended = false;
    const auto sentAt = std::chrono::system_clock::now();
    auto stream = services.ingest.watchIngestProgress(std::nullopt, "k",
        [&](const IngestBatchProgress& p) { seen.push_back(p); }, [&](const CallStatus&) { ended = true; });
    // The script ends after its two messages, so once the end is reported nothing more can be
    // added to the list.
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].progressPercent, 100.0) << "clamped";
    EXPECT_EQ(seen[1].progressPercent, 0.0) << "clamped";
    EXPECT_EQ(seen[1].completedCount, 2);
    const auto request = agent.ingest.watchRequests().at(0);
    EXPECT_EQ(request.knowledge_base_id(), "k");
    // No batch was named, and the request says so with an empty id, leaving the base as the only
    // key.
    EXPECT_TRUE(request.batch_id().empty());
    const auto call = agent.server.callsTo("/brivanta.facade.knowledge.KnowledgeIngestService/WatchIngestProgress");
    ASSERT_EQ(call.size(), 1u);
    // 1795 s is thirty minutes less the same 5 s margin as for the unary calls. A progress stream
    // has to outlast a long import, for which their deadlines would be far too short.
    EXPECT_GT(*call[0].deadline - sentAt, 1795s);
}

// What the demo serves is one store: each base lists as many files as it counts, a file's chunks
// are as many as its summary says, and an import takes the files it names into the base, whose
// list then holds them processed, with the import's progress ending at all of them done.
TEST(SampleKnowledge, ServesBasesWhoseFilesAndImportsAgree)
{
    test::SampleKnowledgeAgent sample(std::chrono::milliseconds(0));
    test::FakeNodeAgentServer server;
    server.addService(&sample.admin);
    // The sample has no watch fake here, so this test must not use services.watch.
    server.addService(&sample.constants);
    server.addService(&sample.ingest);
    server.addService(&sample.visual);
    server.start();
    test::SwappableChannel channels;
    channels.channel = test::channelTo(server);
    Services services(channels);

    const auto bases = waitForTask(services.bases.listKnowledgeBases()).bases;
    ASSERT_EQ(bases.size(), 2u);
    for (const auto& base : bases) {
        const auto files = waitForTask(services.files.listKnowledgeBaseFiles(base.knowledge_base_id()));
        // The count on the base and the list of its files come from two different calls; they
        // agree only if both are read from the same store.
        EXPECT_EQ(files.files_size(), base.document_count()) << base.knowledge_base_id();
        EXPECT_GT(files.files_size(), 0) << base.knowledge_base_id();
        // A base holding documents keeps its embedding, as the node agent reports it: the edit
        // form shows the embedding as locked rather than a choice of another model.
        EXPECT_TRUE(base.embedding_locked()) << base.knowledge_base_id();
        // The three states must add up to the total, so no sample file may be in a state outside
        // them, such as failed.
        EXPECT_EQ(files.completed_count() + files.processing_count() + files.pending_count(), files.total_count());
        EXPECT_EQ(files.index_health().text_ready_count(), files.completed_count()) << base.knowledge_base_id();
    }
    // Record ids are shared by one pool, so the two bases must not use the same id for different
    // files.
    EXPECT_NE(waitForTask(services.files.listKnowledgeBaseFiles("kb-handbook")).files(0).file_record_id(),
        waitForTask(services.files.listKnowledgeBaseFiles("kb-research")).files(0).file_record_id());
    EXPECT_FALSE(waitForTask(services.constants.listDocumentTypes()).empty());
    // The pool holds the files of both bases and one no base refers to.
    EXPECT_EQ(waitForTask(services.files.listFileRecords(std::nullopt, "", kb::FILE_REFERENCE_FILTER_UNSPECIFIED))
                  .files_size(),
        5);
    const auto detail = waitForTask(services.files.getFileProcessingDetail("kb-handbook", "file-1"));
    ASSERT_TRUE(detail.has_file());
    // The chunk list and the summary come from separate calls again and have to name the same
    // number.
    EXPECT_EQ(waitForTask(services.files.listFileChunks("kb-handbook", "file-1")).total_count(),
        detail.file().processing_summary().chunks_total());
    EXPECT_EQ(waitForTask(services.bases.listAnalysisResultConflicts("kb-research")).conflicts_size(), 0);
    // The visual service is not part of Services and takes the same provider by itself.
    GrpcVisualService visual(channels);
    SearchRpcScope scope;
    for (const char* id : {"kb-handbook", "kb-research"}) {
        const auto configuration = waitForTask(visual.configuration({1, "profile-1", 1, "space-1"}, scope, id));
        EXPECT_FALSE(configuration.configuration.enabled) << id;
    }

    QTemporaryDir folder;
    std::vector<LocalPathEntry> entries;
    for (const char* name : {"c.txt", "d.md"}) {
        // The file is closed at the end of each round, which writes its content out before the
        // import below gets to see the path.
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("demo text\n");
        entries.push_back({file.fileName().toStdString(), name, "text/plain"});
    }
    // Never created on disk. The agent looks at the files it is given, so this entry must come
    // back as the one rejected.
    entries.push_back({folder.filePath(QStringLiteral("gone.pdf")).toStdString(), "gone.pdf", "application/pdf"});
    // Taken before the import, so that the checks below can ask for two more files without fixing
    // the size of the sample.
    const int before = waitForTask(services.files.listKnowledgeBaseFiles("kb-research")).files_size();
    std::size_t next = 0;
    // The source hands out the three entries one by one and then says that there are no more;
    // without that end the import would never close its side.
    const auto submitted = waitForTask(services.ingest.importLocalPaths("kb-research", "op",
        [&]() -> std::optional<LocalPathEntry> { return next < entries.size() ? std::optional(entries[next++]) : std::nullopt; }));
    EXPECT_EQ(submitted.accepted, 2);
    EXPECT_EQ(submitted.rejected, 1);
    ASSERT_FALSE(submitted.batchTaskId.empty());

    std::vector<IngestBatchProgress> seen;
    bool ended = false;
    // The flag is set from the status, so a stream that ends in an error leaves it false and the
    // wait below fails.
    auto stream = services.ingest.watchIngestProgress(submitted.batchTaskId, "kb-research",
        [&](const IngestBatchProgress& p) { seen.push_back(p); }, [&](const CallStatus& end) { ended = end.ok(); });
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    ASSERT_FALSE(seen.empty());
    // The last snapshot decides: nothing waiting, nothing in work, and the percentage at its end.
    EXPECT_EQ(seen.back().pendingCount + seen.back().processingCount, 0);
    EXPECT_EQ(seen.back().progressPercent, 100.0);
    const auto after = waitForTask(services.files.listKnowledgeBaseFiles("kb-research"));
    ASSERT_EQ(after.files_size(), before + 2);
    // Both new files are processed, and the sample's own files in this base were complete from the
    // start, so the completed count equals the whole list.
    EXPECT_EQ(after.completed_count(), before + 2);
    // The base's own count must follow the import too. Index 1 relies on kb-research being second
    // in the list.
    EXPECT_EQ(waitForTask(services.bases.listKnowledgeBases()).bases[1].document_count(), before + 2);
}

// A knowledge base of 500 files lists all of them over its pages of 20, with the first page's
// counts; a server that hands out a token again, or pages without end, stops being read. Only the
// list cut at the page bound keeps a token, which is what the file list reads as "cut short".
TEST_F(KnowledgeServicesTest, FileListsReadEveryPageAndStopAtARepeatedToken)
{
    // 25 pages of 20 files make 500. Pages 0 to 23 name the next one, p1 to p24, and the last
    // names none, which ends the reading.
    for (int page = 0; page < 25; ++page) {
        kb::ListKnowledgeBaseFilesResponse reply;
        reply.set_success(true);
        // Only the first page has the total. The joined list must keep it and not let a later page
        // overwrite it with 0.
        if (page == 0)
            reply.set_total_count(500);
        for (int i = 0; i < 20; ++i)
            reply.add_files()->set_file_record_id("f" + std::to_string(page * 20 + i));
        if (page < 24)
            reply.set_next_page_token("p" + std::to_string(page + 1));
        agent.admin.listKnowledgeBaseFiles.pushSuccess(reply);
    }
    const auto all = waitForTask(services.files.listKnowledgeBaseFiles("kb"));
    ASSERT_EQ(all.files_size(), 500);
    // Page 24, position 19: 24 * 20 + 19 = 499. The last id in the last place shows that the pages
    // were joined in order.
    EXPECT_EQ(all.files(499).file_record_id(), "f499");
    EXPECT_EQ(all.total_count(), 500);
    EXPECT_TRUE(all.next_page_token().empty());
    const auto requests = agent.admin.listKnowledgeBaseFiles.requests();
    ASSERT_EQ(requests.size(), 25u);
    // The first request has no token, so request 24 carries p24. The base id has to go out with
    // each page and not just with the first.
    EXPECT_EQ(requests[24].page_token(), "p24");
    EXPECT_EQ(requests[24].knowledge_base_id(), "kb");

    // Answers every request alike. The second reply returns the very token it was asked with, and
    // that is what has to stop the reading.
    agent.admin.listKnowledgeBaseFiles.answerWith([](const auto&, auto* reply) {
        reply->set_success(true);
        reply->add_files()->set_file_record_id("again");
        reply->set_next_page_token("same");
        return grpc::Status::OK;
    });
    const auto looped = waitForTask(services.files.listKnowledgeBaseFiles("kb"));
    EXPECT_EQ(looped.files_size(), 2) << "the first page and the one that repeated its token";
    EXPECT_TRUE(looped.next_page_token().empty()) << "a looping server has no files left unread";
    // The counter still holds the 25 requests from above, and the two of this listing bring it to
    // 27.
    EXPECT_EQ(agent.admin.listKnowledgeBaseFiles.requests().size(), 27u);

    int served = 0;
    agent.admin.listKnowledgeBaseFiles.answerWith([&served](const auto&, auto* reply) {
        reply->set_success(true);
        // Each token is new, so the check for a repeated one never applies and the page bound
        // alone can end the loop.
        reply->set_next_page_token("endless-" + std::to_string(++served));
        return grpc::Status::OK;
    });
    const auto cut = waitForTask(services.files.listKnowledgeBaseFiles("kb"));
    EXPECT_EQ(served, KBFileGrpcService::kMaxFilePages);
    // The token left over is the sign that there was more to read; the looping case above must not
    // leave one.
    EXPECT_FALSE(cut.next_page_token().empty());
}

// The list of knowledge bases stops at its page bound and says so; one that ends, or whose server
// repeats a token, is whole.
TEST_F(KnowledgeServicesTest, AKnowledgeBaseListCutAtItsPageBoundIsMarkedCutShort)
{
    int served = 0;
    agent.admin.listKnowledgeBases.answerWith([&served](const auto&, auto* reply) {
        reply->set_success(true);
        // Uses the counter before the token line raises it, so the names run from "base 0". One
        // base on each page makes the number of bases equal to the number of pages read.
        reply->add_knowledge_bases()->set_name("base " + std::to_string(served));
        reply->set_next_page_token("endless-" + std::to_string(++served));
        return grpc::Status::OK;
    });
    const KnowledgeBaseListing cut = waitForTask(services.bases.listKnowledgeBases());
    EXPECT_EQ(served, KnowledgeBaseGrpcService::kMaxListPages);
    EXPECT_EQ(cut.bases.size(), std::size_t(KnowledgeBaseGrpcService::kMaxListPages));
    // This list says in a flag of its own that it was cut, where the file list leaves its token
    // standing.
    EXPECT_TRUE(cut.cutShort);

    // Replaces the endless answer. The fixed token comes back on the second page, so two bases are
    // read, and the list counts as whole because the server has nothing new to offer.
    agent.admin.listKnowledgeBases.answerWith([](const auto&, auto* reply) {
        reply->set_success(true);
        reply->add_knowledge_bases()->set_name("again");
        reply->set_next_page_token("same");
        return grpc::Status::OK;
    });
    const KnowledgeBaseListing looped = waitForTask(services.bases.listKnowledgeBases());
    EXPECT_EQ(looped.bases.size(), 2u);
    EXPECT_FALSE(looped.cutShort);
}

} // namespace
} // namespace tolvane
