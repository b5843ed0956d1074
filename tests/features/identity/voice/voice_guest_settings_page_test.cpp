// The voice and guest settings page over the real gateways and the demo node agent's guest and
// voice identity services, in Chinese. Saves an offscreen screenshot to /tmp/voice-guest-settings.png.

#include "features/identity/voice/presentation/pages/voice_guest_settings_page.h"

#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_guest_gateway_providers.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

struct DemoServices {
    DemoServices()
    {
        server.addService(&guests);
        server.addService(&voiceIdentity);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~DemoServices() { test::drainCalls(server, channels.channel); }

    test::StatefulGuestService guests{QStringLiteral("p-1"), 7};
    test::StatefulVoiceIdentityService voiceIdentity{QStringLiteral("p-1"), 7};
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
};

class VoiceGuestSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override
    {
        page.reset();
        setEffectiveTranslationTable(nullptr);
    }
    void signIn(quint64 generation, ProfileRuntimeState runtime = ProfileRuntimeState::ready)
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .displayName = QStringLiteral("演示用户"), .activeProfileId = QStringLiteral("p-1"),
                .profileRuntimeState = runtime, .profileGeneration = generation});
    }
    void open()
    {
        page = std::make_unique<VoiceGuestSettingsPage>(container);
        new ThemeHost(page.get(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        page->resize(760, 1600);
        page->show();
    }
    template <typename W>
    W* find(const QString& key)
    {
        return page->findChild<W*>(key);
    }

    DemoServices agent;
    ProviderContainer container{{
        profileGuestGatewayProvider.overrideWithValue(
            std::shared_ptr<ProfileGuestGateway>(std::make_shared<ProfileGuestGrpcGateway>(agent.channels))),
        voiceIdentityGatewayProvider.overrideWithValue(
            std::shared_ptr<VoiceIdentityGateway>(std::make_shared<VoiceIdentityGrpcGateway>(agent.channels))),
    }};
    std::unique_ptr<VoiceGuestSettingsPage> page;
};

TEST_F(VoiceGuestSettingsPageTest, ShowsTheProfilesGuestsAndVoiceCards)
{
    signIn(7);
    open();
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>(QStringLiteral("voice_guest_guest_1")) != nullptr; }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("voice_guest_guest_2")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("voice_template_voice_template_owner_1")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("voice_identity_model_download")));  // model active
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("voice_template_clear"))->isEnabled());
    EXPECT_TRUE(page->refreshButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>(QStringLiteral("voice_guest_guest_1"))->isVisibleTo(page.get()); }));
    page->grab().toImage().save(QStringLiteral("/tmp/voice-guest-settings.png"));
}

TEST_F(VoiceGuestSettingsPageTest, WithoutAProfileScopeOnlyTheWaitingTextShows)
{
    signIn(7, ProfileRuntimeState::switching);
    open();
    const QString waiting = tr(QStringLiteral("settings.voice_guest.profile_loading"));
    ASSERT_TRUE(pumpUntil([&] {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == waiting) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_FALSE(page->refreshButton()->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("voice_guest_settings_list")));
}

} // namespace
} // namespace tolvane
