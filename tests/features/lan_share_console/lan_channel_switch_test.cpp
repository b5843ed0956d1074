// The channel switch in fake time, over stub services: switching on with a password toggles at
// once and refreshes the peers 1 s later; switching on without one asks for it, and a cancelled
// dialog sends nothing.

#include "lan_console_test_support.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/peers/lan_peers_page.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/async/guarded_launch.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Runs the peers page and the channel's configuration notifier over in-process services that
// answer at once, so the one real wait is on the fake clock. The config stub holds a single
// configuration: reads return it, accepted writes change it, and counters record the calls. The
// fixture overrides the service providers with these stubs, and openPage shows the page over that
// container. A test first sets the stored configuration, then opens the page or reads the
// notifier, starts a change, pumps events and steps the clock. It then compares the stubs'
// counters with the state the container shows.
class StubConfigService : public LanGlobalConfigGrpcService {
public:
    using LanGlobalConfigGrpcService::LanGlobalConfigGrpcService;
    // Mutable, like the counters below, because the service methods being overridden are const and
    // still have to record calls and change the stored answer.
    mutable LanGlobalConfig config;
    mutable QList<LanConfigUpdate> updates;
    mutable int passwordsSet = 0;
    mutable int reads = 0;
    // Makes both writes throw while reads go on answering, so a test can load a configuration
    // first and refuse changes afterwards.
    bool refuse = false;

    QCoro::Task<LanGlobalConfig> getLANConfig() const override
    {
        ++reads;
        co_return config;
    }
    QCoro::Task<LanGlobalConfig> updateLANConfig(LanConfigUpdate update) const override
    {
        // Recorded before the refusal, so a refused update still counts in updates but never
        // reaches the stored configuration.
        updates.append(update);
        if (refuse)
            throw std::runtime_error("refused");
        // The accepted change becomes the stored configuration, so a later getLANConfig agrees
        // with the answer given here.
        config = update.appliedTo(config);
        co_return config;
    }
    QCoro::Task<void> setLANPassword(QString) const override
    {
        // Counts the attempt even when it is refused. The password text itself is dropped; an
        // accepted call leaves just the hasPassword flag behind.
        ++passwordsSet;
        if (refuse)
            throw std::runtime_error("refused");
        config.hasPassword = true;
        co_return;
    }
};

class StubNodesService : public LanNodesGrpcService {
public:
    using LanNodesGrpcService::LanNodesGrpcService;
    // Counts listPeers calls, which is how the tests see that the peers were refreshed.
    mutable int lists = 0;
    QCoro::Task<QList<LanPeerInfo>> listPeers() const override
    {
        ++lists;
        co_return QList<LanPeerInfo>();
    }
    QCoro::Task<LanPeerQueryResult> queryPeers(QString, QString, QString, LanPeerView) const override
    {
        co_return LanPeerQueryResult();
    }
    // The handlers are dropped and an empty handle is returned, so no peer event can arrive and
    // cause a refresh that the tests would mistake for the switch's own.
    LanStreamHandle watchPeers(LanStreamHandlers<LanPeerEvent>) const override { return {}; }
};

class StubNetworkService : public NetworkStatusGrpcService {
public:
    using NetworkStatusGrpcService::NetworkStatusGrpcService;
    QCoro::Task<NetworkStatusInfo> getStatus() const override { co_return NetworkStatusInfo(); }
};

class LanChannelSwitchTest : public ::testing::Test {
protected:
    LanChannelSwitchTest()
    {
        // The stubs are passed as pointers to their const base services, so the type handed to
        // overrideWithValue is the service's and not the stub's.
        const LanGlobalConfigGrpcService* c = &config;
        const LanNodesGrpcService* n = &nodes;
        const NetworkStatusGrpcService* s = &network;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanGlobalConfigServiceProvider.overrideWithValue(c),
            lanNodesServiceProvider.overrideWithValue(n),
            networkStatusServiceProvider.overrideWithValue(s),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
            isLoggedInProvider.overrideWithValue(true),
        });
    }

    void openPage()
    {
        page = new LanPeersPage(*container);
        stack = std::make_unique<LanPageStack>(page);
        stack->resize(1100, 800);
        stack->show();
        test::pumpEvents();
    }

    // Declared first, so the fake clock is in place before the container and the page exist and is
    // taken away after both are gone.
    ScopedFakeClock clock;
    test::SettableChannelProvider channels;
    StubConfigService config{channels};
    StubNodesService nodes{channels};
    StubNetworkService network{channels};
    // Declared after the stubs and before the stack. Members are destroyed in reverse, so the page
    // goes before the container it reads from, and the container before the services it points to.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<LanPageStack> stack;
    LanPeersPage* page = nullptr;
};

