// mapExecutionRouteReceipt: the golden receipts and the fake's receipts map to the views the
// section shows; each check refuses a valid receipt with one field broken (resealed, so the
// refusal comes from the check and not from a stale seal).

#include "features/run_workspace/routes/domain/map_execution_route_receipt.h"
#include "tests/features/run_workspace/routes/golden_route_vectors.h"
#include "tests/features/run_workspace/routes/route_test_support.h"
#include "testing/fake_llm/route_receipt_sealer.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace route = brivanta::facade::route;
using test::buildRouteReceipt;
using test::RouteReceiptRecipe;

// The top bit of an unsigned 64-bit field: read as a signed 64-bit number it is the lowest
// negative value, so a plain check for zero would let it through.
constexpr std::uint64_t kNegative = 1ULL << 63;

// Tells whether the mapping refuses the wire. Only ExecutionRouteFailure is caught, so an
// exception of another type escapes and fails the test that called this.
bool refused(const QByteArray& wire, const ExecutionRouteAuthority& authority)
{
    try {
        mapExecutionRouteReceipt(wire, authority);
    } catch (const ExecutionRouteFailure& failure) {
        // Not fatal: a refusal with another code marks the test as failed but still counts as
        // refused, so the caller's own expectation does not add a second, misleading failure.
        EXPECT_EQ(failure.code(), ExecutionRouteFailureCode::protocolViolation);
        return true;
    }
    return false;
}

// Changes only the pool and leaves the recipe's other defaults, so cases built from it differ from
// the standard ones in a single choice.
RouteReceiptRecipe explicitRecipe()
{
    RouteReceiptRecipe recipe;
    recipe.explicitDht = true;
    return recipe;
}

// Maps two fixed receipts whose bytes and seals come from the golden vectors, not from the
// builder, so an error shared by the builder and the mapping would still show here.
TEST(ReceiptMappingTest, GoldenReceiptsMapToTheirViews)
{
    const ExecutionRouteReceiptView standard =
        mapExecutionRouteReceipt(test::fromHex(golden::kReceiptStandardWire), test::goldenAuthority());
    EXPECT_EQ(standard.operationId, "golden-op");
    EXPECT_EQ(standard.runId, "golden-run");
    EXPECT_EQ(standard.revision, 4);
    EXPECT_EQ(standard.kind, RouteReceiptKind::lan);
    EXPECT_EQ(standard.state, RouteReceiptState::succeeded);
    EXPECT_EQ(standard.failureStage, RouteFailureStage::invocation);
    EXPECT_EQ(standard.failureReason, RouteFailureReason::none);
    EXPECT_EQ(standard.cleanupState, RouteCleanupState::completed);
    EXPECT_EQ(standard.chargeDisposition, RouteDhtChargeDisposition::notApplicable);
    // All six limits are compared at once, so two limits swapped in the mapping fail here too; the
    // first is 64 MiB (67,108,864) and the second 1 MiB (1,048,576).
    EXPECT_EQ(standard.limits, (RouteResourceLimits{67'108'864, 1'048'576, 60'000, 30'000, 1'800'000, 0}));
    EXPECT_EQ(standard.attempts, (QList<RouteAttemptSummary>{{RouteFailureStage::invocation, 0}}));
    // The view carries the seal as hex text in the same form as the golden vector, so the two
    // compare without decoding.
    EXPECT_EQ(standard.receiptSha256Hex, QString::fromLatin1(golden::kReceiptStandardReceiptSeal));
    // Only the length is checked: 32 digest bytes give 64 hex digits.
    EXPECT_EQ(standard.wireSha256Hex.size(), 64);
    EXPECT_TRUE(standard.isTerminal());

    // Explicit pool, nothing selected yet: waiting for a node, the first candidate's charge.
    const ExecutionRouteReceiptView dht =
        mapExecutionRouteReceipt(test::fromHex(golden::kReceiptDhtWire), test::goldenAuthority());
    // The kind has to come from the pool here, because no candidate is selected that could supply
    // it.
    EXPECT_EQ(dht.kind, RouteReceiptKind::explicitDhtPending);
    EXPECT_EQ(dht.state, RouteReceiptState::resolved);
    EXPECT_EQ(dht.chargeDisposition, RouteDhtChargeDisposition::zeroPrice);
    EXPECT_EQ(dht.dhtMaxCreditUnits, 25);
    EXPECT_FALSE(dht.isTerminal());
}

