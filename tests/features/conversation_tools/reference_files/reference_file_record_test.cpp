// Which source a cited file names, its protocol form, and the progress reports of a download.

#include "reference_files_fixture.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_progress.h"
#include "features/conversation_tools/reference_files/service/reference_file_service.h"

#include "features/llm/data/common/llm_request_error.h"

#include <google/protobuf/util/message_differencer.h>

#include <functional>

namespace tolvane::test {
namespace {

namespace lan = brivanta::facade::lan_share;

// A row holds a factory instead of a finished record, so the record is built inside the loop under
// that row's trace. The four flags are not exclusive: a shared LAN file is expected to answer to
// both lan and lanShared.
struct KindCase {
    const char* name;
    std::function<ReferenceFile()> make;
    bool local, lan, lanShared, remote;
};

// Rows start from a complete fixture record and mostly spoil one thing in it, so a failing row
// points at one rule. A row with four false flags describes a record that names no usable source,
// and converting it must throw.
TEST(ReferenceFileRecord, EachSourceIsRecognisedOnlyWhenCompleteAndAlone)
{
    // One segment of 256 bytes is refused, while a path of 256 short segments is accepted: the
    // length of a segment and the number of segments are separate limits.
    const std::string longSegment(256, 'a');
    // 257 segments here and 256 below sit on both sides of the limit, so a check that is off by
    // one fails one of the two rows.
    std::vector<std::string> tooMany(257, "d");
    std::vector<std::string> mostAllowed(256, "d");
    // Some factories capture the strings and vectors above by reference, so those locals have to
    // outlive this table. The NUL row passes an explicit length of 3, because a plain literal
    // would end at the zero byte and leave the valid segment "a".
    const std::vector<KindCase> cases = {
        {"local", [] { return localFile(); }, true, false, false, false},
        {"local with provider peers", [] { auto f = localFile(); f.providerPeerIds = {"p"}; return f; },
            false, false, false, false},
        {"local with a short digest", [] { auto f = localFile(); f.fileSha256.chop(1); return f; },
            false, false, false, false},
        {"lan", [] { return lanFile(); }, false, true, false, false},
        {"lan without execution digest", [] { auto f = lanFile(); f.lan->clear_execution_identity_sha256(); return f; },
            false, false, false, false},
        {"lan shared", [] { return lanSharedFile(); }, false, true, true, false},
        {"lan shared, 256 segments", [&] { return lanSharedFile(mostAllowed); }, false, true, true, false},
        {"lan shared, 257 segments", [&] { return lanSharedFile(tooMany); }, false, false, false, false},
        {"lan shared, '..'", [] { return lanSharedFile({"docs", ".."}); }, false, false, false, false},
        {"lan shared, backslash", [] { return lanSharedFile({"a\\b"}); }, false, false, false, false},
        {"lan shared, NUL", [] { return lanSharedFile({std::string("a\0b", 3)}); }, false, false, false, false},
        {"lan shared, 256-byte segment", [&] { return lanSharedFile({longSegment}); }, false, false, false, false},
        {"lan shared, peer with a trailing blank",
            [] { auto f = lanSharedFile(); f.lanShared->set_peer_node_id("peer-b "); return f; },
            false, false, false, false},
        {"lan shared beside a lan identity", [] { auto f = lanSharedFile(); f.lan = lanFile().lan; return f; },
            false, false, false, false},
        {"remote", [] { return remoteFile(); }, false, false, false, true},
        {"remote, key epoch 2", [] { return remoteFile(2); }, false, false, false, false},
        {"remote without peers", [] { auto f = remoteFile(); f.providerPeerIds.clear(); return f; },
            false, false, false, false},
        {"remote with a size", [] { auto f = remoteFile(); f.sizeBytes = 5; return f; }, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceFile file = c.make();
        // The four answers are compared in every row, false ones included, so a record that also
        // answers to a second, unexpected kind is caught.
        EXPECT_EQ(file.isLocal(), c.local);
        EXPECT_EQ(file.isLAN(), c.lan);
        EXPECT_EQ(file.isLANShared(), c.lanShared);
        EXPECT_EQ(file.isRemote(), c.remote);
        // lanShared needs no term of its own, since the rows that expect it expect lan as well.
        if (c.local || c.lan || c.remote) {
            // The protocol form reads back as the same record.
            const auto proto = ReferenceFileService::toProto(file);
            // The record is read back through the same fromProto that the fixture uses, so a field
            // lost in toProto shows up as a changed kind, name or peer list.
            const auto again = ReferenceFile::fromProto(proto);
            EXPECT_EQ(again.isLocal(), c.local);
            EXPECT_EQ(again.isLAN(), c.lan);
            EXPECT_EQ(again.isRemote(), c.remote);
            EXPECT_EQ(again.fileName, file.fileName);
            EXPECT_EQ(again.providerPeerIds, file.providerPeerIds);
        } else {
            // A try block is used where EXPECT_THROW would check only the type, because the text
            // matters too. ADD_FAILURE has to follow the call, or a conversion that returns
            // normally would pass unnoticed.
            try {
                ReferenceFileService::toProto(file);
                ADD_FAILURE() << "an unusable record was converted";
            } catch (const LlmRequestError& error) {
                // One text covers the whole range of unusable records, from a short digest to two
                // sources at once. EXPECT_STREQ compares the characters, not the pointers.
                EXPECT_STREQ(error.what(), "引用文件需要互斥且完整的来源身份");
            }
        }
    }
}

TEST(ReferenceFileRecord, TheProtocolFormCarriesExactlyTheOneSource)
{
    EXPECT_TRUE(ReferenceFileService::toProto(lanSharedFile()).has_lan_shared());
    EXPECT_TRUE(ReferenceFileService::toProto(lanFile()).has_lan());
    const auto remote = ReferenceFileService::toProto(remoteFile());
    ASSERT_TRUE(remote.has_remote());
    // The fixture fills the file route with 0x0f and the knowledge base route with 0x01, so
    // swapped routes would fail here.
    EXPECT_EQ(remote.remote().file_content_route_id().digest(), digest('\x0f'));
    EXPECT_EQ(remote.space_id(), "space-1");
    const auto local = ReferenceFileService::toProto(localFile());
    ASSERT_TRUE(local.has_local());
    EXPECT_EQ(local.local().size_bytes(), 2048);
    EXPECT_EQ(local.local().file_sha256(), digest());
}

// Covers the fraction shown for a download, then how the two event types, from a peer download and
// from a LAN download, become the same progress type.
TEST(DownloadProgress, FractionAndEventFields)
{
    P2PFileDownloadProgress progress;
    // Before a total is known there is no fraction at all, so callers have to test the optional
    // before they dereference it.
    EXPECT_FALSE(progress.fraction().has_value());
    progress.totalBytes = 100;
    progress.downloadedBytes = 150;
    // 150 of 100 bytes would be 1.5; the result is held at 1.0.
    EXPECT_DOUBLE_EQ(*progress.fraction(), 1.0);
    progress.downloadedBytes = 25;
    EXPECT_DOUBLE_EQ(*progress.fraction(), 0.25);

    lan::P2PFileDownloadEvent event;
    event.set_phase(lan::P2P_FILE_DOWNLOAD_PHASE_FAILED);
    event.set_downloaded_bytes(7);
    event.set_total_bytes(9);
    event.set_destination_path("/tmp/x");
    event.set_retryable(true);
    event.set_session_id("session-not-kept");
    // This text comes from the node and must not reach the user, which the two failureMessage
    // checks below establish.
    event.mutable_error()->set_message("raw node text");
    event.add_reportable_provider_peer_ids("peer-x");
    event.mutable_billing()->set_kind(lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED);
    const auto read = P2PFileDownloadProgress::fromEvent(event);
    EXPECT_EQ(read.phase, lan::P2P_FILE_DOWNLOAD_PHASE_FAILED);
    EXPECT_EQ(read.downloadedBytes, 7);
    EXPECT_EQ(read.destinationPath, QStringLiteral("/tmp/x"));
    EXPECT_TRUE(read.retryable);
    // Both checks are needed: an empty message would satisfy the second alone, and the raw node
    // text would satisfy the first alone.
    EXPECT_FALSE(read.failureMessage.isEmpty());
    EXPECT_FALSE(read.failureMessage.contains(QStringLiteral("raw node text")));
    EXPECT_EQ(read.reportableProviderPeerIds, QStringList{QStringLiteral("peer-x")});
    // The event carried a billing notice but no approval request, so only the first optional is
    // filled.
    ASSERT_TRUE(read.billing.has_value());
    EXPECT_FALSE(read.approvalRequest.has_value());

    // A LAN event knows only transferring and completed; anything else is a failure.
    llm::ThreadReferenceFileDownloadEvent lanEvent;
    lanEvent.set_phase(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_UNSPECIFIED);
    lanEvent.set_size_bytes(40);
    // The destination is handed in by the caller as a second argument, next to the event.
    const auto lanRead = P2PFileDownloadProgress::fromLanEvent(lanEvent, QStringLiteral("/tmp/y"));
    EXPECT_EQ(lanRead.phase, lan::P2P_FILE_DOWNLOAD_PHASE_FAILED);
    // The LAN event's size_bytes becomes totalBytes, the divisor of the fraction.
    EXPECT_EQ(lanRead.totalBytes, 40);
    // Unlike the failed peer event above, this failure brings no message, so a view cannot count
    // on failureMessage being filled whenever the phase is FAILED.
    EXPECT_TRUE(lanRead.failureMessage.isEmpty());
    EXPECT_TRUE(lanRead.reportableProviderPeerIds.isEmpty());
}

} // namespace
} // namespace tolvane::test
