#include "features/voice/media/webrtc/ice_server_url.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

struct UrlCase {
    const char* url;
    std::optional<IceServerAddress> expected;
};

IceServerAddress at(IceServerScheme scheme, const char* host, int port, const char* transport = "")
{
    return {scheme, QString::fromUtf8(host), port, QString::fromUtf8(transport)};
}

TEST(IceServerUrlTest, ReadsTheStandardFormsWithTheirDefaultPortsAndTransport)
{
    using S = IceServerScheme;
    const UrlCase cases[] = {
        {"stun:stun.example.net:19302", at(S::stun, "stun.example.net", 19302)},
        {"stun:stun.example.net", at(S::stun, "stun.example.net", 3478)},
        {"STUN:10.0.0.1", at(S::stun, "10.0.0.1", 3478)},
        {"stun:[2001:db8::1]:3479", at(S::stun, "[2001:db8::1]", 3479)},
        {"turn:turn.example.net:3478?transport=udp", at(S::turn, "turn.example.net", 3478, "udp")},
        {"turn:turn.example.net?transport=TCP", at(S::turn, "turn.example.net", 3478, "tcp")},
        {"turn:turn.example.net", at(S::turn, "turn.example.net", 3478)},
        {"turns:turn.example.net", at(S::turns, "turn.example.net", 5349)},
        {"turns:turn.example.net:443?transport=tcp", at(S::turns, "turn.example.net", 443, "tcp")},
        // The "//" spelling some peers send.
        {"stun://stun.example.net:3479", at(S::stun, "stun.example.net", 3479)},
        {"turn://turn.example.net?transport=udp", at(S::turn, "turn.example.net", 3478, "udp")},
        // A STUN URL has no transport to keep.
        {"stun:stun.example.net?transport=tcp", at(S::stun, "stun.example.net", 3478)},
        // Refused: a scheme webrtcbin cannot use, no host, a port out of range, credentials in the URL.
        {"stuns:stun.example.net", std::nullopt},
        {"http://stun.example.net", std::nullopt},
        {"turn:", std::nullopt},
        {"turn::3478", std::nullopt},
        {"turn:turn.example.net:0", std::nullopt},
        {"turn:turn.example.net:65536", std::nullopt},
        {"turn:user:secret@turn.example.net", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseIceServerUrl(QString::fromUtf8(c.url)), c.expected) << c.url;
    }
}

TEST(IceServerUrlTest, WritesWebRtcBinsFormsWithEncodedCredentials)
{
    EXPECT_EQ(webRtcBinStunServer(*parseIceServerUrl(QStringLiteral("stun:127.0.0.1"))),
        QStringLiteral("stun://127.0.0.1:3478"));
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"turn:turn.example.net?transport=udp", "turn://user%40a:p%25s%3Aw@turn.example.net:3478?transport=udp"},
        {"turns:turn.example.net", "turns://user%40a:p%25s%3Aw@turn.example.net:5349"},
        {"turn:[::1]:4000", "turn://user%40a:p%25s%3Aw@[::1]:4000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(webRtcBinTurnServer(*parseIceServerUrl(QString::fromUtf8(c.url)), QStringLiteral("user@a"),
                      QStringLiteral("p%s:w")),
            QString::fromUtf8(c.expected))
            << c.url;
    }
}

} // namespace
} // namespace tolvane::test
