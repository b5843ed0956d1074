#pragma once

// The console's record of one P2P status snapshot: the local node and the DHT's state per space.
// Each snapshot replaces the previous one whole.
//
//   P2PStatus status = P2PStatus::fromPb(message);
//   for (const auto& space : status.dhtSpaces) if (space.hasFailure()) ...

#include "brivanta/facade/lan_share/p2p_monitor.pb.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tolvane {

enum class DHTPolicyRefreshState { unspecified, normal, retrying, grace, expired };

DHTPolicyRefreshState dhtPolicyRefreshStateOf(int value);

// Only the presence of a layer is shown (their count).
struct DHTPolicyLayerStatus {
    static DHTPolicyLayerStatus fromPb(const brivanta::facade::lan_share::DHTOperationalPolicyLayerStatus&) { return {}; }
    friend bool operator==(const DHTPolicyLayerStatus&, const DHTPolicyLayerStatus&) = default;
};

// Times are Unix seconds; 0 or less means not set.
struct DHTSpaceOperationalStatus {
    QString spaceId;
    bool policyConfigured = false;
    bool nodeRunning = false;
    bool policyNetworkEnabled = false;
    bool policyQueryEnabled = false;
    bool policyPublishEnabled = false;
    bool policyRepublishEnabled = false;
    bool networkEffective = false;
    bool queryEffective = false;
    bool publishEffective = false;
    bool republishEffective = false;
    bool writePolicyCurrent = false;
    std::uint64_t policyRevision = 0;
    std::uint64_t globalRevision = 0;
    qint64 writeExpiresAt = 0;
    QString policyReason;
    QString policyError;
    QList<DHTPolicyLayerStatus> appliedLayers;
    DHTPolicyRefreshState refreshState = DHTPolicyRefreshState::unspecified;
    int refreshFailureCount = 0;
    qint64 refreshNextCheckAt = 0;
    QString refreshLastError;
    bool refreshInProgress = false;
    qint64 providerTotalActive = 0;
    qint64 providerNeverPublished = 0;
    qint64 providerDueNow = 0;
    qint64 providerRetryWaiting = 0;
    qint64 providerQuarantined = 0;
    qint64 providerOldestDueAt = 0;
    qint64 providerNextRetryAt = 0;
    QString providerLatestPublishError;
    QString providerBacklogQueryError;
    qint64 providerBacklogSampledAt = 0;
    qint64 providerLocalOnly = 0;
    qint64 providerBroadcastOnly = 0;
    qint64 providerMetadataOnly = 0;
    qint64 providerBroadcastComplete = 0;
    int publishInFlight = 0;
    int republishInFlight = 0;
    qint64 queryTotal = 0;
    qint64 queryCacheHits = 0;
    qint64 queryNetworkRequests = 0;
    qint64 queryErrors = 0;
    qint64 queryEmptyResults = 0;
    qint64 queryValidationRejections = 0;
    qint64 queryP95LatencyMillis = 0;
    qint64 queryLastAt = 0;
    qint64 queryCacheReadErrors = 0;
    qint64 queryCacheWriteErrors = 0;

    static DHTSpaceOperationalStatus fromPb(const brivanta::facade::lan_share::DHTSpaceOperationalStatus& message);
    bool hasFailure() const;
    friend bool operator==(const DHTSpaceOperationalStatus&, const DHTSpaceOperationalStatus&) = default;
};

struct P2PStatus {
    QString peerId;
    int connectedPeers = 0;
    int routingTableSize = 0;
    bool relayEnabled = false;
    brivanta::facade::lan_share::P2PRelayStatus relayStatus = brivanta::facade::lan_share::P2P_RELAY_STATUS_UNKNOWN;
    QString relayStatusLabel;
    int relayMaxReservations = 0;
    int relayActiveCircuits = 0;
    qint64 bytesSent = 0;
    qint64 bytesReceived = 0;
    bool isRunning = false;
    QList<DHTSpaceOperationalStatus> dhtSpaces;

    // An absent node: all empty, relay unknown with the label "未知".
    static P2PStatus defaultStatus();
    static P2PStatus fromPb(const brivanta::facade::lan_share::P2PStatusResponse& message);
    friend bool operator==(const P2PStatus&, const P2PStatus&) = default;
};

} // namespace tolvane
