// The P2P file client's list, audit and policy calls against the fake node agent: paging that stops
// on a repeated token, the export receipt check, and replies with an error record or without
// their result failing with a message a user can read.

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

#include "core/services/public_error_message.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace cc = brivanta::client::common;

// Builds one reply of the list call. The next token is stored exactly as given, blanks included,
// which the paging test relies on.
lan::P2PFileCompletedDownloadListResponse completedPage(std::initializer_list<const char*> ids, const char* next)
{
    lan::P2PFileCompletedDownloadListResponse page;
    for (const char* id : ids)
        page.add_downloads()->set_transfer_id(id);
    page.set_next_page_token(next);
    return page;
}

// Runs a call that should fail and returns the text a user would read. If nothing is thrown it
// returns a fixed phrase, so a comparison with the expected message fails with a clear reason. The
// task is taken by value because waiting for it uses it up.
template <class T>
QString failureText(QCoro::Task<T> task)
{
    try {
        testing::waitForTask(std::move(task));
    } catch (...) {
        return publicErrorMessage(std::current_exception());
    }
    return QStringLiteral("no failure");
}

// The service is added before the server starts, and the channels connect once it runs. The
// members are destroyed in reverse order, so the client and its channels go before the server, and
// the server before the fake service it was given.
class P2PFileRecordsTest : public ::testing::Test {
protected:
    P2PFileRecordsTest()
    {
        server.addService(&p2p);
        server.start();
        channels.connectTo(server);
    }
    // Runs before any member is destroyed, so calls still under way can finish while server,
    // channel and fake service all exist.
    ~P2PFileRecordsTest() override { test::drainCalls(server, channels.currentChannel()); }

    test::FakeP2PFileService p2p;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    P2PFileDownloadService service{channels};
};

TEST_F(P2PFileRecordsTest, CompletedDownloadsPageUntilAnEmptyOrRepeatedToken)
{
    p2p.listCompleted.pushSuccess(completedPage({"a", "b"}, "t1"));
    // The first request has no token and gets a, b and t1; the second sends t1 and gets c and " t1
    // ". Trimmed, that is the token just used, so paging stops with three downloads after two
    // requests. Without this stop the same page would be asked for again and again.
    p2p.listCompleted.pushSuccess(completedPage({"c"}, " t1 "));
    const auto downloads = testing::waitForTask(service.listCompletedDownloads());
    ASSERT_EQ(downloads.size(), 3);
    EXPECT_EQ(downloads.at(2).transfer_id(), "c");
    const auto requests = p2p.listCompleted.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.at(0).page_token(), "");
    EXPECT_EQ(requests.at(1).page_token(), "t1");
    EXPECT_EQ(requests.at(0).page_size(), 100);

    // A token of blanks ends like an empty one.
    p2p.listCompleted.pushSuccess(completedPage({"d"}, "   "));
    EXPECT_EQ(testing::waitForTask(service.listCompletedDownloads()).size(), 1);
    // Two requests came from the first listing, so a total of three means that the blank token led
    // to no further one.
    EXPECT_EQ(p2p.listCompleted.requests().size(), 3u);
}

TEST(P2PExportReceiptTest, TheReceiptMustNameAPathEveryDistinctIdAndA32ByteHash)
{
    // Each case differs from a valid receipt in at most one way. The count is held against
    // distinct ids: a, a is one id, so a count of 1 holds and 2 does not.
    struct Case {
        const char* name;
        std::string path;
        int count;
        std::size_t hashBytes;
        QStringList ids;
        bool holds;
    };
    const std::vector<Case> cases{
        {"one id", "/tmp/a.pb", 1, 32, {"a"}, true},
        {"the same id twice", "/tmp/a.pb", 1, 32, {"a", "a"}, true},
        {"counted twice", "/tmp/a.pb", 2, 32, {"a", "a"}, false},
        {"31-byte hash", "/tmp/a.pb", 1, 31, {"a"}, false},
        {"no path", "", 1, 32, {"a"}, false},
    };
    for (const Case& c : cases) {
        lan::ExportP2PFileTransferAuditsResponse receipt;
        receipt.set_exported_path(c.path);
        receipt.set_exported_count(c.count);
        // The bytes are mere filler: a valid case passes with them, so this check looks at the
        // length of the hash and not at its content.
        receipt.set_export_sha256(std::string(c.hashBytes, '\x5a'));
        EXPECT_EQ(P2PFileDownloadService::exportReceiptHolds(receipt, c.ids), c.holds) << c.name;
    }
}

