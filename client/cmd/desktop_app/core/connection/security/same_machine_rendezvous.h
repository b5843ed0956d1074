#pragma once

// The keyed proof that the node agent runs on this machine. The UI sends a fresh 32-byte
// challenge with every ping; the node agent answers with its own 32-byte nonce and
//
//   proof = HMAC-SHA-256(key = machine id (64 lower-case hex characters, as UTF-8),
//                        label (50 bytes) || 0x00 || challenge (32) || 0x00 || server nonce (32))
//
// Both sides read the machine id from the same file, so only a process of this machine can answer.

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

inline constexpr char kSameMachineProofLabel[] = "tolvane/node-agent/same-machine-rendezvous-proof/1";
static_assert(sizeof(kSameMachineProofLabel) - 1 == 50, "the proof label is 50 bytes on both sides");

class SameMachineRendezvousChallenge {
public:
    static constexpr int kLength = 32;

    // 32 bytes from the platform's cryptographically secure source.
    static SameMachineRendezvousChallenge secure();

    const QByteArray& bytes() const { return bytes_; }

private:
    explicit SameMachineRendezvousChallenge(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QByteArray bytes_;
};

enum class SameMachineRendezvousStatus {
    verified,
    localIdentityUnavailable,
    malformedServerNonce,
    malformedProof,
    proofMismatch,
};

struct SameMachineRendezvousResult {
    SameMachineRendezvousStatus status;
};

// "^[0-9a-f]{64}$", case-sensitive.
bool isCanonicalMachineIdentity(const QString& identity);

// The proof the node agent must send (also what the fake node agent computes).
QByteArray sameMachineProof(const QString& machineIdentity, const QByteArray& challenge,
    const QByteArray& serverNonce);

// Never fails; the checks run in the order of the status list.
SameMachineRendezvousResult verifySameMachineRendezvous(const SameMachineRendezvousChallenge& challenge,
    const std::optional<QString>& machineIdentity, const QByteArray& proof, const QByteArray& serverNonce);

// Equal length, then every byte pair folded into one accumulator: no early exit.
bool constantTimeEquals(const QByteArray& left, const QByteArray& right);

} // namespace tolvane
