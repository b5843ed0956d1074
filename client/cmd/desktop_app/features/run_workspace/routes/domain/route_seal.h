#pragma once

// Seals over the canonical encoding: SHA-256 of the label's bytes, one 0x00 byte, then the
// canonical bytes of the message with its own seal field left out.
//
//   QByteArray digest = routeSealDigest(route_seal::kLimitsLabel, canonicalWire(...));
//   bool ok = validRouteSeal(route_seal::kLimitsLabel, *Limits::descriptor(), wire, 7, stored);

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace google::protobuf {
class Descriptor;
}

namespace tolvane {

QByteArray routeSealDigest(const char* label, QByteArrayView canonical);

// False when the digest differs or the canonical encoding of `wire` fails.
bool validRouteSeal(const char* label, const google::protobuf::Descriptor& type, QByteArrayView wire,
                    int sealField, QByteArrayView stored);

// A digest is exactly 32 bytes.
bool isRouteDigest(QByteArrayView bytes);
QString routeHex(QByteArrayView bytes);

}  // namespace tolvane
