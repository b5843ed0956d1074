/*
 * Checks which wording wins for NAT and relay states: the app's own text for a code it knows, or
 * the label sent by the agent. The first test feeds known codes together with Chinese labels and
 * hands the resulting lines to a shared language check. The second leaves the codes unknown and
 * expects the agent's label unchanged. Both relay status types, the network one and the P2P one,
 * go through the same function name by overload.
 */
#include "features/lan_share/domain/network_status_texts.h"

#include "testing/i18n_checks/texts_follow_the_language.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The node agent words its labels in its own language; the app words every code it knows in the
// chosen one, so an English interface shows none of the agent's Chinese.
TEST(NetworkStatusTexts, KnownCodesFollowTheLanguageWhateverTheAgentsLabel)
{
    test::expectTextsFollowTheLanguage([] {
        QStringList texts;
        for (NATTypeInfo nat : {NATTypeInfo::none, NATTypeInfo::fullCone, NATTypeInfo::restricted,
                 NATTypeInfo::portRestricted, NATTypeInfo::symmetric}) {
            NetworkStatusInfo status;
            status.natType = nat;
            // The same label goes with every NAT code although it fits just one of them, so a
            // label leaking through would stand out on the other lines.
            status.natTypeLabel = QStringLiteral("端口受限");
            texts << toString(nat) + QStringLiteral(" -> ") + natTypeText(status);
        }
        for (RelayStatusInfo relay : {RelayStatusInfo::disabled, RelayStatusInfo::searching, RelayStatusInfo::connected,
                 RelayStatusInfo::notNeeded}) {
            NetworkStatusInfo status;
            status.relayStatus = relay;
            status.relayStatusLabel = QStringLiteral("已连接");
            texts << toString(relay) + QStringLiteral(" -> ") + relayStatusText(status);
        }
        namespace ls = brivanta::facade::lan_share;
        for (auto relay : {ls::P2P_RELAY_STATUS_DISABLED, ls::P2P_RELAY_STATUS_ACTIVE, ls::P2P_RELAY_STATUS_ERROR}) {
            P2PStatus status;
            status.relayStatus = relay;
            status.relayStatusLabel = QStringLiteral("已连接中继");
            texts << QString::number(relay) + QStringLiteral(" -> ") + relayStatusText(status);
        }
        NetworkStatusInfo blank;
        // With neither a known code nor a label there is nothing to fall back on, so this line
        // covers the app's own wording for unknown.
        texts << QStringLiteral("unknown, no label -> ") + natTypeText(blank) + relayStatusText(blank);
        return texts;
    });
}

// The codes are left at their defaults, which the text functions treat as unknown.
TEST(NetworkStatusTexts, AnUnknownCodeShowsTheAgentsLabel)
{
    NetworkStatusInfo status;
    status.natTypeLabel = QStringLiteral("Carrier-grade");
    status.relayStatusLabel = QStringLiteral("Probing");
    EXPECT_EQ(natTypeText(status), QStringLiteral("Carrier-grade"));
    EXPECT_EQ(relayStatusText(status), QStringLiteral("Probing"));
    P2PStatus p2p;
    p2p.relayStatusLabel = QStringLiteral("Probing");
    EXPECT_EQ(relayStatusText(p2p), QStringLiteral("Probing"));
}

} // namespace
} // namespace tolvane
