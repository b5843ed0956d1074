// The LAN-share protocol's wire form: what this system sends byte for byte, the numbers that
// differ between neighbouring messages, presence, both encodings of packed enumerations, and
// unknown values kept through a round trip.

#include "brivanta/client/node_agent/p2p/route_id.pb.h"
#include "brivanta/facade/lan_share/comput/lan_compute.pb.h"
#include "brivanta/facade/lan_share/lan_global_config.pb.h"
#include "brivanta/facade/lan_share/p2p_file_download.pb.h"
#include "brivanta/facade/lan_share/p2p_file_governance.pb.h"
#include "brivanta/facade/lan_share/lan_nodes.pb.h"
#include "brivanta/facade/lan_share/lan_share_config.pb.h"
#include "brivanta/facade/lan_share/lan_transfer.pb.h"
#include "brivanta/facade/lan_share/network_status.pb.h"
#include "brivanta/facade/lan_share/p2p_monitor.pb.h"
#include "brivanta/facade/lan_share/p2p_space_policy.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace lc = brivanta::facade::lan_share::comput;
using google::protobuf::util::MessageDifferencer;

// Takes ints so that values such as 0xff need no cast where they are written. Zero bytes are kept,
// since each value is appended on its own and nothing ends at a zero.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

std::string hex(const std::string& data)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Read as unsigned, because a plain `char` of 0x80 or above may be negative and would index
    // outside `digits`. For example 0x2e gives digits 2 and 14, "2e".
    for (unsigned char c : data) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

TEST(LanProtocolTest, RequestsAsThisSystemSendsThem)
{
    ls::ListPeersRequest list;
    list.set_include_offline(true);
    ls::WatchPeersRequest watch;
    watch.set_include_offline(true);
    // A tag is the field number times 8 plus the wire type: 0 for a varint, 2 for data with a
    // length, 5 for 32 bits. So 08 is field 1 as a varint, and 01 is true.
    EXPECT_EQ(hex(list.SerializeAsString()), "0801");
    EXPECT_EQ(hex(watch.SerializeAsString()), "0801");
    EXPECT_EQ(ls::ListPeerAccessControlsRequest().ByteSizeLong(), 0u);
    EXPECT_EQ(ls::GetLANConfigRequest().ByteSizeLong(), 0u);
    EXPECT_EQ(ls::GetNetworkStatusRequest().ByteSizeLong(), 0u);
    EXPECT_EQ(ls::ListShareConfigsRequest().ByteSizeLong(), 0u);
    EXPECT_EQ(lc::WatchComputeStatusRequest().ByteSizeLong(), 0u);

    // A single file's share: is_file at 9 and suffix at 10 in the request, 4 and 5 in the record.
    ls::CreateShareConfigRequest create;
    create.set_is_file(true);
    create.set_suffix(".md");
    // 48 is 9 * 8 + 0, and 52 is 10 * 8 + 2, followed by length 3 and the bytes of ".md". In the
    // record below the same values stand behind 20 (4 * 8) and 2a (5 * 8 + 2).
    EXPECT_EQ(hex(create.SerializeAsString()), "4801" "5203" "2e6d64");
    ls::ShareConfig config;
    config.set_is_file(true);
    config.set_suffix(".md");
    EXPECT_EQ(hex(config.SerializeAsString()), "2001" "2a03" "2e6d64");
}

TEST(LanProtocolTest, ConfigUpdateCarriesOnlyTheFieldsSet)
{
    ls::UpdateLANConfigRequest off;
    // These fields track presence. A false that was set goes out as 0800, while a field never set
    // takes no bytes, so switching off can be told from leaving the setting alone.
    off.set_enabled(false);
    EXPECT_EQ(hex(off.SerializeAsString()), "0800");
    EXPECT_EQ(ls::UpdateLANConfigRequest().ByteSizeLong(), 0u);

    ls::UpdateLANConfigRequest renamed;
    // Likewise for text: 12 00 is field 2 with length 0, a name set to empty and not a name left
    // unchanged.
    renamed.set_display_name("");
    EXPECT_EQ(hex(renamed.SerializeAsString()), "1200");
    EXPECT_FALSE(MessageDifferencer::Equals(renamed, ls::UpdateLANConfigRequest()));

    // allow_api_key_sharing is 7 in the update and 11 in the config (7 there is has_password).
    ls::UpdateLANConfigRequest keys;
    keys.set_allow_api_key_sharing(true);
    EXPECT_EQ(hex(keys.SerializeAsString()), "3801");
    ls::LANGlobalConfig read;
    // 58 is 11 * 8, so the flag is read at 11. Were the config read by the update's number 7, the
    // value would land in `has_password`, which the last check rules out.
    ASSERT_TRUE(read.ParseFromString(bytes({0x58, 0x01})));
    EXPECT_TRUE(read.allow_api_key_sharing());
    EXPECT_FALSE(read.has_password());
}

