#pragma once

// The sample LAN the demo node agent serves, and the sample records tests build on: three peers
// (one offline) of which one shares a folder, a compute status of two nodes and a P2P status.
//
//   SampleLanAgent lan;        // every service scripted with the samples, streams kept open
//   lan.addTo(server);

#include "testing/fake_lan/fake_lan_nodes_service.h"
#include "testing/fake_lan/fake_lan_policy_services.h"
#include "testing/fake_lan/fake_lan_share_services.h"
#include "testing/fake_lan/fake_lan_status_services.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <string>
#include <vector>

namespace tolvane::test {

ls::PeerInfo samplePeer(const std::string& id, const std::string& name, const std::string& address, bool online);
std::vector<ls::PeerInfo> sampleLanPeers();
ls::PeerEvent peerEvent(ls::PeerEventType type, const std::vector<ls::PeerInfo>& peers);
ls::ShareEntryMetadata sampleEntry(const std::string& name, const std::string& path, bool directory,
    std::int64_t sizeBytes = 0, const std::string& shareId = "");
lc::GetComputeStatusResponse sampleComputeStatus();
ls::P2PStatusResponse sampleP2PStatus();
ls::NetworkStatusResponse sampleNetworkStatus();

class SampleLanAgent;

// Receipt `index` of the sample audit, newest first, one minute apart; every fifth failed.
lc::LANComputeReceiptAuditRecord sampleReceipt(int index);
lc::ExplainComputeScheduleResponse sampleScheduleExplanation();
// The scheduler's explanation, and `receiptCount` receipts served in pages behind the cursor.
void scriptSampleLanCompute(SampleLanAgent& lan, int receiptCount = 72);
ls::P2PEndpoint sampleRelayEndpoint(const std::string& id, const std::string& address, bool server, bool enabled);
// Space and peer-to-peer policies kept per space, and relay endpoints (one from the server) kept
// as a node agent would: a saved one is listed afterwards, a deleted one no longer.
void scriptSampleLanPolicies(SampleLanAgent& lan);

// The local node's LAN settings, its shares and its access rules, kept as a node agent would:
// a saved rule or share is listed afterwards, a removed one no longer.
void scriptSampleLanSettings(SampleLanAgent& lan);

// The analysis-asset sync with the sharing peer (the demo's; tests script their own).
void scriptSampleLanAssetSync(SampleLanAgent& lan);

class SampleLanAgent {
public:
    SampleLanAgent();

    void addTo(FakeNodeAgentServer& server);

    FakeLanNodesService nodes;
    FakeNetworkStatusService networkStatus;
    FakeLanRemoteBrowserService browser;
    FakeLanTransferService transfer;
    FakeLanShareConfigService shareConfig;
    FakeLanGlobalConfigService globalConfig;
    FakeLanComputeService compute;
    FakeP2PMonitorService p2pMonitor;
    FakeLanAnalysisAssetSyncService assetSync;
    FakeP2PSpacePolicyService p2pPolicy;
    FakeSpacePolicyService spacePolicy;
    FakeP2PEndpointService endpoints;
};

} // namespace tolvane::test
