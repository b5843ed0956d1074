// The canonical encoding and the five seals against vectors computed once by an independent
// encoder: field order, packed numbers, maps, explicit zeros, and the refusals of unknown fields,
// unknown enum numbers and groups.

#include "features/run_workspace/routes/domain/canonical_wire.h"
#include "features/run_workspace/routes/domain/route_seal.h"
#include "features/run_workspace/routes/domain/route_seal_labels.h"
#include "tests/features/run_workspace/routes/golden_route_vectors.h"
#include "tests/features/run_workspace/routes/route_test_support.h"

#include "brivanta/facade/route/route.pb.h"
#include "tolvane/test/canonical_probe.pb.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace route = brivanta::facade::route;
using test::fromHex;

QByteArray canonicalHex(const google::protobuf::Descriptor& type, const QByteArray& wire, int omit = 0)
{
    return canonicalWire(type, wire, omit).toHex();
}

TEST(CanonicalWireTest, ProbesMatchTheGoldenEncodings)
{
    const auto& probe = *tolvane::test::CanonicalProbe::descriptor();
    // Fields on the wire in reverse order, packed numbers, a map, negatives and a oneof.
    EXPECT_EQ(canonicalHex(probe, fromHex(golden::kProbeShuffledWire)), QByteArray(golden::kProbeShuffledCanonical));
    // Explicit zeros (a plain scalar, a bool, a oneof member) stay; absent fields stay out.
    EXPECT_EQ(canonicalHex(probe, fromHex(golden::kProbeZerosWire)), QByteArray(golden::kProbeZerosCanonical));
}

TEST(CanonicalWireTest, TheLibraryWouldHaveLostTheExplicitZeros)
{
    // Why the encoding works from the received bytes: a decoded proto3 message forgets them.
    tolvane::test::CanonicalProbe decoded;
    const QByteArray wire = fromHex(golden::kProbeZerosWire);
    ASSERT_TRUE(decoded.ParseFromArray(wire.constData(), int(wire.size())));
    const QByteArray reencoded = QByteArray::fromStdString(decoded.SerializeAsString());
    EXPECT_NE(canonicalHex(*decoded.descriptor(), reencoded), QByteArray(golden::kProbeZerosCanonical));
}

TEST(CanonicalWireTest, ReceiptsMatchTheirGoldenEncodingAndAllFiveSeals)
{
    struct Golden {
        const char* wire;
        const char* canonical;
        const char* limits;
        const char* authority;
        const char* candidate;
        const char* decision;
        const char* receipt;
    };
    for (const Golden& g : {Golden{golden::kReceiptStandardWire, golden::kReceiptStandardCanonical,
                                   golden::kReceiptStandardLimitsSeal, golden::kReceiptStandardAuthoritySeal,
                                   golden::kReceiptStandardCandidateSeal, golden::kReceiptStandardDecisionSeal,
                                   golden::kReceiptStandardReceiptSeal},
                            Golden{golden::kReceiptDhtWire, golden::kReceiptDhtCanonical, golden::kReceiptDhtLimitsSeal,
                                   golden::kReceiptDhtAuthoritySeal, golden::kReceiptDhtCandidateSeal,
                                   golden::kReceiptDhtDecisionSeal, golden::kReceiptDhtReceiptSeal}}) {
        const QByteArray receipt = fromHex(g.wire);
        const QByteArray receiptCanonical = canonicalWire(*route::ExecutionRouteReceipt::descriptor(), receipt, 9);
        EXPECT_EQ(receiptCanonical.toHex(), QByteArray(g.canonical));
        EXPECT_EQ(routeSealDigest(route_seal::kReceiptLabel, receiptCanonical).toHex(), QByteArray(g.receipt));

        const QByteArray decision = mergedWireField(receipt, 1);
        EXPECT_EQ(routeSealDigest(route_seal::kDecisionLabel,
                                  canonicalWire(*route::ExecutionRouteDecision::descriptor(), decision, 6)).toHex(),
                  QByteArray(g.decision));
        const QByteArray authority = mergedWireField(decision, 3);
        EXPECT_EQ(routeSealDigest(route_seal::kAuthorityLabel,
                                  canonicalWire(*route::ExecutionRouteAuthoritySnapshot::descriptor(), authority, 7)).toHex(),
                  QByteArray(g.authority));
        EXPECT_EQ(routeSealDigest(route_seal::kLimitsLabel,
                                  canonicalWire(*route::ExecutionResourceLimits::descriptor(), mergedWireField(authority, 9), 7)).toHex(),
                  QByteArray(g.limits));
        EXPECT_EQ(routeSealDigest(route_seal::kCandidateLabel,
                                  canonicalWire(*route::ExecutionRouteCandidate::descriptor(), wireFieldPayloads(decision, 5).at(0), 5)).toHex(),
                  QByteArray(g.candidate));
    }
}

TEST(CanonicalWireTest, RefusesWhatTheSealCannotCover)
{
    const auto& probe = *tolvane::test::CanonicalProbe::descriptor();
    struct Case {
        const char* name;
        QByteArray wire;
        const char* message;
    };
    const Case cases[] = {
        {"undeclared field 99", QByteArray::fromHex("980601"), "canonical seal contains unknown fields"},
        {"enum number 7 not declared", QByteArray::fromHex("2007"), "canonical seal contains unknown fields"},
        {"string field sent as a varint", QByteArray::fromHex("7001"), "canonical seal contains unknown fields"},
        {"a group on the wire", QByteArray::fromHex("0b0c"), nullptr},
        {"a truncated length", QByteArray::fromHex("4205"), nullptr},
    };
    for (const Case& c : cases) {
        try {
            canonicalWire(probe, c.wire);
            ADD_FAILURE() << c.name << " was encoded";
        } catch (const CanonicalWireError& error) {
            if (c.message) {
                EXPECT_STREQ(error.what(), c.message) << c.name;
            }
        }
    }
    // An undeclared field nested inside a message fails the outer encoding too.
    EXPECT_THROW(canonicalWire(probe, QByteArray::fromHex("42021801")), CanonicalWireError);
}

TEST(CanonicalWireTest, OneofKeepsOnlyTheLastMemberAndMessagesMerge)
{
    const auto& probe = *tolvane::test::CanonicalProbe::descriptor();
    // label "a" then count 2: only the count remains, as decoding keeps it.
    EXPECT_EQ(canonicalHex(probe, QByteArray::fromHex("7201617802")), QByteArray("7802"));
    // inner {name "a"} then inner {delta 1}: one merged inner message.
    EXPECT_EQ(canonicalHex(probe, QByteArray::fromHex("42030a016142021002")), QByteArray("42050a01611002"));
}

}  // namespace
}  // namespace tolvane
