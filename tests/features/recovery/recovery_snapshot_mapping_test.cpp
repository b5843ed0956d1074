// The recovery snapshot on its way in: every rule of the snapshot and of its domain entries in
// the order they are checked, the failure codes, and which domains allow a read recovery.

#include "features/recovery/data/recovery_snapshot_mapping.h"

#include "testing/fake_recovery/recovery_messages.h"

#include "recovery_authority.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::kAuthority;
// The wire counterpart of kAuthority. The two must agree, or the authority and space rules would
// refuse the untouched message too. The cases depart from it one value at a time: p-2, 4, space-b
// and 8.
const test::RecoveryMessageAuthority kWire{"p-1", 3, "space-a", 7};

using Bend = std::function<void(rpb::RecoverySnapshot&)>;

// The label starts with the number of the rule in checking order, with a d for rules on a single
// domain entry.
struct Case {
    const char* rule;
    Bend bend;
};

// Relies on the fixed wire order javaServer, modelSource, lan, dht, local, which puts LAN at index
// 2. The reference points into the message, so use it at once and don't keep it across changes to
// the list.
rpb::RecoveryDomainSnapshot& lan(rpb::RecoverySnapshot& m)
{
    return *m.mutable_domains(2);
}

// Turns the expected throw into a value to compare. An exception of another type is not caught
// here and fails the test through GoogleTest.
RecoveryFailureReasonCode codeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RecoveryFailure& failure) {
        return failure.code();
    }
    ADD_FAILURE() << "accepted";
    // Reached when the call did not throw, which is already recorded as a failure. The value just
    // has to differ from the protocolViolation that the caller expects.
    return RecoveryFailureReasonCode::transport;
}

TEST(RecoverySnapshotMapping, EveryRuleInCheckingOrderRefusesWithProtocolViolation)
{
    // Two of the values sit right on a limit. A revision of 2^63 turns into -9223372036854775808
    // as a signed 64-bit number, so it fails like revision 0. The seconds value 253402300800 is
    // one past 9999-12-31T23:59:59Z, the last second a protobuf Timestamp may hold.
    const std::vector<Case> cases{
        // The snapshot's own rules.
        {"1 authority missing", [](auto& m) { m.clear_authority(); }},
        {"1 other profile", [](auto& m) { m.mutable_authority()->set_profile_id("p-2"); }},
        {"1 other generation", [](auto& m) { m.mutable_authority()->set_generation(4); }},
        {"2 other space", [](auto& m) { m.set_space_id("space-b"); }},
        {"2 other space revision", [](auto& m) { m.set_space_revision(8); }},
        {"3 revision 0", [](auto& m) { m.set_revision(0); }},
        {"3 revision 2^63 reads negative", [](auto& m) { m.set_revision(1ULL << 63); }},
        {"4 updatedAt missing", [](auto& m) { m.clear_updated_at(); }},
        {"5 out of order", [](auto& m) { m.mutable_domains()->SwapElements(1, 2); }},
        {"5 twice the same domain", [](auto& m) { m.mutable_domains(1)->set_domain(rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER); }},
        {"5 UI_NODE entry", [](auto& m) { m.mutable_domains(0)->set_domain(rpb::RECOVERY_FAULT_DOMAIN_UI_NODE); }},
        {"6 four entries", [](auto& m) { m.mutable_domains()->RemoveLast(); }},
        {"7 updatedAt out of range", [](auto& m) { m.mutable_updated_at()->set_seconds(253402300800LL); }},
        // The domain rules, on the LAN entry.
        {"d1 unknown domain", [](auto& m) { lan(m).set_domain(static_cast<rpb::RecoveryFaultDomain>(9)); }},
        {"d2 state unspecified", [](auto& m) { lan(m).set_state(rpb::RECOVERY_CONNECTIVITY_STATE_UNSPECIFIED); }},
        {"d3 unknown reason", [](auto& m) { lan(m).set_failure_reason(static_cast<rpb::RecoveryFailureReason>(8)); }},
        {"d4 policy unspecified", [](auto& m) { lan(m).set_replay_policy(rpb::RECOVERY_REPLAY_POLICY_UNSPECIFIED); }},
        {"d5 applicability unspecified",
         [](auto& m) { lan(m).set_applicability(rpb::RECOVERY_DOMAIN_APPLICABILITY_UNSPECIFIED); }},
        {"d6 revision 0", [](auto& m) { lan(m).set_revision(0); }},
        {"d7 changedAt missing", [](auto& m) { lan(m).clear_changed_at(); }},
        {"d8 offline without reason", [](auto& m) { lan(m).set_state(rpb::RECOVERY_CONNECTIVITY_STATE_OFFLINE); }},
        {"d8 online with backoff", [](auto& m) { lan(m).set_failure_reason(rpb::RECOVERY_FAILURE_REASON_BACKOFF); }},
        {"d9 dht replayed read-only",
         [](auto& m) { m.mutable_domains(3)->set_replay_policy(rpb::RECOVERY_REPLAY_POLICY_READ_ONLY_AUTO); }},
        {"d10 nextRetryAt bad nanos", [](auto& m) { lan(m).mutable_next_retry_at()->set_nanos(-1); }},
    };
    // All refusals share one code, so the label is what tells which rule let a message through.
    // The message is rebuilt for each case, so that exactly one thing is wrong with it.
    for (const auto& c : cases) {
        auto message = test::recoveryMessage(kWire, 12);
        c.bend(message);
        EXPECT_EQ(codeOf([&] { mapRecoverySnapshot(message, kAuthority); }),
                  RecoveryFailureReasonCode::protocolViolation)
            << c.rule;
    }
}

