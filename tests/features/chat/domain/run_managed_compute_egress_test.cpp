/*
 * Checks the read-only wrapper around a managed compute request: its accessors, its completeness
 * rule and how it holds the message. One helper builds a request that counts as complete, and the
 * completeness test breaks a fresh one in a single respect per row. A row that expects false
 * therefore points at the one rule it broke. The last test covers ownership, where the wrapper is
 * independent of the caller's message but shared among its own copies.
 */
#include "features/chat/domain/run_managed_compute_egress.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace route = brivanta::facade::route;
namespace common = brivanta::client::common;

// The baseline for the tests below. It has to satisfy every completeness rule; if one field were
// missing, the rows expecting false would pass without proving anything.
route::ManagedComputeEgressRequest completeRerank()
{
    route::ManagedComputeEgressRequest request;
    request.set_run_id("r-1");
    request.set_operation_id("op-1");
    request.set_logical_call_id("call-1");
    request.set_phase(route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_RERANK);
    // Digests are raw bytes, 32 for SHA-256, not 64 hex characters. The repeated letters are
    // filler: completeness looks at the length here and does not recompute the digest.
    for (auto* digest : {request.mutable_request_sha256(), request.mutable_run_snapshot_sha256(),
             request.mutable_permission_profile_sha256(), request.mutable_routing_policy_sha256()})
        *digest = std::string(32, 'd');
    auto* scope = request.mutable_scope();
    scope->set_profile_id("profile");
    scope->set_profile_generation(3);
    scope->set_space_id("space");
    scope->set_space_revision(9);
    auto* candidate = request.mutable_candidate();
    candidate->set_kind(route::EXECUTION_ROUTE_KIND_LAN);
    candidate->set_pool(route::EXECUTION_CANDIDATE_POOL_STANDARD);
    candidate->set_candidate_sha256(std::string(32, 'c'));
    auto* lan = candidate->mutable_lan();
    lan->set_provider_node_id("node-1");
    lan->set_replica_id("replica-1");
    lan->set_capability_revision(4);
    lan->set_space_trust_sha256(std::string(32, 't'));
    auto* model = lan->mutable_model();
    // The worker type has to agree with the phase set above, so the two must be changed together.
    model->set_worker_type(common::WORKER_TYPE_RERANK);
    model->set_model_id("bge-reranker");
    model->set_revision("v2");
    model->set_model_assets_sha256(std::string(32, 'm'));
    return request;
}

TEST(RunManagedComputeEgress, ReadsTheRequestThroughItsAccessors)
{
    const RunManagedComputeEgress egress(completeRerank());
    EXPECT_EQ(egress.runId(), QStringLiteral("r-1"));
    // Compares all four scope values at once, so swapping the generation 3 with the revision 9
    // would be caught.
    EXPECT_EQ(egress.scope(), (CapabilityRoutingScope{QStringLiteral("profile"), 3, QStringLiteral("space"), 9}));
    EXPECT_EQ(egress.nodeId(), QStringLiteral("node-1"));
    EXPECT_EQ(egress.replicaId(), QStringLiteral("replica-1"));
    EXPECT_EQ(egress.modelId(), QStringLiteral("bge-reranker"));
    EXPECT_EQ(egress.modelRevision(), QStringLiteral("v2"));
    EXPECT_FALSE(egress.isEmbedding());
    EXPECT_TRUE(egress.isComplete());
}

