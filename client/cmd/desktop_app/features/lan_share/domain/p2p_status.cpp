/*
 * Builds the console's snapshot of the peer-to-peer node and of the DHT in each space.
 * P2PStatus::fromPb fills the node's own figures and converts each space through
 * DHTSpaceOperationalStatus::fromPb, which in turn maps the refresh state and the applied layers.
 * hasFailure then judges one space from the copied fields alone, and defaultStatus supplies a
 * record when there is no message to convert.
 */
#include "features/lan_share/domain/p2p_status.h"

#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

// A code without a case becomes unspecified, which hasFailure does not treat as a failure.
DHTPolicyRefreshState dhtPolicyRefreshStateOf(int value)
{
    switch (value) {
    case ls::DHT_POLICY_REFRESH_STATE_NORMAL:
        return DHTPolicyRefreshState::normal;
    case ls::DHT_POLICY_REFRESH_STATE_RETRYING:
        return DHTPolicyRefreshState::retrying;
    case ls::DHT_POLICY_REFRESH_STATE_GRACE:
        return DHTPolicyRefreshState::grace;
    case ls::DHT_POLICY_REFRESH_STATE_EXPIRED:
        return DHTPolicyRefreshState::expired;
    default:
        return DHTPolicyRefreshState::unspecified;
    }
}

// Copies field by field, so a field added to the record stays at its default until it gets a line
// here as well.
DHTSpaceOperationalStatus DHTSpaceOperationalStatus::fromPb(const ls::DHTSpaceOperationalStatus& m)
{
    DHTSpaceOperationalStatus s;
    s.spaceId = QString::fromStdString(m.space_id());
    s.policyConfigured = m.policy_configured();
    s.nodeRunning = m.node_running();
    s.policyNetworkEnabled = m.policy_network_enabled();
    s.policyQueryEnabled = m.policy_query_enabled();
    s.policyPublishEnabled = m.policy_publish_enabled();
    s.policyRepublishEnabled = m.policy_republish_enabled();
    s.networkEffective = m.network_effective();
    s.queryEffective = m.query_effective();
    s.publishEffective = m.publish_effective();
    s.republishEffective = m.republish_effective();
    s.writePolicyCurrent = m.write_policy_current();
    s.policyRevision = m.policy_revision();
    s.globalRevision = m.global_revision();
    // Times are copied as plain integers, unset ones included, so whoever shows them must check
    // for 0 or less first.
    s.writeExpiresAt = m.write_expires_at();
    s.policyReason = QString::fromStdString(m.policy_reason());
    s.policyError = QString::fromStdString(m.policy_error());
    // Each layer converts to an empty record, so only the length of the list carries information.
    // Two statuses whose layers differ but are equal in number compare equal here.
    s.appliedLayers = wireRecordList<QList>(m.applied_layers(), DHTPolicyLayerStatus::fromPb);
    s.refreshState = dhtPolicyRefreshStateOf(m.refresh_state());
    s.refreshFailureCount = m.refresh_failure_count();
    s.refreshNextCheckAt = m.refresh_next_check_at();
    s.refreshLastError = QString::fromStdString(m.refresh_last_error());
    s.refreshInProgress = m.refresh_in_progress();
    s.providerTotalActive = m.provider_total_active();
    s.providerNeverPublished = m.provider_never_published();
    s.providerDueNow = m.provider_due_now();
    s.providerRetryWaiting = m.provider_retry_waiting();
    s.providerQuarantined = m.provider_quarantined();
    s.providerOldestDueAt = m.provider_oldest_due_at();
    s.providerNextRetryAt = m.provider_next_retry_at();
    s.providerLatestPublishError = QString::fromStdString(m.provider_latest_publish_error());
    s.providerBacklogQueryError = QString::fromStdString(m.provider_backlog_query_error());
    s.providerBacklogSampledAt = m.provider_backlog_sampled_at();
    s.providerLocalOnly = m.provider_local_only();
    s.providerBroadcastOnly = m.provider_broadcast_only();
    s.providerMetadataOnly = m.provider_metadata_only();
    s.providerBroadcastComplete = m.provider_broadcast_complete();
    s.publishInFlight = m.publish_in_flight();
    s.republishInFlight = m.republish_in_flight();
    s.queryTotal = m.query_total();
    s.queryCacheHits = m.query_cache_hits();
    s.queryNetworkRequests = m.query_network_requests();
    s.queryErrors = m.query_errors();
    s.queryEmptyResults = m.query_empty_results();
    s.queryValidationRejections = m.query_validation_rejections();
    s.queryP95LatencyMillis = m.query_p95_latency_millis();
    s.queryLastAt = m.query_last_at();
    s.queryCacheReadErrors = m.query_cache_read_errors();
    s.queryCacheWriteErrors = m.query_cache_write_errors();
    return s;
}

// One sign is enough: an error text for policy, refresh or backlog query, a quarantined provider,
// or an expired refresh state. Publish errors, query errors and the failure count are not
// consulted: a space that is retrying with refreshFailureCount 3 and none of those signs returns
// false.
bool DHTSpaceOperationalStatus::hasFailure() const
{
    return !policyError.isEmpty() || !refreshLastError.isEmpty() || !providerBacklogQueryError.isEmpty()
        || providerQuarantined > 0 || refreshState == DHTPolicyRefreshState::expired;
}

// The label is set because a plain P2PStatus has an empty one, so the two do not compare equal.
// The relay status stays at its unknown default, for which relayStatusText returns this label as
// it is, without translation.
P2PStatus P2PStatus::defaultStatus()
{
    P2PStatus status;
    status.relayStatusLabel = QStringLiteral("未知");
    return status;
}

P2PStatus P2PStatus::fromPb(const ls::P2PStatusResponse& m)
{
    P2PStatus status;
    status.peerId = QString::fromStdString(m.peer_id());
    status.connectedPeers = m.connected_peers();
    status.routingTableSize = m.routing_table_size();
    status.relayEnabled = m.relay_enabled();
    // Kept as the protobuf enum rather than mapped to a console one, so a value without a text
    // survives until relayStatusText falls back to the label.
    status.relayStatus = m.relay_status();
    status.relayStatusLabel = QString::fromStdString(m.relay_status_label());
    status.relayMaxReservations = m.relay_max_reservations();
    status.relayActiveCircuits = m.relay_active_circuits();
    status.bytesSent = m.bytes_sent();
    status.bytesReceived = m.bytes_received();
    status.isRunning = m.is_running();
    status.dhtSpaces = wireRecordList<QList>(m.dht_spaces(), DHTSpaceOperationalStatus::fromPb);
    return status;
}

} // namespace tolvane
