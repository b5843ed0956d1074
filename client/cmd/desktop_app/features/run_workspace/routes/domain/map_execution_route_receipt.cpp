/*
 * Turns the received bytes of one execution route receipt into a view, or throws a single kind of
 * failure. The bytes are parsed for reading the fields, while the seals are checked on the raw
 * bytes, with each nested part cut out of its parent's bytes. Checks run from the outside in:
 * receipt, decision, operation, authority, candidates, selection, attempts, credits and state.
 * Later steps lean on earlier ones, for example on the candidate list being non-empty and free of
 * duplicates, so their order matters. The view is returned only after the last check has passed.
 */
#include "features/run_workspace/routes/domain/map_execution_route_receipt.h"

#include "features/run_workspace/routes/domain/canonical_wire.h"
#include "features/run_workspace/routes/domain/route_identifiers.h"
#include "features/run_workspace/routes/domain/route_seal.h"
#include "features/run_workspace/routes/domain/route_seal_labels.h"
#include "features/run_workspace/routes/domain/route_wire_enums.h"

#include "brivanta/facade/route/route.pb.h"

#include <QCryptographicHash>

#include <optional>

namespace tolvane {

namespace {

namespace route = brivanta::facade::route;
using google::protobuf::Timestamp;

// Upper bounds on what a receipt may claim, each inclusive: 64 MiB for requests, 512 MiB for
// responses, one minute of queueing, 30 minutes each of execution and CPU time, and 128 GiB of GPU
// memory.
constexpr int kMaxCandidates = 16;
constexpr qint64 kMaxRequestBytes = 67'108'864;
constexpr qint64 kMaxResponseBytes = 536'870'912;
constexpr qint64 kMaxQueueMilliseconds = 60'000;
constexpr qint64 kMaxExecutionMilliseconds = 1'800'000;
constexpr qint64 kMaxCpuMilliseconds = 1'800'000;
constexpr qint64 kMaxGpuMemoryBytes = 137'438'953'472;
// The range of a representable point in time: 100,000,000 days either side of the epoch.
constexpr qint64 kMaxEpochSeconds = 8'640'000'000'000;

// Seal fields, cleared for their own check.
constexpr int kReceiptSealField = 9;
constexpr int kDecisionSealField = 6;
constexpr int kAuthoritySealField = 7;
constexpr int kLimitsSealField = 7;
constexpr int kCandidateSealField = 5;
// Where the sealed parts sit on the wire.
constexpr int kReceiptDecisionField = 1;
// Field numbers are relative to the enclosing message, so the limits are reached in three steps:
// field 1 of the receipt, field 3 of that decision, field 9 of that authority.
constexpr int kDecisionAuthorityField = 3;
constexpr int kDecisionCandidatesField = 5;
constexpr int kAuthorityLimitsField = 9;

// What later steps need of a candidate that passed its checks. The hex digest is its identity:
// duplicates, the selection and the attempts are matched by it. The charge disposition keeps its
// default for local and LAN candidates.
struct Candidate {
    RouteReceiptKind kind = RouteReceiptKind::local;
    RouteDhtChargeDisposition chargeDisposition = RouteDhtChargeDisposition::notApplicable;
    QString sha256Hex;
};

// Being noreturn lets functions that return a value end in a refusal, as validateIntent does.
[[noreturn]] void refuse()
{
    throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);
}

// Each failed check gives the same failure code, so the caller cannot tell from the code which
// rule was broken.
void require(bool condition)
{
    if (!condition) {
        refuse();
    }
}

// Unsigned values are compared as signed: 2^63 and above count as negative.
qint64 s64(std::uint64_t value)
{
    return static_cast<qint64>(value);
}

QByteArrayView view(const std::string& bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool sealed(const char* label, const google::protobuf::Descriptor& type, QByteArrayView wire, int sealField,
            const std::string& stored)
{
    return validRouteSeal(label, type, wire, sealField, view(stored));
}

// Microseconds since the epoch; refused unless after the epoch and representable.
qint64 timestamp(const Timestamp& value)
{
    // The upper bound also keeps the multiplication below within 64 bits: 8.64e12 seconds become
    // 8.64e18 microseconds, under the limit of about 9.22e18. Nanoseconds are cut down to whole
    // microseconds, so 1 s and 2,500 ns give 1,000,002.
    require(value.seconds() > 0 && value.seconds() <= kMaxEpochSeconds);
    return value.seconds() * 1'000'000 + value.nanos() / 1000;
}

// Checks the policy, the limits and both seals of the snapshot. The caller has already made sure
// that policy and limits are present and that the authority's own seal is 32 bytes long;
// authorityWire must be the bytes the snapshot was decoded from.
void validateAuthority(const route::ExecutionRouteAuthoritySnapshot& snapshot, QByteArrayView authorityWire)
{
    const auto& policy = snapshot.policy();
    require(canonicalRouteId(policy.policy_id()) && s64(policy.revision()) > 0 && isRouteDigest(view(policy.digest_sha256())));
    require(snapshot.ceiling() != route::EXECUTION_ROUTE_CEILING_UNSPECIFIED);
    require(snapshot.data_class() != route::EXECUTION_DATA_CLASS_UNSPECIFIED);

    const auto& limits = snapshot.resource_limits();
    // Zero is refused for these five limits. GPU memory is the exception and may be zero.
    require(s64(limits.max_request_bytes()) > 0 && s64(limits.max_response_bytes()) > 0
            && s64(limits.max_queue_milliseconds()) > 0 && s64(limits.max_execution_milliseconds()) > 0
            && s64(limits.max_cpu_milliseconds()) > 0 && isRouteDigest(view(limits.limits_sha256())));
    // A GPU limit of 2^63 or more would otherwise pass the upper bound as a negative number.
    require(s64(limits.max_gpu_memory_bytes()) >= 0);
    require(s64(limits.max_request_bytes()) <= kMaxRequestBytes && s64(limits.max_response_bytes()) <= kMaxResponseBytes
            && s64(limits.max_queue_milliseconds()) <= kMaxQueueMilliseconds
            && s64(limits.max_execution_milliseconds()) <= kMaxExecutionMilliseconds
            && s64(limits.max_cpu_milliseconds()) <= kMaxCpuMilliseconds
            && s64(limits.max_gpu_memory_bytes()) <= kMaxGpuMemoryBytes);

    require(sealed(route_seal::kAuthorityLabel, *route::ExecutionRouteAuthoritySnapshot::descriptor(), authorityWire,
                   kAuthoritySealField, snapshot.authority_sha256()));
    // The limits carry a seal of their own, checked on their bytes inside the authority, with a
    // different label. Both seals use field number 7, each within its own message.
    require(sealed(route_seal::kLimitsLabel, *route::ExecutionResourceLimits::descriptor(),
                   mergedWireField(authorityWire, kAuthorityLimitsField), kLimitsSealField, limits.limits_sha256()));
}

// Gives true for an explicit DHT route and false for a standard one; any other pairing of intent
// and pool is refused. The result decides which candidate kinds and credits are accepted later.
bool validateIntent(const route::ExecutionRouteDecision& decision)
{
    const auto& snapshot = decision.authority();
    if (decision.intent() == route::EXECUTION_ROUTE_INTENT_STANDARD_LB
        && decision.selected_pool() == route::EXECUTION_CANDIDATE_POOL_STANDARD) {
        return false;
    }
    // An explicit DHT route also needs the ceiling that permits it and a positive credit cap. The
    // standard route has the opposite rule, a cap of zero, which mapVerified enforces with the
    // credits.
    if (decision.intent() == route::EXECUTION_ROUTE_INTENT_EXPLICIT_DHT_LB
        && decision.selected_pool() == route::EXECUTION_CANDIDATE_POOL_DHT_EXPLICIT
        && snapshot.ceiling() == route::EXECUTION_ROUTE_CEILING_LOCAL_LAN_DHT_EXPLICIT
        && s64(snapshot.dht_max_credit_units()) > 0) {
        return true;
    }
    refuse();
}

// Returns the candidates in wire order. candidateWires holds the raw bytes of the same candidates,
// and the two lists are paired by index.
QList<Candidate> validateCandidates(const route::ExecutionRouteDecision& decision, bool explicitDht,
                                    const QList<QByteArray>& candidateWires)
{
    // Without equal counts, a seal could be checked against another candidate's bytes, or the
    // index below could run past the list.
    require(candidateWires.size() == decision.candidates_size());
    QList<Candidate> candidates;
    for (int index = 0; index < decision.candidates_size(); ++index) {
        const auto& candidate = decision.candidates(index);
        require(isRouteDigest(view(candidate.candidate_sha256())));
        require(candidate.pool() == decision.selected_pool());
        require(sealed(route_seal::kCandidateLabel, *route::ExecutionRouteCandidate::descriptor(),
                       candidateWires.at(index), kCandidateSealField, candidate.candidate_sha256()));
        Candidate accepted;
        accepted.sha256Hex = routeHex(view(candidate.candidate_sha256()));
        // Digests must be unique, because the selection and the attempts name a candidate by
        // digest alone. With at most 16 candidates a linear search is enough.
        for (const Candidate& earlier : candidates) {
            require(earlier.sha256Hex != accepted.sha256Hex);
        }
        // The declared kind and the matching details must both be present; a LAN kind carrying
        // only local details is refused.
        if (candidate.kind() == route::EXECUTION_ROUTE_KIND_LOCAL && candidate.has_local()) {
            accepted.kind = RouteReceiptKind::local;
        } else if (candidate.kind() == route::EXECUTION_ROUTE_KIND_LAN && candidate.has_lan()) {
            accepted.kind = RouteReceiptKind::lan;
        } else if (candidate.kind() == route::EXECUTION_ROUTE_KIND_DHT && candidate.has_dht()) {
            accepted.kind = RouteReceiptKind::dht;
            accepted.chargeDisposition = route_wire::dhtCharge(candidate.dht().charge_disposition());
        } else {
            refuse();
        }
        // An explicit DHT decision may list DHT candidates only, and a standard one may list none.
        require((accepted.kind == RouteReceiptKind::dht) == explicitDht);
        candidates.append(accepted);
    }
    return candidates;
}

// Finds the candidate the receipt names as selected. An empty digest means nothing is selected yet
// and is accepted here; validateStateCoherence later refuses it for the reserving and running
// states.
std::optional<Candidate> selectedCandidate(const route::ExecutionRouteReceipt& receipt, const QList<Candidate>& candidates)
{
    if (receipt.selected_candidate_sha256().empty()) {
        return std::nullopt;
    }
    require(isRouteDigest(view(receipt.selected_candidate_sha256())));
    const QString hex = routeHex(view(receipt.selected_candidate_sha256()));
    std::optional<Candidate> selected;
    for (const Candidate& candidate : candidates) {
        if (candidate.sha256Hex == hex) {
            require(!selected);
            selected = candidate;
        }
    }
    // A well-formed digest that matches none of the decision's candidates is refused.
    require(selected.has_value());
    return selected;
}

// Checks each attempt against the candidate it tried and keeps its stage and charge. Wire order is
// preserved, because mapVerified reads the failure stage from the last summary.
QList<RouteAttemptSummary> mapAttempts(const route::ExecutionRouteReceipt& receipt, const QList<Candidate>& candidates,
                                       const std::string& requestSha256)
{
    // A candidate may be tried once at most, so there cannot be more attempts than candidates.
    require(receipt.attempts_size() <= candidates.size());
    QList<RouteAttemptSummary> summaries;
    QList<QString> used;
    for (const auto& attempt : receipt.attempts()) {
        require(isRouteDigest(view(attempt.candidate_sha256())));
        // Ties the attempt to the operation's own request. That digest was checked for length
        // before, so equality covers the length here too.
        require(attempt.request_sha256() == requestSha256);
        require(attempt.has_started_at() && attempt.has_finished_at());
        // Equal start and finish times are accepted. Both calls also refuse times outside the
        // representable range.
        require(timestamp(attempt.finished_at()) >= timestamp(attempt.started_at()));

        const QString hex = routeHex(view(attempt.candidate_sha256()));
        const Candidate* tried = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.sha256Hex == hex) {
                tried = &candidate;
            }
        }
        // The digest must belong to a listed candidate and must not have been used by an earlier
        // attempt.
        require(tried != nullptr && !used.contains(hex));
        used.append(hex);

        // Charged units of 2^63 and more would count as negative and shrink the sum.
        require(s64(attempt.charged_credit_units()) >= 0);
        if (tried->kind == RouteReceiptKind::dht) {
            // The attempt must repeat the disposition its candidate was sealed with, and a
            // zero-price candidate may charge nothing. A paid one may still report zero units.
            require(route_wire::dhtCharge(attempt.charge_disposition()) == tried->chargeDisposition);
            require(tried->chargeDisposition != RouteDhtChargeDisposition::zeroPrice || attempt.charged_credit_units() == 0);
        } else {
            // Local and LAN attempts carry no charge. The wire value is compared directly, since
            // dhtCharge refuses the unspecified value that is required here.
            require(attempt.charge_disposition() == route::EXECUTION_CHARGE_DISPOSITION_UNSPECIFIED
                    && attempt.charged_credit_units() == 0);
        }
        summaries.append({route_wire::stage(attempt.stage()), s64(attempt.charged_credit_units())});
    }
    return summaries;
}