TEST(RunManagedComputeEgress, EveryRuleOfCompletenessCounts)
{
    using Change = std::function<void(route::ManagedComputeEgressRequest&)>;
    // Returns a pointer into the request, so edits made through it change the message under test.
    // Rows that use it capture by reference, which is fine as the table does not outlive this
    // function.
    const auto lan = [](route::ManagedComputeEgressRequest& r) { return r.mutable_candidate()->mutable_lan(); };
    // One byte less than a SHA-256 digest: a value that is present but too short must count as
    // incomplete, not just an empty one.
    const auto shortDigest = [](std::string* digest) { *digest = std::string(31, 'x'); };
    const struct {
        const char* name;
        Change change;
        bool complete;
    } cases[] = {
        {"embedding with an embedding worker", [&](auto& r) {
             // Phase and worker type move to embedding together, so the request stays complete.
             // The next two rows change one of them alone, and each mismatch makes it incomplete.
             r.set_phase(route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_EMBEDDING);
             lan(r)->mutable_model()->set_worker_type(common::WORKER_TYPE_TEXT_EMBEDDING); }, true},
        {"rerank with an embedding worker", [&](auto& r) {
             lan(r)->mutable_model()->set_worker_type(common::WORKER_TYPE_TEXT_EMBEDDING); }, false},
        {"embedding with a rerank worker", [](auto& r) {
             r.set_phase(route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_EMBEDDING); }, false},
        {"no phase", [](auto& r) { r.set_phase(route::MANAGED_COMPUTE_INVOCATION_PHASE_UNSPECIFIED); }, false},
        {"no run", [](auto& r) { r.clear_run_id(); }, false},
        {"no operation", [](auto& r) { r.clear_operation_id(); }, false},
        {"no logical call", [](auto& r) { r.clear_logical_call_id(); }, false},
        {"no scope", [](auto& r) { r.clear_scope(); }, false},
        {"profile generation 0", [](auto& r) { r.mutable_scope()->set_profile_generation(0); }, false},
        {"space revision 0", [](auto& r) { r.mutable_scope()->set_space_revision(0); }, false},
        {"no profile", [](auto& r) { r.mutable_scope()->clear_profile_id(); }, false},
        {"no space", [](auto& r) { r.mutable_scope()->clear_space_id(); }, false},
        {"local route", [](auto& r) { r.mutable_candidate()->set_kind(route::EXECUTION_ROUTE_KIND_LOCAL); }, false},
        {"other pool", [](auto& r) {
             // The kind stays LAN here, so the pool is tested separately from the route kind in
             // the row before.
             r.mutable_candidate()->set_pool(route::EXECUTION_CANDIDATE_POOL_UNSPECIFIED); }, false},
        {"no LAN candidate", [](auto& r) { r.mutable_candidate()->clear_lan(); }, false},
        {"no node", [&](auto& r) { lan(r)->clear_provider_node_id(); }, false},
        {"no replica", [&](auto& r) { lan(r)->clear_replica_id(); }, false},
        {"no model id", [&](auto& r) { lan(r)->mutable_model()->clear_model_id(); }, false},
        {"no model revision", [&](auto& r) { lan(r)->mutable_model()->clear_revision(); }, false},
        {"capability revision 0", [&](auto& r) { lan(r)->set_capability_revision(0); }, false},
        {"short request digest", [&](auto& r) { shortDigest(r.mutable_request_sha256()); }, false},
        {"short snapshot digest", [&](auto& r) { shortDigest(r.mutable_run_snapshot_sha256()); }, false},
        {"short profile digest", [&](auto& r) { shortDigest(r.mutable_permission_profile_sha256()); }, false},
        {"short policy digest", [&](auto& r) { shortDigest(r.mutable_routing_policy_sha256()); }, false},
        {"short candidate digest", [&](auto& r) { shortDigest(r.mutable_candidate()->mutable_candidate_sha256()); }, false},
        {"short trust digest", [&](auto& r) { shortDigest(lan(r)->mutable_space_trust_sha256()); }, false},
        {"short assets digest", [&](auto& r) { shortDigest(lan(r)->mutable_model()->mutable_model_assets_sha256()); }, false},
    };
    for (const auto& c : cases) {
        // Built anew for each row; with a shared request the first breaking change would make all
        // later rows incomplete as well.
        auto request = completeRerank();
        c.change(request);
        // The row's name is printed on failure, since the bare true or false would not tell which
        // rule went wrong.
        EXPECT_EQ(RunManagedComputeEgress(request).isComplete(), c.complete) << c.name;
    }
}

TEST(RunManagedComputeEgress, KeepsItsOwnFrozenCopy)
{
    auto request = completeRerank();
    const RunManagedComputeEgress egress(request);
    // Changed after the wrapper was built: the id must still read "r-1", so later edits by the
    // caller cannot alter what was captured.
    request.set_run_id("changed");
    const RunManagedComputeEgress copy = egress;
    EXPECT_EQ(copy.runId(), QStringLiteral("r-1"));
    // Equal addresses mean that copying the wrapper shares one stored message instead of
    // duplicating it. That sharing relies on the message not changing after construction.
    EXPECT_EQ(&copy.request(), &egress.request());
}

} // namespace
} // namespace tolvane