TEST_F(LanChannelSwitchTest, SwitchingOnWithAPasswordTogglesAtOnceAndRefreshesOneSecondLater)
{
    config.config.enabled = false;
    config.config.hasPassword = true;
    openPage();
    // Opening the page may already have listed the peers, so the refresh is measured as a
    // difference from this count.
    const int listsBefore = nodes.lists;

    launchGuarded(page->flipChannel(true));
    test::pumpEvents();
    ASSERT_EQ(config.updates.size(), 1);
    EXPECT_EQ(config.updates.at(0).enabled, true);
    EXPECT_EQ(container->read(lanShareConfigProvider).state().value().enabled, true);

    // The two steps pin the delay from both sides: at 999 ms the list count has not moved, and the
    // one further millisecond, 1000 in all, brings exactly one more call.
    clock.advance(999);
    test::pumpEvents();
    EXPECT_EQ(nodes.lists, listsBefore);
    clock.advance(1);
    test::pumpEvents();
    EXPECT_EQ(nodes.lists, listsBefore + 1);
}

TEST_F(LanChannelSwitchTest, SwitchingOnWithoutAPasswordAsksAndACancelChangesNothing)
{
    config.config.enabled = false;
    config.config.hasPassword = false;
    openPage();
    const int listsBefore = nodes.lists;

    launchGuarded(page->flipChannel(true));
    test::pumpEvents();
    QDialog* dialog = test::openDialog(QStringLiteral("lan_password_dialog"));
    ASSERT_NE(dialog, nullptr);
    test::buttonIn(dialog, QStringLiteral("lan_password_cancel"))->click();
    test::pumpEvents();
    // Twice the refresh delay, so a refresh started in spite of the cancel would have run by now
    // and shown in the list count.
    clock.advance(2000);
    test::pumpEvents();
    EXPECT_TRUE(config.updates.isEmpty());
    EXPECT_EQ(config.passwordsSet, 0);
    EXPECT_EQ(nodes.lists, listsBefore);
    EXPECT_FALSE(container->read(lanShareConfigProvider).state().value().enabled);
}

TEST_F(LanChannelSwitchTest, SwitchingOnWithANewPasswordSetsItEnablesAndRefreshes)
{
    config.config.enabled = false;
    config.config.hasPassword = false;
    openPage();
    const int listsBefore = nodes.lists;

    launchGuarded(page->flipChannel(true));
    test::pumpEvents();
    QDialog* dialog = test::openDialog(QStringLiteral("lan_password_dialog"));
    ASSERT_NE(dialog, nullptr);
    // Password and confirmation get the same text, so the dialog can be submitted.
    dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_field"))->setText(QStringLiteral("s3cret-pass"));
    dialog->findChild<QLineEdit*>(QStringLiteral("lan_password_confirm_field"))->setText(QStringLiteral("s3cret-pass"));
    test::buttonIn(dialog, QStringLiteral("lan_password_submit"))->click();
    test::pumpEvents();
    EXPECT_EQ(config.passwordsSet, 1);
    ASSERT_EQ(config.updates.size(), 1);
    EXPECT_EQ(config.updates.at(0).enabled, true);
    clock.advance(1000);
    test::pumpEvents();
    EXPECT_EQ(nodes.lists, listsBefore + 1);
    const LanGlobalConfig& shown = container->read(lanShareConfigProvider).state().value();
    EXPECT_TRUE(shown.enabled);
    EXPECT_TRUE(shown.hasPassword);
}

TEST_F(LanChannelSwitchTest, ARefusedChangeShowsTheEarlierConfigurationAndARefusedPasswordIsReported)
{
    config.config.enabled = true;
    config.config.hasPassword = false;
    // No page is opened here; the notifier is driven directly. The pump lets its first read finish
    // while the stub still accepts calls.
    LanShareNotifier& lan = container->read(lanShareConfigProvider);
    test::pumpEvents();
    config.refuse = true;

    launchGuarded(lan.toggle(QStringLiteral("enabled"), false));
    test::pumpEvents();
    // The stub threw before storing anything, so enabled is still true both in the service and in
    // the state shown.
    EXPECT_TRUE(lan.state().value().enabled);

    launchGuarded(lan.enableWithPassword(QStringLiteral("pw")));
    test::pumpEvents();
    EXPECT_TRUE(lan.state().value().enabled);
    EXPECT_FALSE(lan.state().value().hasPassword);

    // A refused password is answered and leaves the configuration as it was.
    const int readsBefore = config.reads;
    // Two levels of optional: the outer one tells whether the callback ran at all, the inner one
    // whether it brought a failure text.
    std::optional<std::optional<QString>> answer;
    QObject context;
    launchGuarded(&context, lan.setPassword(QStringLiteral("pw")), [&](std::optional<QString> failure) { answer = failure; });
    test::pumpEvents();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->has_value());
    // An unchanged read count shows that the refused password did not make the notifier fetch the
    // configuration again.
    EXPECT_EQ(config.reads, readsBefore);
    EXPECT_FALSE(lan.state().value().hasPassword);
}

} // namespace
} // namespace tolvane
