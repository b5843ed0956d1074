/*
 * Produces compute receipts and a schedule explanation and scripts the two unary compute calls
 * with them. A receipt is calculated from its index alone, so the list needs no storage or
 * locking, and the same index gives equal content each time. The paging script depends on
 * completion times falling strictly as the index rises, because the cursor is a completion time.
 */
#include "testing/fake_lan/sample_lan.h"

#include <algorithm>

namespace tolvane::test {

namespace cc = brivanta::client::common;

// Varies the fields by remainders of the index so that a page shows a mix of models, devices,
// failures and signature results. The index is expected to be zero or more.
lc::LANComputeReceiptAuditRecord sampleReceipt(int index)
{
    lc::LANComputeReceiptAuditRecord record;
    auto* receipt = record.mutable_receipt();
    auto* payload = receipt->mutable_payload();
    const std::string n = std::to_string(index);
    // Pads to four digits: 7 becomes "exec-0007". The min keeps the unsigned subtraction from
    // wrapping for longer numbers, so 12345 gives "exec-12345".
    payload->set_execution_id("exec-" + std::string(4 - std::min<size_t>(4, n.size()), '0') + n);
    payload->set_reservation_id("resv-" + n);
    payload->set_consumer_uid("uid-demo");
    payload->set_consumer_node_id("node-local-5e61aa");
    payload->set_provider_node_id("peer-studio-7f3a91");
    payload->set_space_id("personal");
    payload->mutable_execution_identity()->set_plugin_id("plugin-embed");
    payload->mutable_execution_identity()->set_instance_id("inst-" + n);
    payload->mutable_model()->set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    payload->mutable_model()->set_model_id(index % 2 ? "bge-small" : "clip-vit");
    payload->set_replica_id("replica-" + n);
    payload->add_device_ids(index % 3 ? "gpu0" : "cpu");
    // Holds 32 raw bytes, the length of a SHA-256 digest, not hex text. A viewer has to encode
    // them before display.
    payload->set_request_sha256(std::string(32, char(index)));
    payload->set_response_sha256(std::string(32, char(index + 1)));
    payload->set_request_bytes(512 * (index + 1));
    payload->set_response_bytes(2048 * (index + 1));
    // Newest first: a larger index completed earlier.
    const std::int64_t completed = 1'767'225'600'000 - std::int64_t(index) * 60'000;
    // The duration grows by one millisecond per index: 1,200 for index 0 and 1,204 for index 4.
    payload->set_started_at_unix_ms(completed - 1200 - index);
    payload->set_completed_at_unix_ms(completed);
    // Indexes 4, 9, 14 and so on fail, and only those get a failure code.
    payload->set_succeeded(index % 5 != 4);
    if (index % 5 == 4)
        payload->set_failure_code("MODEL_TIMEOUT");
    receipt->set_provider_certificate_sha256(std::string(32, '\x5a'));
    receipt->set_provider_signature_algorithm("ed25519");
    record.set_recorded_at_unix_ms(completed + 15);
    // Uses a cycle of seven, apart from the failure cycle of five, so the two conditions mostly
    // occur separately. Index 6 succeeded with an invalid signature, while index 34 is both failed
    // and invalid.
    record.set_verification_status(index % 7 == 6 ? lc::LAN_COMPUTE_RECEIPT_VERIFICATION_STATUS_PROVIDER_SIGNATURE_INVALID
                                                   : lc::LAN_COMPUTE_RECEIPT_VERIFICATION_STATUS_PROVIDER_SIGNATURE_VALID);
    return record;
}

// The three reason counts add up to the three decisions, so keep them in step when adding a node.
// Only the accepted one appears as a candidate.
lc::ExplainComputeScheduleResponse sampleScheduleExplanation()
{
    lc::ExplainComputeScheduleResponse reply;
    reply.set_model_id("bge-small");
    for (const char* name : {"Studio", "This machine", "Laptop"}) {
        auto* decision = reply.add_decisions();
        decision->set_display_name(name);
    }
    reply.add_candidates()->set_display_name("Studio");
    auto add = [&reply](lc::ComputeScheduleReason reason, int count) {
        auto* entry = reply.add_reason_counts();
        entry->set_reason(reason);
        entry->set_count(count);
    };
    add(lc::COMPUTE_SCHEDULE_REASON_ACCEPTED, 1);
    add(lc::COMPUTE_SCHEDULE_REASON_LOCAL_NODE, 1);
    add(lc::COMPUTE_SCHEDULE_REASON_NODE_DOWN, 1);
    return reply;
}

// The count is captured by value because the lambda runs after this function has returned. A test
// can pass a small number to get a single page or none.
void scriptSampleLanCompute(SampleLanAgent& lan, int receiptCount)
{
    lan.compute.explainComputeSchedule.answerWith(
        [](const lc::ExplainComputeScheduleRequest& request, lc::ExplainComputeScheduleResponse* reply) {
            *reply = sampleScheduleExplanation();
            // Echoes the request over the sample's own model. This must follow the whole-message
            // assignment above, which would otherwise overwrite it.
            reply->set_model_id(request.model_id());
            reply->set_worker_type(request.worker_type());
            reply->set_cost_domain(request.cost_domain());
            return grpc::Status::OK;
        });
    lan.compute.listLANComputeReceipts.answerWith(
        [receiptCount](const lc::ListLANComputeReceiptsRequest& request, lc::ListLANComputeReceiptsResponse* reply) {
            reply->set_space_id(request.space_id().empty() ? "personal" : request.space_id());
            int index = 0;
            // Zero means no cursor, so the page starts at the newest receipt. Otherwise receipts
            // at or after the cursor are skipped, so passing the completion time of the last
            // record shown does not repeat it.
            if (request.before_completed_at_unix_ms() != 0) {
                while (index < receiptCount
                    && sampleReceipt(index).receipt().payload().completed_at_unix_ms()
                        >= request.before_completed_at_unix_ms())
                    ++index;
            }
            // With 72 receipts and a page size of 50, the first page holds indexes 0 to 49. The
            // next starts at 50 and is cut to 72, giving 22 records.
            const int end = std::min(receiptCount, index + request.page_size());
            for (int i = index; i < end; ++i)
                *reply->add_records() = sampleReceipt(i);
            // Compares the end of this page with the total: 50 of 72 leaves more, 72 of 72 does
            // not.
            reply->set_has_more(end < receiptCount);
            return grpc::Status::OK;
        });
}

} // namespace tolvane::test