// The counterpart of the refusal table below: values that sit exactly on a limit and states that
// are rare but valid must still pass, so a check made too strict fails here.
TEST(ReceiptMappingTest, AcceptsTheBoundaryCases)
{
    // Builds a valid receipt, applies the optional change and expects the mapping to take it. A
    // nullptr change becomes an empty std::function, which tests as false and leaves the builder's
    // receipt as it is.
    const auto accepts = [](const char* name, RouteReceiptRecipe recipe, std::function<void(route::ExecutionRouteReceipt&)> change) {
        route::ExecutionRouteReceipt receipt = buildRouteReceipt(recipe);
        if (change) {
            change(receipt);
            // Has to follow the change: the seals cover the changed fields, and the old ones would
            // make the mapping refuse a receipt that is otherwise in order.
            test::sealRouteReceipt(receipt);
        }
        EXPECT_FALSE(refused(test::wireOf(receipt), test::builderAuthority())) << name;
    };
    accepts("a paid route of the explicit pool", explicitRecipe(), nullptr);
    accepts("charged exactly the limit", explicitRecipe(), [](auto& r) {
        // Moves the limit to the charge and not the charge to the limit, so the attempt stays as
        // the builder made it.
        r.mutable_decision()->mutable_authority()->set_dht_max_credit_units(12);
    });
    accepts("sixteen candidates", {}, [](auto& r) {
        // The builder's two candidates and fourteen copies make sixteen; the refusal table adds
        // fifteen and gets seventeen, so the two cases together pin the limit from both sides.
        for (int extra = 0; extra < 14; ++extra) {
            auto* candidate = r.mutable_decision()->add_candidates();
            *candidate = r.decision().candidates(1);
            // Gives each copy a target of its own; identical candidates are refused as duplicates,
            // whatever their number.
            candidate->mutable_lan()->set_provider_node_id("node-" + std::to_string(extra));
        }
    });
    RouteReceiptRecipe unknown;
    // The one state here that goes with a failed cleanup; the refusal table breaks a succeeded
    // receipt by setting the same cleanup state.
    unknown.state = route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN;
    accepts("result unknown with a failed cleanup", unknown, nullptr);
    // With succeeded, the recipe's default, and result unknown above, these cover the states a
    // receipt may carry. The unspecified state is left to the refusals.
    for (auto state : {route::EXECUTION_ROUTE_STATE_RESOLVED, route::EXECUTION_ROUTE_STATE_RESERVING,
                       route::EXECUTION_ROUTE_STATE_RUNNING, route::EXECUTION_ROUTE_STATE_FAILED,
                       route::EXECUTION_ROUTE_STATE_CANCELLED, route::EXECUTION_ROUTE_STATE_TIMED_OUT}) {
        RouteReceiptRecipe recipe;
        recipe.state = state;
        // The name only has to live until the call returns, and even a temporary string would last
        // to the end of this full expression.
        accepts(route::ExecutionRouteState_Name(state).c_str(), recipe, nullptr);
    }
}

