/*
 * Builds fixed sample records for a small LAN and wires them into the fake services of
 * SampleLanAgent. The record builders are plain functions that return fresh copies, so tests can
 * alter one without touching the others. The constructor uses them in two ways: fixed replies and
 * opening stream messages become fallbacks, while calls that depend on the request get a lambda.
 * It then hands itself to the settings, compute and policy scripts, and addTo registers the
 * services with a server. The same peer ids recur in the peer list, directory listing and compute
 * status, which lets a client join them.
 */
#include "testing/fake_lan/sample_lan.h"

namespace tolvane::test {

namespace cc = brivanta::client::common;

namespace {

// Identifies the one peer whose directories can be listed. sampleReceipt repeats this id as a
// literal because the constant is local to this file, so change both together.
constexpr const char* kSharingPeer = "peer-studio-7f3a91";
constexpr const char* kShareId = "share-docs";

// Returns a capability by value so that it can be assigned straight into a repeated field.
ls::LANCapabilityInfo capability(ls::LANCapabilityType type, ls::LANCapabilityStatus status)
{
    ls::LANCapabilityInfo info;
    info.set_type(type);
    info.set_status(status);
    return info;
}

// Builds an online node with one embedding plugin. Hardware figures are the same for each node,
// and the arguments supply identity, GPU name, model and running state.
lc::ComputeNodeInfo computeNode(const std::string& id, const std::string& name, const std::string& address,
    const std::string& gpu, const std::string& model, bool running)
{
    lc::ComputeNodeInfo node;
    node.set_node_id(id);
    node.set_display_name(name);
    node.set_address(address);
    node.set_online(true);
    auto* hardware = node.mutable_hardware();
    hardware->set_memory_total_mb(32768);
    hardware->set_memory_free_mb(12288);
    hardware->set_cpu_usage_percent(23.5);
    hardware->mutable_gpu()->set_gpu_name(gpu);
    hardware->mutable_gpu()->set_memory_total_mb(12288);
    hardware->mutable_gpu()->set_memory_free_mb(8192);
    hardware->mutable_gpu()->set_usage_percent(41);
    // An empty GPU name stands for a node without a GPU: available becomes false and the backend
    // "none". A name such as "RTX 4070" gives true and "cuda".
    hardware->mutable_gpu()->set_available(!gpu.empty());
    hardware->mutable_gpu()->set_backend(gpu.empty() ? "none" : "cuda");
    node.mutable_policy()->set_allow_remote_infer(true);
    auto* plugin = node.add_plugins();
    plugin->set_plugin_id("plugin-embed-" + id);
    plugin->set_plugin_type("embedding");
    plugin->set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    plugin->mutable_running_state()->set_model_id(model);
    plugin->mutable_running_state()->set_status(running ? lc::MODEL_STATUS_RUNNING : lc::MODEL_STATUS_STOPPED);
    return node;
}

} // namespace

// Fills the fields that the sample peers have in common. Capabilities, knowledge bases and
// nicknames are left for the caller to add.
ls::PeerInfo samplePeer(const std::string& id, const std::string& name, const std::string& address, bool online)
{
    ls::PeerInfo peer;
    peer.set_peer_id(id);
    peer.set_display_name(name);
    peer.set_address(address);
    peer.set_online(online);
    // A fixed time instead of the clock keeps records equal from run to run. sampleReceipt starts
    // from the same instant, written in milliseconds.
    peer.mutable_last_seen_at()->set_seconds(1'767'225'600);
    peer.set_brivanta_enabled(true);
    return peer;
}

// Returns three peers that differ on purpose-relevant points: one online with capabilities and a
// knowledge base, one online but degraded, one offline. Callers rely on the peer ids and the
// online flags, so adding a peer also changes the counts that queryPeers reports.
std::vector<ls::PeerInfo> sampleLanPeers()
{
    ls::PeerInfo studio = samplePeer(kSharingPeer, "Studio", "192.168.1.20:50051", true);
    studio.set_supports_directory_listing(true);
    studio.add_capabilities(ls::PEER_CAPABILITY_KB_SEARCH);
    studio.add_capabilities(ls::PEER_CAPABILITY_EMBEDDING);
    *studio.add_service_capabilities() =
        capability(ls::LAN_CAPABILITY_TYPE_FILE_SHARING, ls::LAN_CAPABILITY_STATUS_AVAILABLE);
    *studio.add_service_capabilities() = capability(ls::LAN_CAPABILITY_TYPE_COMPUTE, ls::LAN_CAPABILITY_STATUS_AVAILABLE);
    *studio.add_service_capabilities() =
        capability(ls::LAN_CAPABILITY_TYPE_ANALYSIS_ASSET_SYNC, ls::LAN_CAPABILITY_STATUS_AVAILABLE);
    auto* kb = studio.add_knowledge_bases();
    kb->set_knowledge_base_id("kb-design");
    kb->set_name("设计资料");
    kb->set_description("Shared design notes");
    kb->add_labels("design");

    // Has a bracketed IPv6 address, so code that splits host from port at the first colon would
    // get it wrong.
    ls::PeerInfo laptop = samplePeer("peer-laptop-22c04e", "Laptop", "[fe80::1c2d:3e4f]:50051", true);
    *laptop.add_service_capabilities() = capability(ls::LAN_CAPABILITY_TYPE_KB_SEARCH, ls::LAN_CAPABILITY_STATUS_DEGRADED);

    // The display name is empty and only a nickname is set, which exercises the choice of name to
    // show. Its capability reads available although the peer is offline, so the two fields have to
    // be read independently.
    ls::PeerInfo archive = samplePeer("peer-archive-0b9d17", "", "192.168.1.44:50051", false);
    *archive.add_service_capabilities() =
        capability(ls::LAN_CAPABILITY_TYPE_ANALYSIS_ASSET_SYNC, ls::LAN_CAPABILITY_STATUS_AVAILABLE);
    archive.set_nickname("旧文件服务器");
    return {studio, laptop, archive};
}

// Copies the peers into the event, so the vector may go away afterwards. An empty vector gives an
// event that has a type and no peers.
ls::PeerEvent peerEvent(ls::PeerEventType type, const std::vector<ls::PeerInfo>& peers)
{
    ls::PeerEvent event;
    event.set_type(type);
    for (const auto& peer : peers)
        *event.add_peers() = peer;
    return event;
}

// Describes one row of a directory listing. The path is relative to the share, so the root of a
// share has an empty path.
ls::ShareEntryMetadata sampleEntry(const std::string& name, const std::string& path, bool directory,
    std::int64_t sizeBytes, const std::string& shareId)
{
    ls::ShareEntryMetadata entry;
    entry.set_type(directory ? ls::SHARE_ENTRY_TYPE_DIRECTORY : ls::SHARE_ENTRY_TYPE_FILE);
    entry.set_name(name);
    entry.set_remote_path(path);
    entry.set_size_bytes(sizeBytes);
    // Directories keep modified_at unset, so a reader must check for its presence before showing a
    // time.
    if (!directory)
        entry.mutable_modified_at()->set_seconds(1'767'225'600);
    // The share_id key exists only when an id is passed. That tells a share's root entry apart
    // from the files and directories inside it.
    if (!shareId.empty())
        (*entry.mutable_metadata())["share_id"] = shareId;
    return entry;
}

// Gives a local node and one remote node, both running the same model, plus the pool that sums
// them up. The pool is written by hand, so its figures have to be kept in step with the nodes.
lc::GetComputeStatusResponse sampleComputeStatus()
{
    lc::GetComputeStatusResponse status;
    status.set_enabled(true);
    *status.mutable_local_node() =
        computeNode("node-local-5e61aa", "This machine", "192.168.1.7:50051", "", "bge-small", true);
    *status.add_remote_nodes() =
        computeNode(kSharingPeer, "Studio", "192.168.1.20:50051", "RTX 4070", "bge-small", true);
    auto* pool = status.add_model_pool();
    pool->set_model_id("bge-small");
    pool->set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    pool->set_cost_domain(lc::COMPUTE_COST_DOMAIN_FREE_LOCAL_COMPUTE);
    // Both counts equal the number of ids in the loop below; a third node there would need 3 here.
    pool->set_total_replicas(2);
    pool->set_running_replicas(2);
    // These ids must equal the node ids passed to computeNode above, or the replicas would refer
    // to nodes missing from the status.
    for (const char* node : {"node-local-5e61aa", kSharingPeer}) {
        auto* replica = pool->add_replicas();
        replica->set_node_id(node);
        replica->set_model_id("bge-small");
        replica->add_device_ids("gpu0");
    }
    return status;
}

// Shows a running node with an active relay and one DHT space whose policy flags and effective
// flags are all on. To sample a policy that is set but not in force, change the effective flags
// alone, since nothing here derives them.
ls::P2PStatusResponse sampleP2PStatus()
{
    ls::P2PStatusResponse status;
    status.set_peer_id("12D3KooWDemoNode");
    status.add_listen_addresses("/ip4/192.168.1.7/tcp/4001");
    status.set_connected_peers(3);
    status.set_routing_table_size(12);
    status.set_relay_enabled(true);
    status.set_relay_status(ls::P2P_RELAY_STATUS_ACTIVE);
    status.set_relay_status_label("已连接中继");
    status.set_relay_max_reservations(4);
    status.set_relay_active_circuits(1);
    status.set_bytes_sent(1'048'576);
    status.set_bytes_received(3'145'728);
    status.set_is_running(true);
    auto* space = status.add_dht_spaces();
    space->set_space_id("personal");
    space->set_policy_configured(true);
    space->set_node_running(true);
    space->set_policy_network_enabled(true);
    space->set_policy_query_enabled(true);
    space->set_policy_publish_enabled(true);
    space->set_network_effective(true);
    space->set_publish_effective(true);
    space->set_write_policy_current(true);
    // Lies 3,600 above the seconds value used in samplePeer. It is fixed as well, so code that
    // compares it with the real clock gets a result that depends on the day of the run.
    space->set_write_expires_at(1'767'229'200);
    space->set_query_effective(true);
    space->set_policy_revision(7);
    space->set_refresh_state(ls::DHT_POLICY_REFRESH_STATE_NORMAL);
    space->set_provider_total_active(18);
    space->set_query_total(42);
    return status;
}

ls::NetworkStatusResponse sampleNetworkStatus()
{
    ls::NetworkStatusResponse status;
    status.set_nat_type(ls::NAT_TYPE_PORT_RESTRICTED);
    status.set_nat_type_label("端口受限");
    status.set_relay_status(ls::RELAY_STATUS_CONNECTED);
    status.set_relay_status_label("已连接");
    status.set_reachability(ls::REACHABILITY_PRIVATE);
    status.add_listen_addresses("127.0.0.1:50051");
    status.add_listen_addresses("/ip4/192.168.1.7/tcp/4001");
    status.set_p2p_peer_count(3);
    // Matches the two online peers of sampleLanPeers; the offline one is not counted.
    status.set_lan_peer_count(2);
    return status;
}

// Scripts the services once their members exist, which is guaranteed because members are
// constructed before this body runs. Replies that never vary use setFallback, and replies that
// depend on the request use answerWith.
SampleLanAgent::SampleLanAgent()
{
    const auto peers = sampleLanPeers();
    ls::ListPeersResponse list;
    list.set_success(true);
    for (const auto& peer : peers)
        *list.add_peers() = peer;
    nodes.listPeers.setFallback(UnaryReply<ls::ListPeersResponse>::success(list));
    // The stream starts with a snapshot of the peers and then stays open, so a client sees a live
    // watch and not one that ended.
    nodes.watchPeers.setFallback(StreamScript<ls::PeerEvent>().message(peerEvent(ls::PEER_EVENT_SNAPSHOT, peers)).stayOpen());
    // The lambda captures the peers by value because it is called long after this constructor's
    // local vector is gone.
    nodes.queryPeers.answerWith([peers](const ls::QueryPeersRequest&, ls::QueryPeersResponse* reply) {
        reply->set_success(true);
        for (const auto& peer : peers) {
            auto* item = reply->add_items();
            *item->mutable_peer() = peer;
            // Availability follows the online flag, so the sample gives two available items and
            // one unavailable, with a total of 3.
            item->set_current_space_available(peer.online());
        }
        reply->set_total_count(static_cast<int>(peers.size()));
        return grpc::Status::OK;
    });
    nodes.searchPeers.answerWith([peers](const ls::SearchPeersRequest& request, ls::SearchPeersResponse* reply) {
        reply->set_success(true);
        for (const auto& peer : peers) {
            // An empty field in the request is no criterion. Without these checks an empty address
            // would be a prefix of each peer's address and match them all; as written, an empty
            // request succeeds with no peers.
            const bool byId = !request.node_id().empty() && peer.peer_id() == request.node_id();
            // rfind with position 0 tests for a prefix, so a host given without its port still
            // finds the peer whose stored address has one.
            const bool byAddress = !request.address().empty() && peer.address().rfind(request.address(), 0) == 0;
            if (byId || byAddress)
                *reply->add_peers() = peer;
        }
        return grpc::Status::OK;
    });
    networkStatus.getNetworkStatus.setFallback(
        UnaryReply<ls::NetworkStatusResponse>::success(sampleNetworkStatus()));

    // Answers by depth. With no share id it lists the share's root, with a share id and no path it
    // lists the top level, and with a path it lists one file. For example, opening "reports" in
    // the share returns "q3.xlsx" with the remote path "reports/q3.xlsx".
    browser.listRemoteDirectory.answerWith([](const ls::ListRemoteDirectoryRequest& request,
                                               ls::ListRemoteDirectoryResponse* reply) {
        // The refusal travels in the reply while the gRPC status stays OK, so clients must look at
        // success and not only at the status.
        if (request.directory().peer().peer_id() != kSharingPeer) {
            reply->set_success(false);
            reply->mutable_error()->set_code(cc::ERROR_CODE_NOT_FOUND);
            return grpc::Status::OK;
        }
        reply->set_success(true);
        if (request.directory().share_id().empty()) {
            *reply->add_entries() = sampleEntry("Documents", "", true, 0, kShareId);
        } else if (request.directory().remote_path().empty()) {
            *reply->add_entries() = sampleEntry("reports", "reports", true);
            *reply->add_entries() = sampleEntry("handbook.pdf", "handbook.pdf", false, 2'621'440);
            *reply->add_entries() = sampleEntry("notes.txt", "notes.txt", false, 1536);
        } else {
            *reply->add_entries() = sampleEntry("q3.xlsx", "reports/q3.xlsx", false, 48'128);
        }
        return grpc::Status::OK;
    });
    transfer.createDownloadJob.answerWith([](const ls::CreateDownloadJobRequest& request,
                                              ls::CreateDownloadJobResponse* reply) {
        reply->set_success(true);
        // The id is derived from the path, so a test can predict it: "notes.txt" gives
        // "job-notes.txt". Asking for the same path twice gives the same id.
        reply->set_job_id("job-" + request.spec().source().remote_path());
        auto* job = reply->mutable_job();
        // Reads the id back from the reply, so the reply's id has to be set first.
        job->set_job_id(reply->job_id());
        job->set_status(ls::JOB_STATUS_PENDING);
        job->set_display_name(request.spec().source().remote_path());
        return grpc::Status::OK;
    });
    transfer.listCompletedDeliveries.setFallback(
        UnaryReply<ls::ListCompletedLANDeliveriesResponse>::success(ls::ListCompletedLANDeliveriesResponse()));

    // Wraps the whole compute state in one snapshot event, which a watching client receives before
    // the stream goes quiet.
    lc::ComputeStatusEvent computeEvent;
    computeEvent.set_event_type(lc::COMPUTE_STATUS_EVENT_TYPE_SNAPSHOT);
    *computeEvent.mutable_full_state() = sampleComputeStatus();
    compute.watchComputeStatus.setFallback(StreamScript<lc::ComputeStatusEvent>().message(computeEvent).stayOpen());
    p2pMonitor.watchP2PStatus.setFallback(StreamScript<ls::P2PStatusResponse>().message(sampleP2PStatus()).stayOpen());
    // These helpers write to this object's service members. scriptSampleLanAssetSync is not among
    // them, so a caller that wants the sample sync has to call it separately.
    scriptSampleLanSettings(*this);
    scriptSampleLanCompute(*this);
    scriptSampleLanPolicies(*this);
}

// Passes pointers to this object's members, so the agent must outlive the server's use of them. A
// new service member needs its own line here, or the server never learns of it.
void SampleLanAgent::addTo(FakeNodeAgentServer& server)
{
    server.addService(&nodes);
    server.addService(&networkStatus);
    server.addService(&browser);
    server.addService(&transfer);
    server.addService(&shareConfig);
    server.addService(&globalConfig);
    server.addService(&compute);
    server.addService(&p2pMonitor);
    server.addService(&assetSync);
    server.addService(&p2pPolicy);
    server.addService(&spacePolicy);
    server.addService(&endpoints);
}

} // namespace tolvane::test
