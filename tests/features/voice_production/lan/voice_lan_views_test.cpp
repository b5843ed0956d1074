#include "voice_lan_scripted_gateway.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_dialog.h"
#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"
#include "features/voice_production/presentation/lan/voice_lan_keys.h"
#include "features/voice_production/presentation/lan/voice_lan_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using namespace test_lan;

std::vector<Override> overridesFor(std::shared_ptr<ScriptedLanGateway> gateway, std::optional<CapabilityRoutingScope> scope)
{
    return {capabilityRoutingScopeProvider.overrideWithValue(scope), isConnectedProvider.overrideWithValue(true),
        voiceLanGatewayProvider.overrideWithValue(gateway),
        voiceLanClockProvider.overrideWithValue([] { return kNowMs; })};
}

bool showsText(QWidget* root, const QString& text)
{
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->text().contains(text)) {
            return true;
        }
    }
    return false;
}

TEST(VoiceLanViews, WithoutAProfileThePanelTakesNoSpace)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    ProviderContainer scope(overridesFor(gateway, std::nullopt));
    VoiceLanConsentPanel panel(scope, QStringLiteral("p1"));
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.maximumHeight(), 0);
    EXPECT_FALSE(panel.findChild<QPushButton*>(QStringLiteral("voice_lan_open")));
    EXPECT_EQ(gateway->listCalls, 0);
}

TEST(VoiceLanViews, PanelCountsWaitingBatchesAndTheCardGatesItsDecisions)
{
    auto gateway = std::make_shared<ScriptedLanGateway>();
    auto notFree = consent("nf");
    notFree.set_free_local_compute(false);
    gateway->entries = {VoiceLanEntry{notFree}};
    ProviderContainer scope(overridesFor(gateway, kScope));
    QWidget window;
    auto* panel = new VoiceLanConsentPanel(scope, QStringLiteral("p1"), &window);
    window.resize(900, 700);
    window.show();
    QPushButton* open = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (open = panel->findChild<QPushButton*>(QStringLiteral("voice_lan_open"))) != nullptr; }));
    EXPECT_EQ(open->text(), QStringLiteral("待确认局域网合成（1）"));

    auto* dialog = VoiceLanConsentDialogBody::open(&window, scope, QStringLiteral("p1"), kScope);
    QPushButton* approve = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] {
        return (approve = dialog->findChild<QPushButton*>(VoiceLanKeys::approve(QStringLiteral("nf")))) != nullptr;
    }));
    EXPECT_FALSE(approve->isEnabled());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(VoiceLanKeys::always(QStringLiteral("nf")))->isEnabled());
    EXPECT_TRUE(dialog->findChild<QPushButton*>(VoiceLanKeys::local(QStringLiteral("nf")))->isEnabled());
    EXPECT_TRUE(showsText(dialog, QStringLiteral("当前候选不可批准")));
    EXPECT_FALSE(showsText(dialog, QStringLiteral("参考音频可能包含")));   // no reference audio
    dialog->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane::voice_production
