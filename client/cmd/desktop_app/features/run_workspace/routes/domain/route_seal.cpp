/*
 * Computes and checks labelled SHA-256 seals over canonical message bytes, and holds the length
 * and hex helpers for digests.
 */
#include "features/run_workspace/routes/domain/route_seal.h"

#include "features/run_workspace/routes/domain/canonical_wire.h"

#include <QCryptographicHash>

#include <cstring>

namespace tolvane {

namespace {
constexpr qsizetype kDigestBytes = 32;
}

QByteArray routeSealDigest(const char* label, QByteArrayView canonical)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(label, static_cast<qsizetype>(std::strlen(label))));
    // The zero byte marks where the label ends. Without it, label "ab" with data "c" would hash
    // like label "a" with data "bc".
    const char separator = '\0';
    hash.addData(QByteArrayView(&separator, 1));
    hash.addData(canonical);
    return hash.result();
}

bool validRouteSeal(const char* label, const google::protobuf::Descriptor& type, QByteArrayView wire,
                    int sealField, QByteArrayView stored)
{
    QByteArray canonical;
    try {
        // The seal field is left out because a digest cannot cover itself.
        canonical = canonicalWire(type, wire, sealField);
    } catch (const CanonicalWireError&) {
        return false;
    }
    // A stored value of another length simply compares unequal.
    return routeSealDigest(label, canonical) == stored.toByteArray();
}

bool isRouteDigest(QByteArrayView bytes)
{
    return bytes.size() == kDigestBytes;
}

QString routeHex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex());
}

}  // namespace tolvane