TEST(RecoverySnapshotMapping, AValidSnapshotKeepsTheCallersAuthorityAndTheFiveDomainsInOrder)
{
    auto message = test::recoveryMessage(kWire, 12);
    // State and reason go in together because they are checked as a pair: offline without a reason
    // is refused, and so is online with one.
    test::setDomainDown(message, rpb::RECOVERY_FAULT_DOMAIN_LAN, rpb::RECOVERY_CONNECTIVITY_STATE_DEGRADED,
                        rpb::RECOVERY_FAILURE_REASON_BACKOFF, 4);
    // The DHT rule does not work in reverse. A DHT entry with READ_ONLY_AUTO is refused, yet a LAN
    // entry with EXPLICIT_DHT_ONLY is accepted and must come through unchanged.
    lan(message).set_replay_policy(rpb::RECOVERY_REPLAY_POLICY_EXPLICIT_DHT_ONLY);
    // 1767225660 is 2026-01-01 00:01:00 UTC, one minute after the updatedAt expected below.
    lan(message).mutable_next_retry_at()->set_seconds(1'767'225'660);

    const RecoverySnapshot snapshot = mapRecoverySnapshot(message, kAuthority);

    EXPECT_EQ(snapshot.authority, kAuthority);
    EXPECT_EQ(snapshot.revision, 12);
    EXPECT_EQ(snapshot.updatedAt, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    QList<RecoveryFaultDomain> order;
    // Walks the container instead of looking domains up, so a wrong order, a missing domain or an
    // extra one all show in the list.
    for (const auto& [domain, entry] : snapshot.domains) {
        order.append(domain);
    }
    EXPECT_EQ(order, (QList<RecoveryFaultDomain>{RecoveryFaultDomain::javaServer, RecoveryFaultDomain::modelSource,
                                                 RecoveryFaultDomain::lan, RecoveryFaultDomain::dht,
                                                 RecoveryFaultDomain::local}));
    const auto& lanEntry = snapshot.domains.at(RecoveryFaultDomain::lan);
    EXPECT_EQ(lanEntry.state, RecoveryConnectivityState::degraded);
    EXPECT_EQ(lanEntry.failureReason, RecoveryFailureReason::backoff);
    EXPECT_EQ(lanEntry.replayPolicy, RecoveryReplayPolicy::explicitDhtOnly);
    EXPECT_EQ(lanEntry.revision, 4);
    EXPECT_EQ(lanEntry.nextRetryAt, QDateTime(QDate(2026, 1, 1), QTime(0, 1), Qt::UTC));
    // nextRetryAt may be absent and then has to stay empty, not become a date at the epoch.
    // updatedAt and changedAt are different: without them the snapshot is refused.
    EXPECT_FALSE(snapshot.domains.at(RecoveryFaultDomain::local).nextRetryAt.has_value());
    EXPECT_EQ(toString(RecoveryFaultDomain::lan), QStringLiteral("RecoveryFaultDomain.lan"));
}

TEST(RecoverySnapshotMapping, FailureCodesMapOneToOneAndAnythingElseIsAViolation)
{
    // The wire side is a plain int so that a number outside the enum, here 42, can be passed. It
    // ends up as protocolViolation just like UNSPECIFIED, so an unknown code does not pass for a
    // real failure reason.
    const std::vector<std::pair<int, RecoveryFailureReasonCode>> table{
        {rpb::RECOVERY_FAILURE_CODE_UNSPECIFIED, RecoveryFailureReasonCode::protocolViolation},
        {rpb::RECOVERY_FAILURE_CODE_INVALID_ARGUMENT, RecoveryFailureReasonCode::invalidArgument},
        {rpb::RECOVERY_FAILURE_CODE_PROFILE_GENERATION_MISMATCH, RecoveryFailureReasonCode::profileGenerationMismatch},
        {rpb::RECOVERY_FAILURE_CODE_SPACE_REVISION_MISMATCH, RecoveryFailureReasonCode::spaceRevisionMismatch},
        {rpb::RECOVERY_FAILURE_CODE_RECOVERY_UNAVAILABLE, RecoveryFailureReasonCode::recoveryUnavailable},
        {rpb::RECOVERY_FAILURE_CODE_REPLAY_FORBIDDEN, RecoveryFailureReasonCode::replayForbidden},
        {rpb::RECOVERY_FAILURE_CODE_REQUEST_CONFLICT, RecoveryFailureReasonCode::requestConflict},
        {rpb::RECOVERY_FAILURE_CODE_INTERNAL, RecoveryFailureReasonCode::internal},
        {42, RecoveryFailureReasonCode::protocolViolation},
    };
    for (const auto& [wire, code] : table) {
        EXPECT_EQ(recoveryFailureFromCode(wire).code(), code) << wire;
    }
    // Compares the characters, not the pointers. The text carries the name of the code, which is
    // what a log of the exception would show.
    EXPECT_STREQ(RecoveryFailure(RecoveryFailureReasonCode::transport).what(), "RecoveryFailure(transport)");
}

TEST(RecoverySnapshotMapping, ReadRecoveryNeedsAnApplicableNonDhtDomainThatIsDownAndReadOnly)
{
    // Applicability and replay policy are left at their defaults, which have to allow a read
    // recovery for the first check to hold.
    RecoveryDomainSnapshot down;
    down.domain = RecoveryFaultDomain::lan;
    down.state = RecoveryConnectivityState::offline;
    down.failureReason = RecoveryFailureReason::unreachable;
    // This has to be true first. It shows that each refusal below comes from the one property its
    // case changes.
    EXPECT_TRUE(down.supportsReadRecovery());

    // One change per case. In "online" the old reason unreachable stays, so the state alone must
    // refuse; in "replay forbidden" the policy stays, so the reason alone must.
    const std::vector<std::pair<const char*, std::function<void(RecoveryDomainSnapshot&)>>> refused{
        {"inactive", [](auto& d) { d.applicability = RecoveryDomainApplicability::inactive; }},
        {"dht", [](auto& d) { d.domain = RecoveryFaultDomain::dht; }},
        {"online", [](auto& d) { d.state = RecoveryConnectivityState::online; }},
        {"replay forbidden", [](auto& d) { d.failureReason = RecoveryFailureReason::sideEffectReplayForbidden; }},
        {"manual policy", [](auto& d) { d.replayPolicy = RecoveryReplayPolicy::sideEffectManualOnly; }},
    };
    for (const auto& [name, bend] : refused) {
        RecoveryDomainSnapshot domain = down;
        bend(domain);
        EXPECT_FALSE(domain.supportsReadRecovery()) << name;
    }
}

}  // namespace
}  // namespace tolvane
