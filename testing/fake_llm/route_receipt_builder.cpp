/*
 * Turns a RouteReceiptRecipe into a full route receipt whose parts agree with each other. The
 * decision comes first, with its operation, authority and candidates; the candidates are sealed
 * there because the selection and the attempt refer to them by hash. The recipe's state then
 * decides which later parts exist: selection, attempt, failure reason, response digest and
 * cleanup. explicitDht switches the pool, intent, ceiling, candidates and charges together, and
 * sealing the receipt comes last.
 */
#include "testing/fake_llm/route_receipt_builder.h"

#include "testing/fake_llm/route_receipt_sealer.h"

#include "client/cmd/desktop_app/features/run_workspace/routes/domain/route_seal_labels.h"

namespace tolvane::test {

namespace {

// All times hang on this constant instead of the clock, so equal recipes give equal times. An
// attempt runs from 4 seconds before it to 1 second before, and the decision expires 600 seconds
// after it.
constexpr std::int64_t kUpdatedAtSeconds = 1'766'000'000;

void setTime(google::protobuf::Timestamp* time, std::int64_t seconds)
{
    time->set_seconds(seconds);
}

void fillAuthority(route::ExecutionRouteAuthoritySnapshot* authority, const RouteReceiptRecipe& recipe)
{
    authority->set_profile_id(recipe.profileId);
    authority->set_profile_generation(recipe.profileGeneration);
    authority->set_space_id(recipe.spaceId);
    authority->set_space_revision(recipe.spaceRevision);
    auto* policy = authority->mutable_policy();
    policy->set_policy_id("policy-default");
    policy->set_revision(2);
    policy->set_digest_sha256(routeDigestOf("policy"));
    authority->set_ceiling(recipe.explicitDht ? route::EXECUTION_ROUTE_CEILING_LOCAL_LAN_DHT_EXPLICIT
                                            : route::EXECUTION_ROUTE_CEILING_LOCAL_LAN);
    authority->set_data_class(route::EXECUTION_DATA_CLASS_GENERAL);
    // Outside explicit DHT the recipe's credit limit is ignored and 0 is written, in line with the
    // local and LAN ceiling.
    authority->set_dht_max_credit_units(recipe.explicitDht ? recipe.dhtMaxCreditUnits : 0);
    auto* limits = authority->mutable_resource_limits();
    limits->set_max_request_bytes(4'194'304);
    limits->set_max_response_bytes(16'777'216);
    limits->set_max_queue_milliseconds(5'000);
    limits->set_max_execution_milliseconds(120'000);
    limits->set_max_cpu_milliseconds(60'000);
    limits->set_max_gpu_memory_bytes(8'589'934'592);
}

// The order of candidates matters, because buildRouteReceipt picks by index: 1 is the paid one in
// the DHT pool, 0 the local one in the standard pool. Put new candidates at the end, or change
// that choice too.
void addCandidates(route::ExecutionRouteDecision* decision, const RouteReceiptRecipe& recipe)
{
    const auto pool = recipe.explicitDht ? route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT
                                       : route::EXECUTION_CANDIDATE_POOL_STANDARD;
    if (recipe.explicitDht) {
        // The free peer comes first at 0 credits and the paid peer second at 12.
        for (auto charge : {route::EXECUTION_CHARGE_DISPOSITION_ZERO_PRICE, route::EXECUTION_CHARGE_DISPOSITION_PAID}) {
            auto* candidate = decision->add_candidates();
            candidate->set_kind(route::EXECUTION_ROUTE_KIND_DHT);
            candidate->set_pool(pool);
            auto* dht = candidate->mutable_dht();
            dht->set_provider_peer_id(charge == route::EXECUTION_CHARGE_DISPOSITION_PAID ? "peer-paid" : "peer-free");
            dht->set_estimated_credit_units(charge == route::EXECUTION_CHARGE_DISPOSITION_PAID ? 12 : 0);
            dht->set_charge_disposition(charge);
        }
    } else {
        auto* local = decision->add_candidates();
        local->set_kind(route::EXECUTION_ROUTE_KIND_LOCAL);
        local->set_pool(pool);
        local->mutable_local()->set_capability_revision(4);
        auto* lan = decision->add_candidates();
        lan->set_kind(route::EXECUTION_ROUTE_KIND_LAN);
        lan->set_pool(pool);
        lan->mutable_lan()->set_provider_node_id("node-lan-1");
        lan->mutable_lan()->add_device_ids("gpu-0");
    }
    // Sealed now, so the selection and the attempts can name them.
    for (auto& candidate : *decision->mutable_candidates()) {
        // The copy is taken while the hash field is still empty, so the seal covers the candidate
        // without its own hash. Changing a candidate after this point would leave its hash out of
        // date.
        route::ExecutionRouteCandidate unsealed = candidate;
        candidate.set_candidate_sha256(routeSeal(route_seal::kCandidateLabel, unsealed.SerializeAsString()));
    }
}

// States that are not failures, such as succeeded or running, give the unspecified reason. The
// receipt and its attempt both use this, so their reasons match.
route::ExecutionFailureReason reasonFor(route::ExecutionRouteState state)
{
    switch (state) {
    case route::EXECUTION_ROUTE_STATE_FAILED: return route::EXECUTION_FAILURE_REASON_LOCAL_UNAVAILABLE;
    case route::EXECUTION_ROUTE_STATE_CANCELLED: return route::EXECUTION_FAILURE_REASON_CANCELLED;
    case route::EXECUTION_ROUTE_STATE_TIMED_OUT: return route::EXECUTION_FAILURE_REASON_TIMEOUT;
    case route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN: return route::EXECUTION_FAILURE_REASON_RESULT_UNKNOWN;
    default: return route::EXECUTION_FAILURE_REASON_UNSPECIFIED;
    }
}

}  // namespace

route::ExecutionRouteReceipt buildRouteReceipt(const RouteReceiptRecipe& recipe)
{
    route::ExecutionRouteReceipt receipt;
    auto* decision = receipt.mutable_decision();
    decision->set_decision_id("decision-" + recipe.operationId);
    auto* operation = decision->mutable_operation();
    operation->set_operation_id(recipe.operationId);
    operation->set_revision(1);
    operation->set_kind(route::MANAGED_COMPUTE_OPERATION_KIND_TYPED_UNARY);
    operation->set_model_id("embed-small");
    operation->set_request_sha256(routeDigestOf("request-" + recipe.operationId));
    operation->set_request_bytes(2048);
    operation->set_run_id(recipe.runId);
    operation->set_run_snapshot_sha256(routeDigestOf("snapshot-" + recipe.runId));
    fillAuthority(decision->mutable_authority(), recipe);
    decision->set_intent(recipe.explicitDht ? route::EXECUTION_ROUTE_INTENT_EXPLICIT_DHT_LB
                                          : route::EXECUTION_ROUTE_INTENT_STANDARD_LB);
    decision->set_selected_pool(recipe.explicitDht ? route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT
                                                 : route::EXECUTION_CANDIDATE_POOL_STANDARD);
    setTime(decision->mutable_expires_at(), kUpdatedAtSeconds + 600);
    addCandidates(decision, recipe);

    receipt.set_revision(recipe.revision);
    receipt.set_state(recipe.state);
    receipt.set_failure_reason(reasonFor(recipe.state));
    setTime(receipt.mutable_updated_at(), kUpdatedAtSeconds);

    // A resolved receipt has candidates but no choice yet; every other state names one.
    const bool selects = recipe.state != route::EXECUTION_ROUTE_STATE_RESOLVED;
    // Reserving and running have a selection but no finished attempt. A failed, cancelled, timed
    // out, unknown or succeeded receipt gets exactly one.
    const bool attempted = selects && recipe.state != route::EXECUTION_ROUTE_STATE_RESERVING
        && recipe.state != route::EXECUTION_ROUTE_STATE_RUNNING;
    // The explicit pool picks its paid candidate, the standard one its local candidate.
    const auto& chosen = decision->candidates(recipe.explicitDht ? 1 : 0);
    if (selects) {
        receipt.set_selected_candidate_sha256(chosen.candidate_sha256());
    }
    if (attempted) {
        auto* attempt = receipt.add_attempts();
        attempt->set_candidate_sha256(chosen.candidate_sha256());
        // A success has no failure stage; each other attempted state is shown as failing at
        // invocation.
        attempt->set_stage(recipe.state == route::EXECUTION_ROUTE_STATE_SUCCEEDED
                               ? route::EXECUTION_FAILURE_STAGE_UNSPECIFIED
                               : route::EXECUTION_FAILURE_STAGE_INVOCATION);
        attempt->set_reason(reasonFor(recipe.state));
        setTime(attempt->mutable_started_at(), kUpdatedAtSeconds - 4);
        setTime(attempt->mutable_finished_at(), kUpdatedAtSeconds - 1);
        // Copied from the operation, so the attempt carries the same request digest as the
        // decision.
        attempt->set_request_sha256(operation->request_sha256());
        attempt->set_execution_id("exec-" + recipe.operationId);
        // Standard routes leave the charge fields unset. Here the charge is marked paid because
        // the chosen candidate is the paid one; the amount comes from the recipe, not from the
        // estimate of 12.
        if (recipe.explicitDht) {
            attempt->set_charge_disposition(route::EXECUTION_CHARGE_DISPOSITION_PAID);
            attempt->set_charged_credit_units(recipe.chargedCreditUnits);
        }
    }
    if (recipe.state == route::EXECUTION_ROUTE_STATE_SUCCEEDED) {
        receipt.set_response_sha256(routeDigestOf("response-" + recipe.operationId));
    }
    // An unknown result also counts as attempted, so it must be tested before the last branch,
    // which would mark its cleanup completed. A resolved receipt matches no branch and keeps the
    // field unset.
    if (recipe.state == route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN) {
        receipt.set_cleanup_state(route::EXECUTION_CLEANUP_STATE_FAILED);
    } else if (recipe.state == route::EXECUTION_ROUTE_STATE_RESERVING || recipe.state == route::EXECUTION_ROUTE_STATE_RUNNING) {
        receipt.set_cleanup_state(route::EXECUTION_CLEANUP_STATE_PENDING);
    } else if (attempted) {
        receipt.set_cleanup_state(route::EXECUTION_CLEANUP_STATE_COMPLETED);
    }
    // Stays last, after all fields are filled: anything set later would be missing from what was
    // sealed.
    sealRouteReceipt(receipt);
    return receipt;
}

}  // namespace tolvane::test
