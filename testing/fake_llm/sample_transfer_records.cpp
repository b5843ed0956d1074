/*
 * Builds sample transfer audits and an approval policy, and installs handlers on a fake file
 * service that serve and change them. The handlers that keep state share one store, held in memory
 * and guarded by one mutex, so an update or deletion shows in the next list, export or governance
 * reply. The audits are created by the first list call; until then a lookup by id finds nothing.
 * Refusals travel in the reply's error field while the gRPC status stays OK.
 */
#include "testing/fake_llm/sample_transfer_records.h"

#include <openssl/sha.h>

#include <fstream>
#include <memory>
#include <mutex>

namespace tolvane::test {

namespace common = brivanta::common;

namespace {

constexpr std::int64_t kStartMs = 1'766'000'000'000;  // December 2025

// Fills the facts the samples have in common; the caller then changes what makes its record
// special, such as the governance state, the tags or the archived flag.
lan::P2PFileTransferAuditRecord audit(const std::string& id, const std::string& spaceId, lan::P2PFileTransferAuditRole role,
    lan::P2PFileTransferResult result, lan::TransferRouteKind route, std::int64_t startedAtMs)
{
    lan::P2PFileTransferAuditRecord record;
    auto* facts = record.mutable_facts();
    facts->set_audit_id(id);
    facts->set_space_id(spaceId);
    facts->set_local_role(role);
    facts->set_transfer_result(result);
    facts->set_route_kind(route);
    facts->set_started_at_unix_ms(startedAtMs);
    // The digest is one byte, the id's length, repeated 32 times: 12 for "audit-sent-1" and 16 for
    // "audit-received-2". It has the size of a SHA-256 value but is not computed from a file, and
    // ids of equal length get equal digests.
    facts->set_canonical_file_sha256(std::string(32, char(id.size())));
    facts->mutable_knowledge_base_route_id()->set_algorithm_version(1);
    facts->mutable_file_content_route_id()->set_algorithm_version(1);
    auto* compliance = facts->mutable_compliance_summary();
    compliance->set_source_country_code("CN");
    compliance->set_destination_country_code(route == lan::TRANSFER_ROUTE_KIND_LAN_DIRECT ? "CN" : "");
    compliance->set_decision(common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_NOT_REQUIRED);
    // One minute after the start. This time doubles as the record's version, which an update must
    // quote.
    record.mutable_metadata()->set_updated_at_unix_ms(startedAtMs + 60'000);
    record.set_reconciliation_state(lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_MATCHED);
    return record;
}

// State behind the handlers; `mutex` guards both other members, and each handler that touches them
// holds it for its whole run.
struct Store {
    std::mutex mutex;
    std::vector<lan::P2PFileTransferAuditRecord> audits;
    lan::P2PFileDownloadApprovalPolicy policy;
};

// The pointer goes into the vector itself, so changes through it are stored. It is only good while
// the caller holds the store's mutex and the vector does not grow. Null means no record has this
// id.
lan::P2PFileTransferAuditRecord* find(Store& store, const std::string& id)
{
    for (auto& record : store.audits)
        if (record.facts().audit_id() == id)
            return &record;
    return nullptr;
}

// Callers still return an OK status after this, so a client sees the refusal only by reading the
// reply's error.
void refuse(brivanta::client::common::Error* error, const char* message)
{
    error->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    error->set_message(message);
}

} // namespace

std::vector<lan::P2PFileTransferAuditRecord> sampleTransferAudits(const std::string& spaceId)
{
    auto sent = audit("audit-sent-1", spaceId, lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER, lan::P2P_FILE_TRANSFER_RESULT_COMPLETED,
        lan::TRANSFER_ROUTE_KIND_DHT_P2P_RELAY, kStartMs);
    sent.mutable_content_governance_directive()->mutable_payload()->set_state(common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING);
    sent.set_reconciliation_state(lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_PENDING);
    auto received = audit("audit-received-2", spaceId, lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER,
        lan::P2P_FILE_TRANSFER_RESULT_COMPLETED, lan::TRANSFER_ROUTE_KIND_LAN_DIRECT, kStartMs + 3'600'000);
    received.mutable_metadata()->set_local_note("季度报告");
    received.mutable_metadata()->add_tags("财务");
    // Starts 24 hours (86'400'000 ms) before the first sample, yet comes last in the result: the
    // order is fixed, not sorted by time.
    auto archived = audit("audit-archived-3", spaceId, lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER,
        lan::P2P_FILE_TRANSFER_RESULT_FAILED, lan::TRANSFER_ROUTE_KIND_DHT_P2P_DIRECT, kStartMs - 86'400'000);
    archived.mutable_metadata()->set_archived(true);
    return {sent, received, archived};
}

lan::P2PFileDownloadApprovalPolicy sampleApprovalPolicy()
{
    lan::P2PFileDownloadApprovalPolicy policy;
    // The first policy update must therefore quote revision 3, and it produces revision 4.
    policy.set_revision(3);
    policy.set_mode(lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY);
    auto* rule = policy.add_auto_approval_rules();
    rule->set_rule_id("rule-office-nas");
    rule->add_provider_peer_ids("peer-office-nas");
    // 200 MiB, which is 209'715'200 bytes.
    rule->set_maximum_size_bytes(200LL * 1'048'576);
    rule->add_allowed_destination_roots("/Users/demo/Downloads/Quelta");
    rule->set_lan_only(true);
    rule->set_require_verified_provider_device(true);
    auto* compliance = policy.mutable_compliance_policy();
    compliance->set_allow_manual_review_when_location_unknown(true);
    auto* region = compliance->add_jurisdiction_rules();
    region->set_source_country_code("CN");
    region->set_destination_country_code("US");
    region->set_decision(lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL);
    return policy;
}

void serveSampleTransferRecords(FakeP2PFileService& p2p)
{
    // The handlers capture this pointer by value, so the store outlives this function and lasts as
    // long as a handler that holds it. Each call of this function makes a separate store.
    auto store = std::make_shared<Store>();
    store->policy = sampleApprovalPolicy();
    // Fills the empty store with the space id of the request at hand; later calls leave it alone,
    // which keeps earlier edits. It takes no lock itself, so the caller must already hold the
    // mutex.
    const auto audits = [store](const std::string& spaceId) {
        if (store->audits.empty())
            store->audits = sampleTransferAudits(spaceId);
    };
    p2p.listAudits.answerWith([store, audits](const lan::ListP2PFileTransferAuditsRequest& request, lan::ListP2PFileTransferAuditsResponse* reply) {
        std::lock_guard lock(store->mutex);
        audits(request.space_id());
        for (const auto& record : store->audits) {
            // Archived and deleted records stay in the store and are left out here unless the
            // request asks for them. A record that is both needs both flags.
            if (record.metadata().archived() && !request.include_archived())
                continue;
            if (record.has_tombstone() && !request.include_tombstoned())
                continue;
            // An empty list of roles or results means no filter on that fact.
            if (request.roles_size() > 0 && record.facts().local_role() != request.roles(0))
                continue;
            if (request.results_size() > 0 && record.facts().transfer_result() != request.results(0))
                continue;
            *reply->add_audits() = record;
        }
        return grpc::Status::OK;
    });
    p2p.updateAudit.answerWith([store](const lan::UpdateP2PFileTransferAuditMetadataRequest& request,
                                   lan::UpdateP2PFileTransferAuditMetadataResponse* reply) {
        std::lock_guard lock(store->mutex);
        lan::P2PFileTransferAuditRecord* record = find(*store, request.audit_id());
        if (!record) {
            refuse(reply->mutable_error(), "audit not found");
        } else if (record->metadata().updated_at_unix_ms() != request.expected_updated_at_unix_ms()) {
            // The caller's copy is out of date: another update was accepted since it was read.
            // Nothing is changed, so the caller can list again and retry.
            refuse(reply->mutable_error(), "audit changed meanwhile");
        } else {
            auto* metadata = record->mutable_metadata();
            // Note, tags and archived flag are replaced as a whole, so an empty value in the
            // request clears what was there.
            metadata->set_local_note(request.local_note());
            *metadata->mutable_tags() = request.tags();
            metadata->set_archived(request.archived());
            // Adding 1 rather than reading a clock makes every accepted update change the version.
            // "audit-sent-1" goes from 1'766'000'060'000 to 1'766'000'060'001, and a second
            // request quoting the old number is refused.
            metadata->set_updated_at_unix_ms(metadata->updated_at_unix_ms() + 1);
            *reply->mutable_audit() = *record;
        }
        return grpc::Status::OK;
    });
    p2p.deleteAudit.answerWith([store](const lan::RequestP2PFileTransferAuditDeletionRequest& request,
                                   lan::RequestP2PFileTransferAuditDeletionResponse* reply) {
        std::lock_guard lock(store->mutex);
        if (lan::P2PFileTransferAuditRecord* record = find(*store, request.audit_id())) {
            // Deletion only marks the record. It can still be found by id for updates and exports,
            // and listed with include_tombstoned.
            record->mutable_tombstone()->set_reason(request.reason());
            *reply->mutable_audit() = *record;
        } else {
            refuse(reply->mutable_error(), "audit not found");
        }
        return grpc::Status::OK;
    });
    p2p.exportAudits.answerWith([store](const lan::ExportP2PFileTransferAuditsRequest& request,
                                    lan::ExportP2PFileTransferAuditsResponse* reply) {
        std::lock_guard lock(store->mutex);
        lan::ListP2PFileTransferAuditsResponse bundle;
        // Unknown ids are skipped without an error, so the exported count can be lower than the
        // number of ids asked for; an id given twice is exported twice.
        for (const auto& id : request.audit_ids())
            if (lan::P2PFileTransferAuditRecord* record = find(*store, id))
                *bundle.add_audits() = *record;
        const std::string bytes = bundle.SerializeAsString();
        std::ofstream file(request.destination_path(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing before the check matters: buffered bytes may reach the disk only now. A failed
        // open, write or close all leave the stream in a failed state, so one test covers the
        // three.
        file.close();
        if (!file) {
            refuse(reply->mutable_error(), "export path not writable");
            return grpc::Status::OK;
        }
        reply->set_exported_path(request.destination_path());
        reply->set_exported_count(bundle.audits_size());
        // Hashes the same bytes that were written, so a reader can check the file against the
        // receipt.
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
        reply->set_export_sha256(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
        return grpc::Status::OK;
    });
    p2p.getGovernance.answerWith([store](const lan::GetP2PFileContentGovernanceRequest& request,
                                     lan::GetP2PFileContentGovernanceResponse* reply) {
        std::lock_guard lock(store->mutex);
        // The first record with the requested digest decides the answer.
        for (const auto& record : store->audits)
            if (record.facts().canonical_file_sha256() == request.subject().canonical_file_sha256()) {
                *reply->mutable_directive() = record.has_content_governance_directive() ? record.content_governance_directive()
                                                                                          : common::P2PFileContentGovernanceDirective();
                // A record without a directive counts as active, and so does a digest that matches
                // no record, so the reply carries a directive in every case.
                if (!record.has_content_governance_directive())
                    reply->mutable_directive()->mutable_payload()->set_state(common::P2P_FILE_CONTENT_GOVERNANCE_STATE_ACTIVE);
                return grpc::Status::OK;
            }
        reply->mutable_directive()->mutable_payload()->set_state(common::P2P_FILE_CONTENT_GOVERNANCE_STATE_ACTIVE);
        return grpc::Status::OK;
    });
    // Works on the directive the request brings and does not touch the store, so a later
    // getGovernance call still reports the state from before the notice.
    p2p.counterNotice.answerWith([](const lan::SubmitP2PFileContentCounterNoticeRequest& request,
                                     lan::SubmitP2PFileContentCounterNoticeResponse* reply) {
        *reply->mutable_directive() = request.current_directive();
        reply->mutable_directive()->mutable_payload()->set_state(common::P2P_FILE_CONTENT_GOVERNANCE_STATE_COUNTER_NOTICE_PENDING);
        return grpc::Status::OK;
    });
    p2p.getPolicy.answerWith([store](const lan::GetP2PFileDownloadApprovalPolicyRequest&, lan::GetP2PFileDownloadApprovalPolicyResponse* reply) {
        std::lock_guard lock(store->mutex);
        *reply->mutable_policy() = store->policy;
        return grpc::Status::OK;
    });
    p2p.updatePolicy.answerWith([store](const lan::UpdateP2PFileDownloadApprovalPolicyRequest& request,
                                    lan::UpdateP2PFileDownloadApprovalPolicyResponse* reply) {
        std::lock_guard lock(store->mutex);
        // Of two clients that both read revision 3, the first to write moves the policy to 4 and
        // the second is refused, so it cannot overwrite a change it has not seen.
        if (request.expected_revision() != store->policy.revision()) {
            refuse(reply->mutable_error(), "policy revision conflict");
            return grpc::Status::OK;
        }
        // Built from an empty message, so this is a replacement and not a merge: a rule missing
        // from the request is gone afterwards.
        lan::P2PFileDownloadApprovalPolicy next;
        next.set_revision(store->policy.revision() + 1);
        next.set_mode(request.mode());
        *next.mutable_auto_approval_rules() = request.auto_approval_rules();
        *next.mutable_compliance_policy()->mutable_jurisdiction_rules() = request.jurisdiction_rules();
        next.mutable_compliance_policy()->set_allow_manual_review_when_location_unknown(
            request.allow_manual_review_when_location_unknown());
        store->policy = next;
        *reply->mutable_policy() = next;
        return grpc::Status::OK;
    });
    // A fixed reply without state. The completion time is 61 minutes after kStartMs, one minute
    // after the received sample starts.
    p2p.listCompleted.answerWith([](const lan::P2PFileCompletedDownloadListRequest&, lan::P2PFileCompletedDownloadListResponse* reply) {
        auto* done = reply->add_downloads();
        done->set_transfer_id("demo-transfer-1");
        done->set_file_name("季度报告.pdf");
        done->set_size_bytes(48'213);
        done->set_completed_at_unix_ms(kStartMs + 3'660'000);
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