// Checks that state, failure reason, response digest and cleanup state fit together. Each field
// may be valid alone and still contradict the others, such as a succeeded receipt with a failure
// reason.
void validateStateCoherence(const route::ExecutionRouteReceipt& receipt)
{
    const int state = receipt.state();
    const int reason = receipt.failure_reason();
    const int cleanup = receipt.cleanup_state();
    const bool terminal = state == route::EXECUTION_ROUTE_STATE_SUCCEEDED || state == route::EXECUTION_ROUTE_STATE_FAILED
        || state == route::EXECUTION_ROUTE_STATE_CANCELLED || state == route::EXECUTION_ROUTE_STATE_TIMED_OUT
        || state == route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN;
    // A finished route cannot still have cleanup pending, and failed cleanup is accepted only
    // together with an unknown result.
    require(!(terminal && cleanup == route::EXECUTION_CLEANUP_STATE_PENDING));
    require(cleanup != route::EXECUTION_CLEANUP_STATE_FAILED || state == route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN);

    const bool noResponse = receipt.response_sha256().empty();
    const bool noReason = reason == route::EXECUTION_FAILURE_REASON_UNSPECIFIED;
    switch (state) {
    case route::EXECUTION_ROUTE_STATE_RESOLVED: require(noReason && noResponse); break;
    case route::EXECUTION_ROUTE_STATE_RESERVING:
    case route::EXECUTION_ROUTE_STATE_RUNNING:
        // Work that is reserving or running must already have a candidate. Since selectedCandidate
        // has matched a non-empty digest by now, this check refuses the empty one.
        require(noReason && isRouteDigest(view(receipt.selected_candidate_sha256())) && noResponse);
        break;
    case route::EXECUTION_ROUTE_STATE_SUCCEEDED:
        // Success is the one state with a response digest. It also needs at least one attempt and
        // completed cleanup.
        require(noReason && isRouteDigest(view(receipt.response_sha256())) && receipt.attempts_size() > 0
                && cleanup == route::EXECUTION_CLEANUP_STATE_COMPLETED);
        break;
    case route::EXECUTION_ROUTE_STATE_FAILED:
        // Cancellation and an unknown result have states of their own and may not hide behind a
        // plain failure. A timeout reason is still accepted here.
        require(!noReason && reason != route::EXECUTION_FAILURE_REASON_CANCELLED
                && reason != route::EXECUTION_FAILURE_REASON_RESULT_UNKNOWN && noResponse);
        break;
    case route::EXECUTION_ROUTE_STATE_CANCELLED:
        require(reason == route::EXECUTION_FAILURE_REASON_CANCELLED && noResponse);
        break;
    case route::EXECUTION_ROUTE_STATE_TIMED_OUT:
        require(reason == route::EXECUTION_FAILURE_REASON_TIMEOUT && noResponse);
        break;
    case route::EXECUTION_ROUTE_STATE_RESULT_UNKNOWN:
        require(reason == route::EXECUTION_FAILURE_REASON_RESULT_UNKNOWN && noResponse);
        break;
    // State numbers without a case above are refused.
    default: refuse();
    }
}

