#pragma once

// ICE server addresses as peers hand them over: "stun:host[:port]", "turn:host[:port][?transport=udp]"
// and "turns:host[:port][?transport=tcp]". These URLs have no "//", so a general URL parser finds
// no host in them; this reads them by their own grammar and writes the forms webrtcbin takes
// ("stun://host:port", "turn://user:password@host:port?transport=udp").
//
//   if (auto address = parseIceServerUrl(url)) {
//       g_object_set(webrtc, "stun-server", webRtcBinStunServer(*address).toUtf8().constData(), nullptr);
//   }

#include <QString>

#include <optional>

namespace tolvane {

enum class IceServerScheme { stun, turn, turns };

struct IceServerAddress {
    IceServerScheme scheme = IceServerScheme::stun;
    // As written, with the brackets of an IPv6 literal.
    QString host;
    int port = 0;
    // The lower-cased "transport" of a TURN URL; empty when the URL names none.
    QString transport;

    friend bool operator==(const IceServerAddress&, const IceServerAddress&) = default;
};

// Default ports: 3478 for "stun" and "turn", 5349 for "turns". A URL of another scheme ("stuns"
// included, which webrtcbin cannot use), without a host, or with a port outside 1..65535 gives
// nothing. The "stun://host" spelling that some peers send is read too.
std::optional<IceServerAddress> parseIceServerUrl(const QString& url);

QString webRtcBinStunServer(const IceServerAddress& address);
// The credentials go in percent-encoded; the result holds them, so it is never logged.
QString webRtcBinTurnServer(const IceServerAddress& address, const QString& username, const QString& credential);

} // namespace tolvane