TEST(LanProtocolTest, EndpointAndPolicyRepliesPutSuccessFirst)
{
    ls::UpsertP2PEndpointResponse reply;
    reply.set_success(true);
    reply.mutable_error()->set_message("x");
    // Only the first three bytes count here: 08 01 is success at field 1, and 12 opens the error
    // at field 2. What the error holds is left out of the comparison.
    EXPECT_EQ(hex(reply.SerializeAsString()).substr(0, 6), "080112");

    ls::GetSpacePolicyResponse policy;
    // 08 01 is success, and 1a 02 opens the policy at field 3 with two bytes, an empty field 1
    // inside it. Nothing stands at field 2, so there is no error.
    ASSERT_TRUE(policy.ParseFromString(bytes({0x08, 0x01, 0x1a, 0x02, 0x0a, 0x00})));
    EXPECT_TRUE(policy.success());
    EXPECT_FALSE(policy.has_error());
    EXPECT_TRUE(policy.has_policy());
    // The other LAN-share replies keep the error at 1 and success at 2.
    ls::QueryPeersResponse query;
    query.set_success(true);
    EXPECT_EQ(hex(query.SerializeAsString()), "1001");
}

TEST(LanProtocolTest, P2PFileDownloadNumbersFollowTheFacade)
{
    ls::DownloadFileRequest request;
    request.set_space_id("s");
    request.set_transfer_id("t");
    request.mutable_chat_reference()->set_thread_id("c");
    // Fields go out in the order of their numbers: `space_id` at 1, `transfer_id` at 8 (42 is 8 *
    // 8 + 2) and `chat_reference` at 11 (5a). The reference takes three bytes, its `thread_id` at
    // 1.
    EXPECT_EQ(hex(request.SerializeAsString()), "0a0173" "420174" "5a03" "0a0163");

    ls::DecideDownloadApprovalResponse reply;
    reply.mutable_record()->set_approval_id("a");
    reply.mutable_record()->set_decided_at_unix_ms(1);
    // The record is field 2 and five bytes long: `approval_id` at 2 takes three, and
    // `decided_at_unix_ms` at 12 (60 is 12 * 8) takes two.
    EXPECT_EQ(hex(reply.SerializeAsString()), "1205" "120161" "6001");
}

TEST(LanProtocolTest, PreflightReasonsArePackedAndKeepUnknownValues)
{
    ls::TransferCompliancePreflight packed;
    ASSERT_TRUE(packed.ParseFromString(bytes({0x4a, 0x02, 0x02, 0x63})));  // SAME_COUNTRY and 99
    ls::TransferCompliancePreflight unpacked;
    // The same two values without packing: each has its own tag 48 (field 9, varint), where the
    // packed form has one tag 4a and a length. A reader has to take both, and writing gives the
    // packed form again.
    ASSERT_TRUE(unpacked.ParseFromString(bytes({0x48, 0x02, 0x48, 0x63})));
    for (const auto* preflight : {&packed, &unpacked}) {
        ASSERT_EQ(preflight->reasons_size(), 2);
        EXPECT_EQ(preflight->reasons(0), ls::CROSS_BORDER_REASON_SAME_COUNTRY);
    }
    EXPECT_EQ(hex(unpacked.SerializeAsString()), "4a020263");
    EXPECT_EQ(ls::TransferJurisdictionRule().decision(), ls::CROSS_BORDER_DECISION_UNSPECIFIED);
}

TEST(LanProtocolTest, PackedEnumerationsReadInBothEncodingsAndWritePacked)
{
    ls::PeerInfo packed;
    // From field 16 on a tag needs two bytes, seven bits in each with the low ones first. 82 02 is
    // 2 + 2 * 128 = 258, which is 32 * 8 + 2: field 32, packed. 80 02 is 256, the same field as
    // single varints.
    ASSERT_TRUE(packed.ParseFromString(bytes({0x82, 0x02, 0x02, 0x01, 0x03})));
    ls::PeerInfo unpacked;
    ASSERT_TRUE(unpacked.ParseFromString(bytes({0x80, 0x02, 0x01, 0x80, 0x02, 0x03})));
    for (const ls::PeerInfo* peer : {&packed, &unpacked}) {
        ASSERT_EQ(peer->capabilities_size(), 2);
        EXPECT_EQ(peer->capabilities(0), ls::PEER_CAPABILITY_EMBEDDING);
        EXPECT_EQ(peer->capabilities(1), ls::PEER_CAPABILITY_KB_SEARCH);
    }
    EXPECT_EQ(hex(unpacked.SerializeAsString()), "82020201" "03");
}

