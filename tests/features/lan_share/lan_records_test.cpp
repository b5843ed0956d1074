// The console's records and address rules as tables: peer names and search, host extraction and
// the choice of this machine's address, remote entries and jobs, compute and P2P records.

#include "features/lan_share/data/p2p_monitor_grpc_service.h"
#include "features/lan_share/domain/compute_status.h"
#include "features/lan_share/domain/lan_address.h"
#include "features/lan_share/domain/lan_display_utils.h"
#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/domain/p2p_status.h"
#include "features/lan_share/domain/remote_entry.h"
#include "features/lan_share/domain/transfer_job_info.h"

#include "testing/fake_lan/sample_lan.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;
namespace lc = brivanta::facade::lan_share::comput;

// Feeds hand-built records and sample protobuf messages to the LAN-share value types and free
// functions, then compares the derived names, hosts, labels and flags with literal expectations.
// No server, channel or event loop is involved, so a failure here points to conversion or
// formatting and not to transport. The enum checks send numbers that the records don't know and
// pin the fallback, because a node may send values this client has no name for. peerNamed fills
// just the four fields that decide how a peer is labelled; the other fields keep their defaults.
LanPeerInfo peerNamed(const QString& id, const QString& display, const QString& nickname, const QString& address)
{
    LanPeerInfo peer;
    peer.peerId = id;
    peer.displayName = display;
    peer.nickname = nickname;
    peer.address = address;
    return peer;
}

