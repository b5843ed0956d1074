/*
 * Draws random challenges, computes the HMAC-SHA-256 proof over a challenge and a nonce, and
 * checks a received proof against one computed locally. Verification settles the machine identity
 * first, then the lengths of nonce and proof, and only then computes the expected proof for the
 * comparison. No state is shared between calls, so the caller has to keep the challenge it sent
 * until the answer arrives: the proof covers exactly those bytes.
 */
#include "core/connection/security/same_machine_rendezvous.h"

#include "core/utils/app_errors.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace tolvane {

SameMachineRendezvousChallenge SameMachineRendezvousChallenge::secure()
{
    QByteArray bytes(kLength, Qt::Uninitialized);
    // RAND_bytes returns 1 only on success. On any other result the buffer may still be
    // uninitialized, so it must not go out as a challenge.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kLength) != 1) {
        throw StateError(QStringLiteral("安全随机数不可用"));
    }
    return SameMachineRendezvousChallenge(std::move(bytes));
}

bool isCanonicalMachineIdentity(const QString& identity)
{
    if (identity.size() != 64) {
        return false;
    }
    // Only ASCII characters pass, so the UTF-8 key made from an accepted identity is exactly 64
    // bytes long.
    for (const QChar c : identity) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hexLetter = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        if (!digit && !hexLetter) {
            return false;
        }
    }
    return true;
}

QByteArray sameMachineProof(const QString& machineIdentity, const QByteArray& challenge,
    const QByteArray& serverNonce)
{
    QByteArray key = machineIdentity.toUtf8();
    // sizeof counts the literal's closing NUL, so one is taken off and the separator is appended
    // explicitly. With a 32-byte challenge and nonce the message is 50 + 1 + 32 + 1 + 32 = 116
    // bytes.
    QByteArray message(kSameMachineProofLabel, sizeof(kSameMachineProofLabel) - 1);
    message.append('\0').append(challenge).append('\0').append(serverNonce);
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.constData(), key.size(), reinterpret_cast<const unsigned char*>(message.constData()),
        static_cast<size_t>(message.size()), reinterpret_cast<unsigned char*>(digest.data()), &length);
    key.fill('\0');
    digest.resize(static_cast<int>(length));
    return digest;
}

bool constantTimeEquals(const QByteArray& left, const QByteArray& right)
{
    if (left.size() != right.size()) {
        return false;
    }
    unsigned char accumulator = 0;
    for (int i = 0; i < left.size(); ++i) {
        // XOR gives 0 only for equal bytes, and OR never clears a bit again: 0x41 against 0x43
        // leaves 0x02 in the accumulator to the end.
        accumulator |= static_cast<unsigned char>(left[i] ^ right[i]);
    }
    return accumulator == 0;
}

SameMachineRendezvousResult verifySameMachineRendezvous(const SameMachineRendezvousChallenge& challenge,
    const std::optional<QString>& machineIdentity, const QByteArray& proof, const QByteArray& serverNonce)
{
    // A missing identity becomes an empty string, fails the 64-character test and so shares its
    // status with a malformed one.
    const QString identity = machineIdentity.value_or(QString());
    if (!isCanonicalMachineIdentity(identity)) {
        return {SameMachineRendezvousStatus::localIdentityUnavailable};
    }
    // Bytes are 0..255 by construction, so only the lengths remain to check.
    if (serverNonce.size() != SameMachineRendezvousChallenge::kLength) {
        return {SameMachineRendezvousStatus::malformedServerNonce};
    }
    if (proof.size() != SameMachineRendezvousChallenge::kLength) {
        return {SameMachineRendezvousStatus::malformedProof};
    }
    const QByteArray expected = sameMachineProof(identity, challenge.bytes(), serverNonce);
    return {constantTimeEquals(expected, proof) ? SameMachineRendezvousStatus::verified
                                                : SameMachineRendezvousStatus::proofMismatch};
}

} // namespace tolvane