TEST(LanProtocolTest, UnknownEnumerationValuesSurviveARoundTrip)
{
    // An event type of 9, a capability of 42 among known ones and an access mode of 7.
    const std::string wire = bytes({0x08, 0x09, 0x12, 0x0b, 0x0a, 0x01, 0x70, 0x82, 0x02, 0x02, 0x2a, 0x01, 0xe0,
        0x03, 0x07});
    ls::PeerEvent event;
    ASSERT_TRUE(event.ParseFromString(wire));
    // Parsed a second time from what the first message wrote, so a number dropped on reading or on
    // writing would show.
    ls::PeerEvent again;
    ASSERT_TRUE(again.ParseFromString(event.SerializeAsString()));
    EXPECT_EQ(static_cast<int>(again.type()), 9);
    ASSERT_EQ(again.peers_size(), 1);
    EXPECT_EQ(again.peers(0).peer_id(), "p");
    EXPECT_EQ(again.peers(0).capabilities_size(), 2);
    EXPECT_EQ(again.peers(0).capabilities(0), 42);
    EXPECT_EQ(static_cast<int>(again.peers(0).access_mode()), 7);
    EXPECT_TRUE(MessageDifferencer::Equals(event, again));
}

TEST(LanProtocolTest, WideAndNarrowNumbersKeepTheirWidth)
{
    ls::DHTSpaceOperationalStatus space;
    space.set_policy_revision(std::numeric_limits<std::uint64_t>::max());
    ls::DHTPublicationProgress progress;
    // Above the largest signed 64-bit number, and with low bits that a double could not hold. A
    // field of another width or kind would not give back the same value.
    progress.set_next_offset((std::uint64_t(1) << 63) + 5);
    ls::DHTSpaceOperationalStatus spaceBack;
    ls::DHTPublicationProgress progressBack;
    ASSERT_TRUE(spaceBack.ParseFromString(space.SerializeAsString()));
    ASSERT_TRUE(progressBack.ParseFromString(progress.SerializeAsString()));
    EXPECT_EQ(spaceBack.policy_revision(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(progressBack.next_offset(), (std::uint64_t(1) << 63) + 5);

    // progress_percent is a 32-bit float (wire type 5).
    ls::JobInfo job;
    job.set_progress_percent(50.0f);
    // b5 01 is 53 + 128 = 181, which is 22 * 8 + 5: field 22 as 32 bits. 50.0f is 0x42480000 and
    // is written low byte first, hence 00 00 48 42. A double would take eight bytes.
    EXPECT_EQ(hex(job.SerializeAsString()), "b501" "00004842");
    ls::LANDeliveryReceiptPayload payload;
    // Four bytes give seven set bits each and 0f gives four more: 32 set bits, the largest value
    // an unsigned 32-bit field can hold.
    ASSERT_TRUE(payload.ParseFromString(bytes({0x08, 0xff, 0xff, 0xff, 0xff, 0x0f})));
    EXPECT_EQ(payload.schema_version(), 4294967295u);
}

TEST(LanProtocolTest, SkippedTagsAreKeptAsUnknownFields)
{
    lc::ComputeNodeInfo node;
    ASSERT_TRUE(node.ParseFromString(bytes({0x0a, 0x01, 0x6e, 0x30, 0x05})));  // node_id "n", tag 6 = 5
    EXPECT_EQ(node.node_id(), "n");
    // 30 is field 6, which this message does not define. It is kept and written after the known
    // fields, so a node that passes the message on loses nothing.
    EXPECT_EQ(hex(node.SerializeAsString()), "0a016e" "3005");
}

TEST(LanProtocolTest, RouteIdentifiersCarryArbitraryDigests)
{
    namespace p2p = brivanta::client::node_agent::p2p;
    EXPECT_EQ(p2p::KnowledgeBaseRouteId().ByteSizeLong(), 0u);
    p2p::FileContentRouteId empty;
    // No bytes at all is a valid message with each field at its default, so parsing must succeed
    // and not count as a failure.
    ASSERT_TRUE(empty.ParseFromString(""));
    EXPECT_TRUE(MessageDifferencer::Equals(empty, p2p::FileContentRouteId()));
    p2p::FileContentRouteId id;
    id.set_algorithm_version(1);
    id.set_key_epoch(3);
    // The length is given because the digest begins with a zero byte; built from the literal
    // alone, the string would be empty. The value also holds 0xff, which is not valid UTF-8, so
    // the field has to carry raw bytes.
    id.set_digest(std::string("\0\x01\xff\0", 4));
    p2p::FileContentRouteId back;
    ASSERT_TRUE(back.ParseFromString(id.SerializeAsString()));
    EXPECT_EQ(back.digest(), std::string("\0\x01\xff\0", 4));
    EXPECT_EQ(p2p::KnowledgeBaseRouteId::descriptor()->full_name(), "brivanta.client.node_agent.p2p.KnowledgeBaseRouteId");
}

TEST(LanProtocolTest, AuditListingWithoutFiltersSendsNoFilterLists)
{
    ls::ListP2PFileTransferAuditsRequest all;
    all.set_space_id("s");
    all.set_page_size(50);
    // Only the space at 1 and the page size at 7 (38, then 0x32 for 50) are sent. Empty lists and
    // a false flag take no bytes.
    EXPECT_EQ(hex(all.SerializeAsString()), "0a0173" "3832");

    ls::ListP2PFileTransferAuditsRequest filtered = all;
    filtered.add_roles(ls::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER);
    filtered.add_results(ls::P2P_FILE_TRANSFER_RESULT_BLOCKED);
    filtered.set_include_tombstoned(true);
    filtered.set_page_token("t");
    // Even a single enumeration value is packed: 12 01 02 is field 2, length 1, value 2, and 1a 01
    // 06 does the same for the results. The flag follows at 6, and the page token at 8 comes after
    // the page size.
    EXPECT_EQ(hex(filtered.SerializeAsString()), "0a0173" "120102" "1a0106" "3001" "3832" "420174");
}

TEST(LanProtocolTest, AuditFiltersReadInBothEncodingsAndKeepUnknownValues)
{
    // Results COMPLETED and 77, reconciliation state RETAINED: packed, then one varint per value.
    ls::ListP2PFileTransferAuditsRequest packed;
    // 1a 02 02 4d is field 3 with the values 2 and 77, and 22 01 06 is field 4 with the value 6.
    // In the other form 18 and 20 are the same fields as varints, one tag for each value.
    ASSERT_TRUE(packed.ParseFromString(bytes({0x1a, 0x02, 0x02, 0x4d, 0x22, 0x01, 0x06})));
    ls::ListP2PFileTransferAuditsRequest unpacked;
    ASSERT_TRUE(unpacked.ParseFromString(bytes({0x18, 0x02, 0x18, 0x4d, 0x20, 0x06})));
    for (const auto* request : {&packed, &unpacked}) {
        ASSERT_EQ(request->results_size(), 2);
        EXPECT_EQ(request->results(0), ls::P2P_FILE_TRANSFER_RESULT_COMPLETED);
        EXPECT_EQ(request->results(1), 77);
        ASSERT_EQ(request->reconciliation_states_size(), 1);
        EXPECT_EQ(request->reconciliation_states(0), ls::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETAINED);
    }
    EXPECT_EQ(hex(unpacked.SerializeAsString()), "1a02024d" "220106");
}

TEST(LanProtocolTest, AuditCallsPutTheirFieldsWhereTheNodeAgentReadsThem)
{
    ls::UpdateP2PFileTransferAuditMetadataRequest update;
    update.set_audit_id("a");
    update.add_tags("x");
    update.add_tags("y");
    update.set_archived(true);
    update.set_expected_updated_at_unix_ms(2);
    // Strings are never packed, so each tag has its own 22 (field 4) and length. `archived`
    // follows at 5 and the expected time at 6; the audit id stands at 2, not 1.
    EXPECT_EQ(hex(update.SerializeAsString()), "120161" "220178" "220179" "2801" "3002");

    ls::RequestP2PFileTransferAuditDeletionRequest deletion;
    deletion.set_audit_id("a");
    deletion.set_reason(ls::P2P_FILE_TRANSFER_AUDIT_DELETION_REASON_USER_REQUESTED);
    EXPECT_EQ(hex(deletion.SerializeAsString()), "120161" "1801");

    ls::ExportP2PFileTransferAuditsRequest exportRequest;
    exportRequest.add_audit_ids("a");
    exportRequest.set_destination_path("p");
    EXPECT_EQ(hex(exportRequest.SerializeAsString()), "120161" "1a0170");

    ls::ExportP2PFileTransferAuditsResponse receipt;
    receipt.set_exported_path("p");
    receipt.set_exported_count(1);
    // The digest travels as raw bytes and not as hex text, so this single byte comes out as 22 01
    // 01.
    receipt.set_export_sha256(std::string(1, '\x01'));
    EXPECT_EQ(hex(receipt.SerializeAsString()), "120170" "1801" "220101");

    // The directive goes back whole, as received: its signature and certificate chain included.
    ls::SubmitP2PFileContentCounterNoticeRequest notice;
    notice.set_operation_id("o");
    notice.mutable_current_directive()->mutable_payload()->set_revision(3);
    notice.mutable_current_directive()->add_signing_certificate_chain_der("c");
    notice.mutable_current_directive()->set_signature("g");
    notice.set_statement("s");
    // 12 0a opens the directive with ten bytes: four for the payload with its revision, three for
    // the certificate and three for the signature. The statement follows outside it at field 3.
    // That 1a also marks the certificate inside shows that numbers count only within their own
    // message.
    EXPECT_EQ(hex(notice.SerializeAsString()), "0a016f" "120a" "0a021803" "1a0163" "220167" "1a0173");

    ls::GetP2PFileContentGovernanceRequest governance;
    governance.mutable_subject()->set_space_id("s");
    governance.mutable_subject()->set_canonical_file_sha256("h");
    EXPECT_EQ(hex(governance.SerializeAsString()), "0a06" "0a0173" "1a0168");
}

TEST(LanProtocolTest, AuditRecordsKeepTheirPartsApart)
{
    ls::P2PFileTransferAuditRecord record;
    record.mutable_facts()->set_audit_id("a");
    record.mutable_facts()->set_transfer_result(ls::P2P_FILE_TRANSFER_RESULT_FAILED);
    record.mutable_facts()->set_failure_reason(ls::P2P_FILE_TRANSFER_AUDIT_FAILURE_REASON_TAKEDOWN);
    record.mutable_facts()->mutable_compliance_summary()->set_schema_version(1);
    record.mutable_metadata()->set_updated_at_unix_ms(5);
    record.mutable_tombstone()->set_retention_notice_id("n");
    record.set_reconciliation_state(ls::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETRY_WAIT);
    record.mutable_content_governance_directive()->set_signature("g");
    // The facts take 0e = 14 bytes: 3 for the id, 3 for the result at 24 (c0 01), 3 for the reason
    // at 26 (d0 01) and 5 for the summary at 30 (f2 01). 2005 appears twice: first inside the
    // metadata as the update time 5, then at the top level as the reconciliation state, also field
    // 4 with value 5.
    EXPECT_EQ(hex(record.SerializeAsString()),
        "0a0e" "120161" "c00103" "d00107" "f2010208" "01"
        "1202" "2005" "1a03" "1a016e" "2005" "3203" "220167");

    // The failure comes first in every reply, the stored record after it.
    ls::RequestP2PFileTransferAuditDeletionResponse reply;
    reply.mutable_error()->set_message("m");
    reply.mutable_audit()->set_reconciliation_state(ls::P2P_FILE_TRANSFER_RECONCILIATION_STATE_PENDING);
    EXPECT_EQ(hex(reply.SerializeAsString()), "0a03" "12016d" "1202" "2001");
}

TEST(LanProtocolTest, ApprovalRequestCarriesPermissionAndProviderDeclaration)
{
    // Tags 16 to 18 ahead of destination_path at 19: the permission profile, its decision and
    // the provider's sharing declaration.
    ls::P2PFileDownloadApprovalRequest request;
    // The profile, 82 01 00, has length 0 and still counts as present. 88 01 03 is field 17 with
    // decision 3, 92 01 opens the declaration at 18 with its field 5 set to true, and 9a 01 01 64
    // is the path "d" at 19.
    ASSERT_TRUE(request.ParseFromString(
        bytes({0x82, 0x01, 0x00, 0x88, 0x01, 0x03, 0x92, 0x01, 0x02, 0x28, 0x01, 0x9a, 0x01, 0x01, 0x64})));
    EXPECT_TRUE(request.has_permission_profile());
    EXPECT_EQ(request.permission_decision(), brivanta::facade::llm::AGENT_PERMISSION_DECISION_ALLOW);
    EXPECT_TRUE(request.provider_rights_declaration().sharing_rights_confirmed());
    EXPECT_EQ(request.destination_path(), "d");
    // The comparison of bytes below would hold even if these tags were not defined, as unknown
    // fields survive a round trip. A count of zero shows that each one is a field of the message.
    EXPECT_EQ(request.GetReflection()->GetUnknownFields(request).field_count(), 0);
    EXPECT_EQ(hex(request.SerializeAsString()), "820100" "880103" "9201022801" "9a010164");
}

} // namespace
} // namespace tolvane