// Runs the checks in numbered order and fills the view. receiptWire must be the bytes that receipt
// was parsed from, since fields are read from one and seals checked on the other.
ExecutionRouteReceiptView mapVerified(const route::ExecutionRouteReceipt& receipt, QByteArrayView receiptWire,
                                      const ExecutionRouteAuthority& authority)
{
    // 1. The receipt and its seal.
    require(receipt.has_decision() && s64(receipt.revision()) > 0 && receipt.has_updated_at()
            && isRouteDigest(view(receipt.receipt_sha256())));
    require(sealed(route_seal::kReceiptLabel, *route::ExecutionRouteReceipt::descriptor(), receiptWire,
                   kReceiptSealField, receipt.receipt_sha256()));

    // 2. The decision and its seal.
    const auto& decision = receipt.decision();
    // The nested bytes are cut from what was received instead of being serialized again, so the
    // decision's seal is checked on the sender's encoding.
    const QByteArray decisionWire = mergedWireField(receiptWire, kReceiptDecisionField);
    require(canonicalRouteId(decision.decision_id()) && decision.has_operation() && decision.has_authority()
            && decision.has_expires_at() && isRouteDigest(view(decision.decision_sha256())));
    // The lower bound matters below as well: without a selection, the charge disposition is read
    // from the first candidate.
    require(decision.candidates_size() >= 1 && decision.candidates_size() <= kMaxCandidates);
    require(sealed(route_seal::kDecisionLabel, *route::ExecutionRouteDecision::descriptor(), decisionWire,
                   kDecisionSealField, decision.decision_sha256()));

    // 3. The operation.
    const auto& operation = decision.operation();
    // The run id must be the one that was asked for; a correctly sealed receipt for another run is
    // refused.
    require(canonicalRouteId(operation.operation_id()) && s64(operation.revision()) > 0
            && QString::fromStdString(operation.run_id()) == authority.runId
            && isRouteDigest(view(operation.request_sha256())) && isRouteDigest(view(operation.run_snapshot_sha256())));

    // 4. The authority it was decided under, against the one asked with.
    const auto& snapshot = decision.authority();
    // Profile, profile generation, space and space revision must all match. A receipt decided at
    // space revision 4 is refused when the request was made at revision 5.
    require(QString::fromStdString(snapshot.profile_id()) == authority.identityScope.profileId
            && s64(snapshot.profile_generation()) == authority.identityScope.profileGeneration
            && QString::fromStdString(snapshot.space_id()) == authority.spaceId
            && s64(snapshot.space_revision()) == authority.spaceRevision);
    // Presence comes first because protobuf getters return a default message for an absent field,
    // which would hide that it is missing.
    require(snapshot.has_policy() && snapshot.has_resource_limits() && isRouteDigest(view(snapshot.authority_sha256())));
    validateAuthority(snapshot, mergedWireField(decisionWire, kDecisionAuthorityField));

    // 5. Intent, candidates, selection, attempts.
    const bool explicitDht = validateIntent(decision);
    const QList<Candidate> candidates =
        validateCandidates(decision, explicitDht, wireFieldPayloads(decisionWire, kDecisionCandidatesField));
    const std::optional<Candidate> selected = selectedCandidate(receipt, candidates);
    const QList<RouteAttemptSummary> attempts = mapAttempts(receipt, candidates, operation.request_sha256());

    // 6. What the view shows.
    ExecutionRouteReceiptView result;
    result.state = route_wire::state(receipt.state());
    result.failureReason = route_wire::reason(receipt.failure_reason());
    // The stage comes from the last attempt whatever the state, and is none when nothing was
    // attempted.
    result.failureStage = attempts.isEmpty() ? RouteFailureStage::none : attempts.constLast().stage;
    // Without a selection the kind still tells the two intents apart, as two different pending
    // values.
    result.kind = selected ? selected->kind
                           : (explicitDht ? RouteReceiptKind::explicitDhtPending : RouteReceiptKind::pending);
    // Before a selection, the first candidate stands in for the rest, although the candidates may
    // differ in price disposition.
    result.chargeDisposition = !explicitDht ? RouteDhtChargeDisposition::notApplicable
                                            : (selected ? selected->chargeDisposition : candidates.constFirst().chargeDisposition);

    // 7. Credits.
    qint64 charged = 0;
    // Each charge is already known to be non-negative, so only the sum can go wrong. An overflow
    // is refused instead of wrapping to a small or negative total.
    for (const RouteAttemptSummary& attempt : attempts) {
        require(!__builtin_add_overflow(charged, attempt.chargedCreditUnits, &charged));
    }
    const qint64 maxCredits = s64(snapshot.dht_max_credit_units());
    if (!explicitDht) {
        require(maxCredits == 0 && charged == 0);
    }
    // The cap is inclusive: with a cap of 10, charges of 4 and 6 pass, while 4 and 7 are refused.
    require(maxCredits >= charged);

    // 8. State coherence and the time of the last change.
    validateStateCoherence(receipt);
    // Called for its range check alone; the view does not carry the time.
    timestamp(receipt.updated_at());

    // 9. The view.
    const auto& limits = snapshot.resource_limits();
    result.operationId = QString::fromStdString(operation.operation_id());
    result.runId = QString::fromStdString(operation.run_id());
    result.revision = s64(receipt.revision());
    result.cleanupState = route_wire::cleanup(receipt.cleanup_state());
    result.dhtMaxCreditUnits = maxCredits;
    result.chargedCreditUnits = charged;
    result.limits = {s64(limits.max_request_bytes()), s64(limits.max_response_bytes()),
                     s64(limits.max_queue_milliseconds()), s64(limits.max_execution_milliseconds()),
                     s64(limits.max_cpu_milliseconds()), s64(limits.max_gpu_memory_bytes())};
    result.attempts = attempts;
    // These two digests differ: the first is the receipt's stored seal, the second a plain SHA-256
    // of the received bytes, seal field included and without a label.
    result.receiptSha256Hex = routeHex(view(receipt.receipt_sha256()));
    result.wireSha256Hex = routeHex(QCryptographicHash::hash(receiptWire, QCryptographicHash::Sha256));
    return result;
}

}  // namespace

// Bytes that do not parse are refused before any seal is looked at.
ExecutionRouteReceiptView mapExecutionRouteReceipt(QByteArrayView receiptWire, const ExecutionRouteAuthority& authority)
{
    route::ExecutionRouteReceipt receipt;
    require(receipt.ParseFromArray(receiptWire.data(), static_cast<int>(receiptWire.size())));
    try {
        return mapVerified(receipt, receiptWire, authority);
    } catch (const CanonicalWireError&) {
        refuse();
    }
}

}  // namespace tolvane
