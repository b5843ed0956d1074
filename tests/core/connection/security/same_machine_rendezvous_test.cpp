/*
 * Checks how a client decides that a server runs on the same machine. A fresh challenge, the
 * machine id and the server's nonce go into a proof made by the fake health service, and the
 * verifier has to reach the same bytes. The tests then spoil one input at a time and expect a
 * status naming that input. The challenge source and the byte comparison have tests of their own.
 */
#include "core/connection/security/same_machine_rendezvous.h"

#include "testing/fake_services/fake_health_service.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Status = SameMachineRendezvousStatus;

const QString kMachine = QString(64, QLatin1Char('a'));

QByteArray proofFromTheServerSide(const QString& machine, const QByteArray& challenge, const QByteArray& nonce)
{
    return QByteArray::fromStdString(test::FakeHealthService::proofFor(
        machine.toStdString(), challenge.toStdString(), nonce.toStdString()));
}

TEST(SameMachineRendezvous, ChecksIdentityNonceAndProofInOrder)
{
    const auto challenge = SameMachineRendezvousChallenge::secure();
    // A fixed nonce is enough here, as the proof is computed from this same value.
    const QByteArray nonce(32, '\x07');
    const QByteArray proof = proofFromTheServerSide(kMachine, challenge.bytes(), nonce);
    QByteArray lastByteFlipped = proof;
    // Flips the lowest bit and keeps the length, so the proof is still well formed and fails only
    // in the comparison, at its very last byte.
    lastByteFlipped[31] = static_cast<char>(lastByteFlipped[31] ^ 1);

    struct Case {
        const char* name;
        std::optional<QString> machine;
        QByteArray proof;
        QByteArray nonce;
        Status expected;
    };
    // Each refused row changes one argument of the matching row, so the status points to that
    // argument. The other machine's id is 64 lower-case characters and passes the format check,
    // which is why it ends as a mismatch and not as a missing identity.
    const std::vector<Case> cases{
        {"matching proof", kMachine, proof, nonce, Status::verified},
        {"no machine id", std::nullopt, proof, nonce, Status::localIdentityUnavailable},
        {"upper-case machine id", kMachine.toUpper(), proof, nonce, Status::localIdentityUnavailable},
        {"63 characters", kMachine.left(63), proof, nonce, Status::localIdentityUnavailable},
        {"31-byte nonce", kMachine, proof, nonce.left(31), Status::malformedServerNonce},
        {"33-byte nonce", kMachine, proof, nonce + 'x', Status::malformedServerNonce},
        {"short proof", kMachine, proof.left(31), nonce, Status::malformedProof},
        {"last byte differs", kMachine, lastByteFlipped, nonce, Status::proofMismatch},
        {"other machine", QString(64, QLatin1Char('b')), proof, nonce, Status::proofMismatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verifySameMachineRendezvous(challenge, c.machine, c.proof, c.nonce).status, c.expected) << c.name;
    }
}

TEST(SameMachineRendezvous, ChallengesAreFreshAnd32Bytes)
{
    const auto first = SameMachineRendezvousChallenge::secure();
    const auto second = SameMachineRendezvousChallenge::secure();
    EXPECT_EQ(first.bytes().size(), 32);
    EXPECT_NE(first.bytes(), second.bytes());
}

TEST(SameMachineRendezvous, ConstantTimeCompareNeedsEqualLengths)
{
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    // The shorter text is a prefix of the longer, so comparing just the common length would
    // wrongly accept it.
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
}

} // namespace
} // namespace tolvane