TEST_F(P2PFileRecordsTest, AnIncompleteReceiptAnErrorRecordOrAMissingResultFail)
{
    // Path and count fit the export asked for below; only the hash is one byte short, so that
    // alone must make the call fail.
    lan::ExportP2PFileTransferAuditsResponse receipt;
    receipt.set_exported_path("/tmp/out.pb");
    receipt.set_exported_count(1);
    receipt.set_export_sha256(std::string(31, '\x01'));
    p2p.exportAudits.pushSuccess(receipt);
    EXPECT_EQ(failureText(service.exportTransferAudits(QStringLiteral("s1"), {QStringLiteral("a1")}, QStringLiteral("/tmp/out.pb"))),
        QStringLiteral("传输审计导出回执不完整"));

    // A refusal counts as one, even with the policy attached.
    lan::UpdateP2PFileDownloadApprovalPolicyResponse refused;
    refused.mutable_error()->set_code(cc::ERROR_CODE_INVALID_REQUEST);
    refused.mutable_policy()->set_revision(9);
    p2p.updatePolicy.pushSuccess(refused);
    EXPECT_THROW(testing::waitForTask(service.updateApprovalPolicy({.spaceId = QStringLiteral("s1")})), std::exception);

    // The reply carries neither an error nor a policy. Protobuf reads an unset message as one with
    // default values, so without a check for its presence the caller would take an empty policy
    // for the stored one.
    p2p.getPolicy.pushSuccess(lan::GetP2PFileDownloadApprovalPolicyResponse());
    EXPECT_EQ(failureText(service.getApprovalPolicy(QStringLiteral("s1"))), QStringLiteral("下载审批策略未返回"));
    p2p.deleteAudit.pushSuccess(lan::RequestP2PFileTransferAuditDeletionResponse());
    EXPECT_EQ(failureText(service.requestTransferAuditDeletion(QStringLiteral("s1"), QStringLiteral("a1"),
                  lan::P2P_FILE_TRANSFER_AUDIT_DELETION_REASON_USER_REQUESTED)),
        QStringLiteral("传输审计删除请求结果未返回"));
}

TEST_F(P2PFileRecordsTest, AuditPagesAndMetadataTravelAsGiven)
{
    lan::ListP2PFileTransferAuditsResponse page;
    page.add_audits()->mutable_facts()->set_audit_id("a1");
    page.set_next_page_token("n2");
    p2p.listAudits.pushSuccess(page);
    P2PTransferAuditQuery query;
    // The results filter is left unset and must arrive empty, while the one role given arrives as
    // one entry.
    query.spaceId = QStringLiteral("s1");
    query.roles = {lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER};
    query.includeArchived = true;
    query.pageToken = QStringLiteral("n1");
    // Fetches a single page and hands n2 back to the caller, unlike the completed downloads, which
    // follow their tokens to the end.
    const P2PTransferAuditPage got = testing::waitForTask(service.listTransferAudits(query));
    ASSERT_EQ(got.audits.size(), 1);
    EXPECT_EQ(got.nextPageToken, QStringLiteral("n2"));
    const auto sent = p2p.listAudits.requests().at(0);
    // The query sets no page size here, so 50 is what the client sends by default.
    EXPECT_EQ(sent.page_size(), 50);
    EXPECT_EQ(sent.page_token(), "n1");
    EXPECT_EQ(sent.roles_size(), 1);
    EXPECT_EQ(sent.results_size(), 0);
    EXPECT_TRUE(sent.include_archived());

    // The reply must hold an audit, as a reply without its result counts as a failure.
    lan::UpdateP2PFileTransferAuditMetadataResponse stored;
    stored.mutable_audit()->mutable_metadata()->set_local_note("  ");
    p2p.updateAudit.pushSuccess(stored);
    // A note of two blanks and a repeated tag are given on purpose: the client must neither trim
    // the one nor merge the other, so the request carries both blanks and two tags.
    testing::waitForTask(service.updateTransferAuditMetadata({.spaceId = QStringLiteral("s1"), .auditId = QStringLiteral("a1"),
        .localNote = QStringLiteral("  "), .tags = {QStringLiteral("x"), QStringLiteral("x")}, .archived = true,
        .expectedUpdatedAtUnixMs = 1700}));
    const auto change = p2p.updateAudit.requests().at(0);
    EXPECT_EQ(change.local_note(), "  ");
    EXPECT_EQ(change.tags_size(), 2);
    EXPECT_EQ(change.expected_updated_at_unix_ms(), 1700);
}

} // namespace
} // namespace tolvane