// The name falls back in order: nickname, then display name, then the first eight characters of
// the id. The nine-letter id abcdefghi therefore shows as abcdefgh, while an eight-letter id is
// shown whole.
TEST(LanRecordsTest, EffectiveNameAndAddressLabel)
{
    // The first four columns are inputs and the last two are expected results. The address in
    // parentheses has its port and brackets removed, and an empty address leaves the parentheses
    // out altogether.
    struct Case {
        QString id, display, nickname, address, name, withAddress;
    } cases[] = {
        {"abcdefghij", "Studio", "Mine", "192.168.1.20:50051", "Mine", "Mine (192.168.1.20)"},
        {"abcdefghij", "Studio", "", "", "Studio", "Studio"},
        {"abcdefgh", "", "", "[fe80::1]:7000", "abcdefgh", "abcdefgh (fe80::1)"},
        {"abcdefghi", "", "", "box.lan", "abcdefgh", "abcdefgh (box.lan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const LanPeerInfo peer = peerNamed(c.id, c.display, c.nickname, c.address);
        EXPECT_EQ(peer.effectiveName(), c.name);
        EXPECT_EQ(peer.displayNameWithAddress(), c.withAddress);
    }
}

TEST(LanRecordsTest, HostFromAPeerAddress)
{
    // A port is cut off when the host is bracketed or when there is a single colon with something
    // before it. With several colons and no brackets, as in fe80::1:7000, the port can't be told
    // from the address, so the text stays whole. A cut that would leave no host, as for :50051 or
    // [], returns the input instead. Surrounding blanks go first, so a blank string gives an empty
    // host.
    const std::pair<QString, QString> cases[] = {
        {"192.168.1.20:50051", "192.168.1.20"},
        {"[fe80::1]:7000", "fe80::1"},
        {"fe80::1", "fe80::1"},
        {"fe80::1:7000", "fe80::1:7000"},
        {":50051", ":50051"},
        {"box.lan", "box.lan"},
        {"[]", "[]"},
        {"   ", ""},
        {"  10.0.0.2:1  ", "10.0.0.2"},
    };
    for (const auto& [address, host] : cases)
        EXPECT_EQ(hostFromAddress(address), host) << address.toStdString();
}

TEST(LanRecordsTest, HostFromAnyOfThisMachinesAddresses)
{
    const std::pair<QString, QString> cases[] = {
        {"/ip4/192.168.1.7/tcp/443", "192.168.1.7"},
        {"/dns4/box.lan/tcp/1", "box.lan"},
        {"[fe80::1]:443", "fe80::1"},
        {"192.168.1.7:443", "192.168.1.7"},
        {"fe80::1", "fe80::1"},
        {"https://host.lan:8443/path", "host.lan"},
        {"/tcp/443", ""},
    };
    for (const auto& [address, host] : cases)
        EXPECT_EQ(hostFromLanAddress(address), host) << address.toStdString();
}

TEST(LanRecordsTest, HostRanksAndUsableHosts)
{
    using namespace lan_address_detail;
    EXPECT_EQ(hostRank(QStringLiteral("10.999.1.1")), 0);
    EXPECT_EQ(hostRank(QStringLiteral("172.31.0.1")), 0);
    EXPECT_EQ(hostRank(QStringLiteral("172.32.0.1")), 2);
    EXPECT_EQ(hostRank(QStringLiteral("192.168.0.1")), 0);
    // The prefix test ignores case, so an upper-case FE80 ranks like a lower-case one.
    EXPECT_EQ(hostRank(QStringLiteral("FE80::1")), 1);
    EXPECT_EQ(hostRank(QStringLiteral("fd12::3")), 1);
    EXPECT_EQ(hostRank(QStringLiteral("box.lan")), 2);
    // Three parts are not an IPv4 address, even when they begin with 10.
    EXPECT_FALSE(isPrivateIpv4(QStringLiteral("10.0.1")));
    // Empty, loopback and unspecified hosts are of no use to another machine, so they must not
    // reach the ranking. The last entry shows that blanks and case are removed before the
    // comparison.
    for (const char* host : {"", "localhost", "0.0.0.0", "::", "::1", "127.0.0.5", " LOCALHOST "})
        EXPECT_FALSE(isUsableHost(QString::fromLatin1(host))) << host;
}

TEST(LanRecordsTest, ThisMachinesLabelPrefersItsMostLanLikeAddress)
{
    NetworkStatusInfo status;
    status.listenAddresses = {"127.0.0.1", "/ip4/10.0.0.5/tcp/443"};
    status.observedAddresses = {"fd12::3"};
    EXPECT_EQ(bestLocalLanHost(status), "10.0.0.5");
    EXPECT_EQ(formatLocalLanNodeLabel(QStringLiteral(" Studio "), status), "Studio (10.0.0.5)");

    // The candidates come from the listen, observed and UPnP addresses together. Here the public
    // listen address has rank 2 and the UPnP one has rank 1, so rank decides and the source list
    // does not. A blank name is replaced by the Chinese words for this machine.
    NetworkStatusInfo linkLocal;
    linkLocal.listenAddresses = {"203.0.113.9:1"};
    linkLocal.upnpExternalAddress = "fe80::1";
    EXPECT_EQ(bestLocalLanHost(linkLocal), "fe80::1");
    EXPECT_EQ(formatLocalLanNodeLabel(QStringLiteral("   "), linkLocal), "本机 (fe80::1)");

    // When no usable host remains, the label is the name alone with no empty parentheses. The next
    // check shows that a missing status is treated the same way.
    NetworkStatusInfo loopbackOnly;
    loopbackOnly.listenAddresses = {"127.0.0.1:50051"};
    EXPECT_EQ(formatLocalLanNodeLabel(QString(), loopbackOnly), "本机");
    EXPECT_EQ(formatLocalLanNodeLabel(QStringLiteral("Studio"), std::nullopt), "Studio");
}

TEST(LanRecordsTest, PeerSearchAndCapabilities)
{
    const LanPeerInfo peer = LanPeerInfo::fromPb(test::sampleLanPeers().at(0));
    // A blank search text matches, so clearing the search box doesn't hide this peer. Other texts
    // are trimmed and compared without regard to case.
    EXPECT_TRUE(peer.matchesSearch(QStringLiteral("   ")));
    EXPECT_TRUE(peer.matchesSearch(QStringLiteral("192.168")));
    EXPECT_TRUE(peer.matchesSearch(QStringLiteral(" STUDIO ")));
    EXPECT_FALSE(peer.matchesSearch(QStringLiteral("laptop")));
    // Service capabilities and sharing capabilities are separate lists. This peer has kbSearch in
    // the sharing list below, yet hasServiceCapability answers false for it because the service
    // list lacks it.
    EXPECT_TRUE(peer.hasServiceCapability(LanServiceCapabilityType::fileSharing));
    EXPECT_FALSE(peer.hasServiceCapability(LanServiceCapabilityType::kbSearch));
    EXPECT_EQ(peer.capabilities, (QList<PeerSharingCapability>{PeerSharingCapability::kbSearch,
                                     PeerSharingCapability::embedding}));
    ASSERT_TRUE(peer.lastSeenAt.has_value());
    EXPECT_EQ(peer.lastSeenAt->timeSpec(), Qt::UTC);
    EXPECT_EQ(peer.knowledgeBases.at(0).name, "设计资料");

    // A sparse message with unknown numbers shows the fallbacks. Neither the compute value nor 42
    // leaves an entry in the sharing list, so that list ends up empty.
    ls::PeerInfo message;
    message.add_capabilities(ls::PEER_CAPABILITY_COMPUTE);
    message.add_capabilities(static_cast<ls::PeerCapability>(42));
    // The status of this entry is never set, yet hasServiceCapability still reports compute
    // further down. An unspecified status thus counts as present.
    auto* unspecified = message.add_service_capabilities();
    unspecified->set_type(ls::LAN_CAPABILITY_TYPE_COMPUTE);
    auto* other = message.add_service_capabilities();
    other->set_type(static_cast<ls::LANCapabilityType>(77));
    other->set_status(ls::LAN_CAPABILITY_STATUS_DISABLED);
    const LanPeerInfo bare = LanPeerInfo::fromPb(message);
    EXPECT_FALSE(bare.lastSeenAt.has_value());
    EXPECT_TRUE(bare.capabilities.isEmpty());
    EXPECT_TRUE(bare.hasServiceCapability(LanServiceCapabilityType::compute));
    // The unknown type 77 is kept as channel and not dropped, so positions in the list still match
    // the message. Its disabled status is read independently of the type.
    EXPECT_EQ(bare.serviceCapabilities.at(1).type, LanServiceCapabilityType::channel);
    EXPECT_EQ(bare.serviceCapabilities.at(1).status, LanServiceCapabilityStatus::disabled);

    ls::PeerEvent unknown;
    unknown.set_type(static_cast<ls::PeerEventType>(9));
    // An event type outside the known set is read as a snapshot.
    EXPECT_EQ(LanPeerEvent::fromPb(unknown).type, LanPeerEventType::snapshot);
}

TEST(LanRecordsTest, NetworkStatusEnumerations)
{
    ls::NetworkStatusResponse message = test::sampleNetworkStatus();
    // The sample is valid as built; just this field is overwritten with an unknown number, which
    // must become unknown without disturbing its neighbours.
    message.set_relay_status(static_cast<ls::RelayStatus>(9));
    const NetworkStatusInfo info = NetworkStatusInfo::fromPb(message);
    EXPECT_EQ(info.natType, NATTypeInfo::portRestricted);
    EXPECT_EQ(info.relayStatus, RelayStatusInfo::unknown);
    EXPECT_EQ(info.reachability, ReachabilityInfo::privateOnly);
    // The text form is the enum's type name, a dot and the value name. Renaming an enumerator
    // changes this string as well.
    EXPECT_EQ(toString(info.natType), "NATTypeInfo.portRestricted");
    EXPECT_EQ(toString(ReachabilityInfo::publicReachable), "ReachabilityInfo.publicReachable");
    EXPECT_EQ(info.listenAddresses.size(), 2);
}

TEST(LanRecordsTest, RemoteEntrySizesTypesAndShares)
{
    // Units step by 1024: bytes have no decimals, KB and MB have one, GB has two. The unit is
    // chosen before rounding, so 1048575 bytes is still in KB and prints as 1024.0 KB, while one
    // byte more prints as 1.0 MB.
    const std::pair<qint64, QString> sizes[] = {{0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.00 GB"},
        {3'865'470'566LL, "3.60 GB"}};
    for (const auto& [size, text] : sizes) {
        RemoteEntry entry;
        entry.sizeBytes = size;
        EXPECT_EQ(entry.formattedSize(), text) << size;
    }

    auto folder = test::sampleEntry("Documents", "", true, 4096, "share-docs");
    const RemoteEntry share = RemoteEntry::fromPb(folder);
    EXPECT_TRUE(share.isDirectory);
    // A directory shows no size, although the message carries 4096.
    EXPECT_EQ(share.formattedSize(), "");
    EXPECT_EQ(share.shareId(), "share-docs");
    EXPECT_FALSE(share.modifiedAt.has_value());

    // Everything tried here other than the directory type becomes a file, including the
    // unspecified type and the unknown number 7.
    for (auto type : {ls::SHARE_ENTRY_TYPE_UNSPECIFIED, ls::SHARE_ENTRY_TYPE_FILE, static_cast<ls::ShareEntryType>(7)}) {
        ls::ShareEntryMetadata message = test::sampleEntry("a.txt", "a.txt", false, 10);
        message.set_type(type);
        (*message.mutable_metadata())["share_id"] = "";
        const RemoteEntry file = RemoteEntry::fromPb(message);
        EXPECT_FALSE(file.isDirectory);
        EXPECT_EQ(file.shareId(), "");
        ASSERT_TRUE(file.modifiedAt.has_value());
        EXPECT_EQ(file.modifiedAt->timeSpec(), Qt::UTC);
    }

    // Equality leaves out the second field, the peer's display text, so a changed label still
    // means the same place. The fourth field does count, as the next line shows.
    EXPECT_EQ((BrowseParams{"p", "Studio", "s", "a"}), (BrowseParams{"p", "Studio (1.2.3.4)", "s", "a"}));
    EXPECT_NE((BrowseParams{"p", "", "s", "a"}), (BrowseParams{"p", "", "s", "b"}));
}

TEST(LanRecordsTest, TransferJobStatusesAndTexts)
{
    EXPECT_EQ(transferJobStatusOf(ls::JOB_STATUS_PENDING), TransferJobStatus::pending);
    EXPECT_EQ(transferJobStatusOf(ls::JOB_STATUS_PAUSED), TransferJobStatus::paused);
    // The conversion takes a plain number. Zero and 10 have no status of their own and both come
    // back as unspecified.
    EXPECT_EQ(transferJobStatusOf(0), TransferJobStatus::unspecified);
    EXPECT_EQ(transferJobStatusOf(10), TransferJobStatus::unspecified);
    EXPECT_EQ(displayName(TransferJobStatus::completed), "Completed");
    EXPECT_EQ(displayName(TransferJobStatus::listing), "扫描文件");
    EXPECT_EQ(toString(TransferJobStatus::verifying), "TransferJobStatus.verifying");
}

TEST(LanRecordsTest, ComputeNodesAndSchedule)
{
    lc::ComputeNodeInfo message;
    message.set_node_id("node-1234567890");
    message.set_address("[fe80::1]:7000");
    message.mutable_hardware()->mutable_gpu()->set_gpu_name("GeForce RTX 4070");
    // The zero is set explicitly, but a free amount without the other memory figures is not enough
    // for hasMemory.
    message.mutable_hardware()->set_memory_free_mb(0);
    auto* running = message.add_plugins();
    running->mutable_running_state()->set_status(lc::MODEL_STATUS_RUNNING);
    running->mutable_running_state()->set_model_id("bge-small");
    // This plugin has no running state, so its status reads as an empty string and
    // runningPluginCount skips it: two plugins, one running.
    message.add_plugins()->set_plugin_id("idle");
    const ComputeNodeInfo node = ComputeNodeInfo::fromPb(message);
    // No display name was sent, so the whole node id stands in, unlike a peer's name, which is cut
    // to eight characters. The cut form is available through shortId.
    EXPECT_EQ(node.displayName, "node-1234567890");
    EXPECT_EQ(node.hostLabel(), "fe80::1");
    EXPECT_EQ(node.displayNameWithAddress(), "node-1234567890 (fe80::1)");
    EXPECT_EQ(node.shortId(), "node-123");
    // The search reaches into the GPU name and the model id of a running plugin, again trimmed and
    // without regard to case.
    EXPECT_TRUE(node.matchesSearch(QStringLiteral("  RTX ")));
    EXPECT_TRUE(node.matchesSearch(QStringLiteral("BGE")));
    EXPECT_FALSE(node.matchesSearch(QStringLiteral("npu")));
    EXPECT_EQ(node.runningPluginCount(), 1);
    EXPECT_EQ(node.plugins.at(1).runningState.status, "");
    EXPECT_FALSE(node.hardware.hasMemory);  // only the free figure was sent
    EXPECT_FALSE(node.allowRemoteInfer);

    message.set_address("a:b:c");
    // Several colons without brackets leave the address whole, the same rule as for peer
    // addresses.
    EXPECT_EQ(ComputeNodeInfo::fromPb(message).hostLabel(), "a:b:c");
    EXPECT_EQ(ComputeGpuInfo().backend, "none");

    const ComputeStatus sample = ComputeStatus::fromPb(test::sampleComputeStatus());
    ASSERT_TRUE(sample.localNode.has_value());
    EXPECT_TRUE(sample.localNode->hardware.hasMemory);
    EXPECT_TRUE(sample.localNode->hardware.hasUsage);
    EXPECT_EQ(sample.modelPool.at(0).replicas.size(), 2);

    // Five decisions and one candidate are set up. Without reason counts, the number of candidates
    // gives 1 accepted. Once an accepted count of 2 is present it takes precedence, and 5 minus 2
    // leaves 3 rejected.
    lc::ExplainComputeScheduleResponse explain;
    for (int i = 0; i < 5; ++i)
        explain.add_decisions()->set_display_name("n");
    explain.add_candidates();
    EXPECT_EQ(ComputeScheduleExplanation::fromPb(explain).acceptedCount(), 1);
    auto* accepted = explain.add_reason_counts();
    accepted->set_reason(lc::COMPUTE_SCHEDULE_REASON_ACCEPTED);
    accepted->set_count(2);
    EXPECT_EQ(ComputeScheduleExplanation::fromPb(explain).rejectedCount(), 3);
}

TEST(LanRecordsTest, P2PStatusAndSpaceFailures)
{
    EXPECT_EQ(P2PStatus::defaultStatus().relayStatusLabel, "未知");
    ls::P2PStatusResponse message = test::sampleP2PStatus();
    // An empty label from the node is kept as sent. The Chinese word for unknown belongs to the
    // default status and is not filled in by fromPb.
    message.set_relay_status_label("");
    const P2PStatus status = P2PStatus::fromPb(message);
    EXPECT_EQ(status.relayStatusLabel, "");
    EXPECT_EQ(status.dhtSpaces.size(), 1);
    EXPECT_FALSE(status.dhtSpaces.at(0).hasFailure());

    // Two separate conditions make a space count as failed: an expired policy refresh, or a
    // nonzero number of quarantined providers. Each message sets just one of them, so neither
    // check can hide the other.
    ls::DHTSpaceOperationalStatus expired;
    expired.set_refresh_state(ls::DHT_POLICY_REFRESH_STATE_EXPIRED);
    EXPECT_TRUE(DHTSpaceOperationalStatus::fromPb(expired).hasFailure());
    ls::DHTSpaceOperationalStatus quarantined;
    quarantined.set_provider_quarantined(1);
    EXPECT_TRUE(DHTSpaceOperationalStatus::fromPb(quarantined).hasFailure());
    EXPECT_EQ(dhtPolicyRefreshStateOf(5), DHTPolicyRefreshState::unspecified);
    EXPECT_EQ(dhtPolicyRefreshStateOf(3), DHTPolicyRefreshState::grace);

    // The interval is sent in whole seconds, with the remainder dropped and not rounded: 5700 ms
    // becomes 5 s and 0 ns.
    const auto request = P2PMonitorGrpcService::watchRequest(std::chrono::milliseconds(5700));
    EXPECT_EQ(request.interval().seconds(), 5);
    EXPECT_EQ(request.interval().nanos(), 0);
}

} // namespace
} // namespace tolvane
