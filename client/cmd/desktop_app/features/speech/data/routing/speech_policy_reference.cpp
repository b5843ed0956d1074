/*
 * Turns a loaded routing policy into the reference a voice session carries, throwing at the first
 * of id, version or digest that is unusable.
 */
#include "features/speech/data/routing/speech_policy_reference.h"

#include "features/speech/data/common/speech_protocol_error.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace tolvane {

SpeechPolicyReference speechPolicyReference(const brivanta::facade::speech::SpeechRoutingPolicy& policy)
{
    const QString id = QString::fromStdString(policy.policy_id()).trimmed();
    if (id.isEmpty()) {
        throw SpeechProtocolError(QStringLiteral("Speech routing policy without an id"));
    }
    if (policy.version() == 0) {
        throw SpeechProtocolError(QStringLiteral("Speech routing policy without a version"));
    }
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString digest = QString::fromStdString(policy.policy_digest_sha256()).trimmed();
    if (!hex.match(digest).hasMatch()) {
        throw SpeechProtocolError(QStringLiteral("Speech routing policy digest is not 64 hexadecimal digits"));
    }
    // The id goes out as received, since trimming served just the blank test. The digest is
    // decoded from the trimmed text, so upper-case and lower-case digits give equal references.
    return {policy.policy_id(), policy.version(), QByteArray::fromHex(digest.toLatin1()).toStdString()};
}

} // namespace tolvane