// Runs a table of single changes, each against a fresh receipt that was accepted just before. To
// add a case, choose the pool and state in which the field is present, and change only what the
// check looks at.
TEST(ReceiptMappingTest, RefusesAReceiptWithOneFieldBroken)
{
    using Change = std::function<void(route::ExecutionRouteReceipt&)>;
    struct Case {
        const char* name;
        Change change;
        // The pool and the state belong to the receipt before the change. A charge check, for
        // example, needs a distributed attempt, and "running without selection" needs a running
        // receipt that has one.
        bool explicitDht = false;
        route::ExecutionRouteState state = route::EXECUTION_ROUTE_STATE_SUCCEEDED;
    };
    // These three helpers reach the nested messages for editing. They capture nothing, so the
    // cases can copy them with [=] without depending on the lifetime of a local variable.
    const auto decision = [](route::ExecutionRouteReceipt& r) { return r.mutable_decision(); };
    const auto snapshot = [](route::ExecutionRouteReceipt& r) { return r.mutable_decision()->mutable_authority(); };
    const auto limits = [](route::ExecutionRouteReceipt& r) {
        return r.mutable_decision()->mutable_authority()->mutable_resource_limits();
    };
    // The changes keep neighbouring values plausible where they can: a digest that should fail for
    // its content is still 32 bytes long, and one that should fail for its length has 31.
    const std::vector<Case> cases = {
        {"revision 0", [](auto& r) { r.set_revision(0); }},
        {"revision of 2^63 counts as negative", [](auto& r) { r.set_revision(kNegative); }},
        {"no update time", [](auto& r) { r.clear_updated_at(); }},
        {"update time at the epoch", [](auto& r) { r.mutable_updated_at()->set_seconds(0); }},
        {"update time beyond the representable range", [](auto& r) { r.mutable_updated_at()->set_seconds(9'000'000'000'000); }},
        {"decision id with a trailing blank", [=](auto& r) { decision(r)->set_decision_id("decision "); }},
        {"decision without expiry", [=](auto& r) { decision(r)->clear_expires_at(); }},
        {"no candidates", [=](auto& r) { decision(r)->clear_candidates(); }},
        {"seventeen candidates", [=](auto& r) {
             // Two candidates from the builder and fifteen copies make seventeen, one more than
             // the sixteen accepted above.
             for (int extra = 0; extra < 15; ++extra) {
                 auto* candidate = decision(r)->add_candidates();
                 *candidate = r.decision().candidates(1);
                 // Without different node ids the copies would already be refused as duplicates,
                 // and the count would go untested.
                 candidate->mutable_lan()->set_provider_node_id("node-" + std::to_string(extra));
             }
         }},
        {"operation id with a leading blank", [=](auto& r) { decision(r)->mutable_operation()->set_operation_id(" op-1"); }},
        {"operation revision 0", [=](auto& r) { decision(r)->mutable_operation()->set_revision(0); }},
        {"operation of another run", [=](auto& r) { decision(r)->mutable_operation()->set_run_id("run-2"); }},
        {"request digest of 31 bytes", [=](auto& r) { decision(r)->mutable_operation()->set_request_sha256(std::string(31, 'x')); }},
        {"another profile", [=](auto& r) { snapshot(r)->set_profile_id("profile-2"); }},
        {"another profile generation", [=](auto& r) { snapshot(r)->set_profile_generation(4); }},
        {"another space", [=](auto& r) { snapshot(r)->set_space_id("space-2"); }},
        {"another space revision", [=](auto& r) { snapshot(r)->set_space_revision(8); }},
        {"no policy", [=](auto& r) { snapshot(r)->clear_policy(); }},
        {"policy revision 0", [=](auto& r) { snapshot(r)->mutable_policy()->set_revision(0); }},
        {"ceiling unspecified", [=](auto& r) { snapshot(r)->set_ceiling(route::EXECUTION_ROUTE_CEILING_UNSPECIFIED); }},
        {"data class unspecified", [=](auto& r) { snapshot(r)->set_data_class(route::EXECUTION_DATA_CLASS_UNSPECIFIED); }},
        {"request limit 0", [=](auto& r) { limits(r)->set_max_request_bytes(0); }},
        {"queue limit 60,001 ms", [=](auto& r) { limits(r)->set_max_queue_milliseconds(60'001); }},
        {"GPU limit of 2^63 and more", [=](auto& r) { limits(r)->set_max_gpu_memory_bytes(kNegative); }},
        {"standard decision with credits allowed", [=](auto& r) { snapshot(r)->set_dht_max_credit_units(5); }},
        {"standard intent with the explicit pool", [=](auto& r) {
             // Only the selected pool changes; the candidates stay in the standard pool and the
             // intent stays standard.
             decision(r)->set_selected_pool(route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT);
         }},
        {"standard decision with a distributed candidate", [=](auto& r) {
             auto* candidate = decision(r)->add_candidates();
             candidate->set_kind(route::EXECUTION_ROUTE_KIND_DHT);
             // The pool agrees with the decision on purpose, so what does not fit is the
             // distributed kind.
             candidate->set_pool(route::EXECUTION_CANDIDATE_POOL_STANDARD);
             candidate->mutable_dht()->set_charge_disposition(route::EXECUTION_CHARGE_DISPOSITION_PAID);
             candidate->set_candidate_sha256(std::string(32, 'c'));
         }},
        {"a candidate of another pool", [=](auto& r) {
             // Changes one candidate and leaves the decision's selected pool alone, so the two
             // disagree.
             decision(r)->mutable_candidates(1)->set_pool(route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT);
         }},
        {"the same candidate twice", [=](auto& r) { *decision(r)->add_candidates() = r.decision().candidates(1); }},
        {"a local kind with a LAN target", [=](auto& r) {
             // The LAN target stays in place; kind and target each make sense alone and only
             // contradict each other.
             decision(r)->mutable_candidates(1)->set_kind(route::EXECUTION_ROUTE_KIND_LOCAL);
         }},
        {"a candidate without target", [=](auto& r) { decision(r)->mutable_candidates(1)->clear_lan(); }},
        {"a selection that names no candidate", [](auto& r) { r.set_selected_candidate_sha256(std::string(32, 's')); }},
        {"a selection of 31 bytes", [](auto& r) { r.set_selected_candidate_sha256(std::string(31, 's')); }},
        {"more attempts than candidates", [](auto& r) {
             // The builder's attempt and two copies make three, against two candidates.
             for (int extra = 0; extra < 2; ++extra) {
                 *r.add_attempts() = r.attempts(0);
             }
         }},
        {"two attempts on one candidate", [](auto& r) { *r.add_attempts() = r.attempts(0); }},
        {"an attempt that ends before it starts", [](auto& r) {
             // One second before the start is enough; the time is taken from the attempt itself,
             // so the case does not depend on the builder's clock values.
             r.mutable_attempts(0)->mutable_finished_at()->set_seconds(r.attempts(0).started_at().seconds() - 1);
         }},
        {"an attempt for another request", [](auto& r) { r.mutable_attempts(0)->set_request_sha256(std::string(32, 'q')); }},
        {"an attempt without start", [](auto& r) { r.mutable_attempts(0)->clear_started_at(); }},
        {"a local attempt that charged", [](auto& r) { r.mutable_attempts(0)->set_charged_credit_units(1); }},
        {"a local attempt with a charge disposition", [](auto& r) {
             // A LAN attempt has no distributed charge, so even a disposition that costs nothing
             // is refused.
             r.mutable_attempts(0)->set_charge_disposition(route::EXECUTION_CHARGE_DISPOSITION_ZERO_PRICE);
         }},
        {"succeeded with cleanup pending", [](auto& r) { r.set_cleanup_state(route::EXECUTION_CLEANUP_STATE_PENDING); }},
        {"succeeded without attempts", [](auto& r) { r.clear_attempts(); }},
        {"succeeded without response digest", [](auto& r) { r.clear_response_sha256(); }},
        {"succeeded with a failure reason", [](auto& r) { r.set_failure_reason(route::EXECUTION_FAILURE_REASON_TIMEOUT); }},
        {"failed with reason cancelled", [](auto& r) {
             r.set_state(route::EXECUTION_ROUTE_STATE_FAILED);
             // The response digest goes along with the succeeded state, so that the reason is what
             // contradicts the new state.
             r.clear_response_sha256();
             r.set_failure_reason(route::EXECUTION_FAILURE_REASON_CANCELLED);
         }},
        {"cleanup failed outside result unknown", [](auto& r) { r.set_cleanup_state(route::EXECUTION_CLEANUP_STATE_FAILED); }},
        {"state unspecified", [](auto& r) { r.set_state(route::EXECUTION_ROUTE_STATE_UNSPECIFIED); }},
        {"a state number the protocol does not declare", [](auto& r) { r.set_state(static_cast<route::ExecutionRouteState>(42)); }},
        {"running without selection", [](auto& r) { r.clear_selected_candidate_sha256(); }, false,
         route::EXECUTION_ROUTE_STATE_RUNNING},
        {"resolved with a response", [](auto& r) { r.set_response_sha256(std::string(32, 'r')); }, false,
         route::EXECUTION_ROUTE_STATE_RESOLVED},
        {"explicit pool with no credits allowed", [=](auto& r) {
             snapshot(r)->set_dht_max_credit_units(0);
             // The charge drops to 0 together with the limit; otherwise the attempt would also
             // exceed what is allowed, and the refusal would not show that a limit of 0 is refused
             // by itself.
             r.mutable_attempts(0)->set_charged_credit_units(0);
         }, true},
        {"explicit pool under a ceiling without it", [=](auto& r) {
             // The pool and its candidates stay as they were; only the ceiling no longer reaches
             // as far as the distributed route.
             snapshot(r)->set_ceiling(route::EXECUTION_ROUTE_CEILING_LOCAL_LAN);
         }, true},
        {"explicit pool with a local candidate", [=](auto& r) {
             auto* candidate = decision(r)->add_candidates();
             candidate->set_kind(route::EXECUTION_ROUTE_KIND_LOCAL);
             // The candidate is given the decision's own pool and a target that suits its kind,
             // which leaves the local kind as the thing refused.
             candidate->set_pool(route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT);
             candidate->mutable_local()->set_capability_revision(1);
         }, true},
        {"charged more than the limit", [](auto& r) { r.mutable_attempts(0)->set_charged_credit_units(41); }, true},
        {"charged 2^63 and more", [](auto& r) { r.mutable_attempts(0)->set_charged_credit_units(kNegative); }, true},
        {"a distributed attempt with another charge", [](auto& r) {
             // The attempt still names the paid candidate, so its disposition no longer agrees
             // with the candidate it ran on.
             r.mutable_attempts(0)->set_charge_disposition(route::EXECUTION_CHARGE_DISPOSITION_ZERO_PRICE);
         }, true},
        {"a zero-price attempt that charged", [](auto& r) {
             // Candidate 0 is the zero-price one. Selection, attempt and disposition all move to
             // it, so they agree with each other, and the charge left over from the paid route is
             // the only contradiction.
             const std::string zeroPrice = r.decision().candidates(0).candidate_sha256();
             r.set_selected_candidate_sha256(zeroPrice);
             r.mutable_attempts(0)->set_candidate_sha256(zeroPrice);
             r.mutable_attempts(0)->set_charge_disposition(route::EXECUTION_CHARGE_DISPOSITION_ZERO_PRICE);
         }, true},
        {"a distributed candidate without charge disposition", [=](auto& r) {
             // Breaks the candidate that is not selected: candidates are checked even when no
             // attempt ran on them.
             decision(r)->mutable_candidates(0)->mutable_dht()->set_charge_disposition(
                 route::EXECUTION_CHARGE_DISPOSITION_UNSPECIFIED);
         }, true},
    };
    for (const Case& c : cases) {
        RouteReceiptRecipe recipe;
        recipe.explicitDht = c.explicitDht;
        recipe.state = c.state;
        route::ExecutionRouteReceipt receipt = buildRouteReceipt(recipe);
        // Proves that the receipt is valid before it is changed. Without this a faulty recipe
        // would be refused for its own reasons and the case would pass without testing its check.
        // Being fatal, it ends the test at the first bad baseline.
        ASSERT_FALSE(refused(test::wireOf(receipt), test::builderAuthority())) << "baseline of " << c.name;
        c.change(receipt);
        // Seals the changed receipt anew. For "revision 0" the seal then covers the 0, and the
        // refusal has to come from the revision check.
        test::sealRouteReceipt(receipt);
        EXPECT_TRUE(refused(test::wireOf(receipt), test::builderAuthority())) << c.name;
    }
}

// Covers the opposite of the table above: the field values are valid and the bytes or the seals
// are not.
TEST(ReceiptMappingTest, RefusesBrokenSealsAndUnsealedBytes)
{
    const route::ExecutionRouteReceipt valid = buildRouteReceipt({});
    // The last cases append to these bytes. 38 00 is the tag of field 7 as a varint (0x38 = 7 * 8
    // + 0) with the value 0, and 50 09 is field 10 with the value 9.
    const QByteArray wire = test::wireOf(valid);

    // A seal computed over an encoding that includes the seal field itself.
    route::ExecutionRouteReceipt selfSealed = valid;
    // The canonical receipt encoding leaves out field 9, the seal itself. Here that field is still
    // in the hashed bytes, so the digest has the right length and label but differs from the one
    // the mapping computes.
    selfSealed.set_receipt_sha256(test::routeSeal("brivanta.route.receipt.v1", valid.SerializeAsString()));
    EXPECT_TRUE(refused(test::wireOf(selfSealed), test::builderAuthority()));

    // Each inner seal broken while the outer ones are recomputed over it.
    const std::vector<std::function<void(route::ExecutionRouteReceipt&)>> inner = {
        [](auto& r) { r.mutable_decision()->mutable_authority()->mutable_resource_limits()->set_limits_sha256(std::string(32, 'l')); },
        [](auto& r) { r.mutable_decision()->mutable_authority()->set_authority_sha256(std::string(32, 'a')); },
        [](auto& r) { r.mutable_decision()->set_decision_sha256(std::string(32, 'd')); },
    };
    // Each false seal is 32 bytes long, so it cannot be refused for its length. Starting from a
    // copy of the valid receipt keeps one broken seal from carrying over to the next round.
    for (const auto& breakSeal : inner) {
        route::ExecutionRouteReceipt broken = valid;
        breakSeal(broken);
        // Computes the receipt seal over the false inner one. The seal field is cleared in a copy
        // first, because a cleared field is not written and the hashed bytes must not contain the
        // seal; hence the lambda called on the spot.
        broken.set_receipt_sha256(test::routeSeal("brivanta.route.receipt.v1", [&] {
            route::ExecutionRouteReceipt unsealed = broken;
            unsealed.clear_receipt_sha256();
            return unsealed.SerializeAsString();
        }()));
        EXPECT_TRUE(refused(test::wireOf(broken), test::builderAuthority()));
    }

    // An explicit zero on the wire that the library would drop is still covered by the seal.
    EXPECT_TRUE(refused(wire + QByteArray::fromHex("3800"), test::builderAuthority()));
    // So is an enum number the protocol does not declare, and a field it does not declare.
    EXPECT_TRUE(refused(wire + QByteArray::fromHex("5009"), test::builderAuthority()));
    // The tag takes two bytes: f8 01 is 248 = 31 * 8 + 0, so this is field 31 as a varint with the
    // value 1.
    EXPECT_TRUE(refused(wire + QByteArray::fromHex("f80101"), test::builderAuthority()));
    // Bytes that do not decode at all.
    EXPECT_TRUE(refused(QByteArray::fromHex("0aff"), test::builderAuthority()));
}

}  // namespace
}  // namespace tolvane
