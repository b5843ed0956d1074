// The one LAN configuration: which fields an update sends, the optimistic changes and their
// revert, the gate on sign-in and space, and the one reload when both change in one turn. Over a
// stub service whose replies wait on the fake clock, so the optimistic state can be seen.

#include "features/lan_share/state/network_settings_providers.h"

#include "core/async/delay.h"
#include "core/async/guarded_launch.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;

// Fake milliseconds that each stub reply waits. `settle()` advances by this same constant, so a
// longer delay here is followed there without a change.
constexpr qint64 kReplyMs = 100;

// Plays the server with one configuration in memory. The overridden calls are const, hence the
// mutable fields. Each call is recorded before its delay and the refuse flags are read after it,
// so a test can see that a request went out before its outcome is known, and a flag counts as it
// stands when the reply is due.
class StubConfigService : public LanGlobalConfigGrpcService {
public:
    // The base is constructed before this class's own members, so it is handed a static channel
    // provider, which exists by then.
    explicit StubConfigService() : LanGlobalConfigGrpcService(noChannel) {}
    mutable LanGlobalConfig stored;
    mutable QList<LanConfigUpdate> updates;
    mutable int reads = 0;
    mutable int passwordsSet = 0;
    bool refuseUpdate = false;
    bool refusePassword = false;
    bool refuseRead = false;

    QCoro::Task<LanGlobalConfig> getLANConfig() const override
    {
        ++reads;
        co_await delay(kReplyMs);
        if (refuseRead)
            throw std::runtime_error("unavailable");
        co_return LanGlobalConfig(stored);  // a copy: co_return of a member would move it away
    }
    QCoro::Task<LanGlobalConfig> updateLANConfig(LanConfigUpdate update) const override
    {
        updates.append(update);
        co_await delay(kReplyMs);
        if (refuseUpdate)
            throw std::runtime_error("refused");
        // Reached only when the update is accepted; a refused one leaves `stored` as it was for
        // later reads.
        stored = update.appliedTo(stored);
        co_return LanGlobalConfig(stored);
    }
    QCoro::Task<void> setLANPassword(QString) const override
    {
        ++passwordsSet;
        co_await delay(kReplyMs);
        if (refusePassword)
            throw std::runtime_error("refused");
        // Set after the refusal check. An accepted password stays stored even when the update sent
        // after it is refused.
        stored.hasPassword = true;
    }

private:
    // The overrides above answer from memory and do not ask for a channel, so null is enough.
    struct NoChannel : ChannelProvider {
        std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
    };
    static inline NoChannel noChannel;
};

// The fixture's overrides watch this holder and the next one, so a test changes sign-in or space
// by setting a holder's state. The start is signed in, in the space "personal".
const NotifierProvider<StateHolder<bool>> signedInHolder{"signedInHolder",
    [](Ref&) { return std::make_unique<StateHolder<bool>>(true); }};
const NotifierProvider<StateHolder<QString>> spaceHolder{"spaceHolder",
    [](Ref&) { return std::make_unique<StateHolder<QString>>(QStringLiteral("personal")); }};

// Runs queued events without moving the fake clock, so replies stay pending. Handling one event
// can queue another, hence more than one pass.
void pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class LanShareStateTest : public ::testing::Test {
protected:
    LanShareStateTest()
    {
        // Converted to a pointer to the const base first, so the override is given that type and
        // not the stub's own.
        const LanGlobalConfigGrpcService* s = &service;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            lanGlobalConfigServiceProvider.overrideWithValue(s),
            isLoggedInProvider.overrideWith([](Ref& ref) { return ref.watch(signedInHolder); }),
            activeSpaceIdProvider.overrideWith([](Ref& ref) { return ref.watch(spaceHolder); }),
        });
        // The container holds only a pointer to the service, so values set here, or in a test
        // before `loaded()`, are what the first read returns.
        service.stored.enabled = true;
        service.stored.hasPassword = true;
        service.stored.displayName = QStringLiteral("desk");
    }

    // Looks the notifier up on each call, because a scope change replaces it; a reference kept
    // across such a change would name the old one.
    LanShareNotifier& lan() { return container->read(lanShareConfigProvider); }
    const LanGlobalConfig& shown() { return lan().state().value(); }
    // Two rounds of one reply delay, 200 fake milliseconds in all. That covers an operation making
    // two service calls in a row, such as a name change and the reload after it; a third call in
    // the chain would need another round.
    void settle()
    {
        pump();
        clock.advance(kReplyMs);
        pump();
        clock.advance(kReplyMs);
        pump();
    }
    // Loaded once, so the operations act on data.
    void loaded()
    {
        // The first access creates the notifier and with it starts the load.
        lan();
        settle();
        ASSERT_EQ(lan().state().kind(), AsyncValue<LanGlobalConfig>::Kind::Data);
    }

    // The order matters: the clock is in place before anything that waits on it, and the
    // container, destroyed first, goes before the service it points to.
    ScopedFakeClock clock;
    StubConfigService service;
    std::unique_ptr<ProviderContainer> container;
};

TEST(LanConfigUpdateTest, OnlyTheGivenFieldsArePresentAndFalseEmptyAndZeroCount)
{
    struct Case {
        const char* name;
        LanConfigUpdate update;
        std::function<bool(const ls::UpdateLANConfigRequest&)> present;
    };
    // Each setter starts from a fresh update, so a case has exactly the one field it sets.
    const auto one = [](auto set) { LanConfigUpdate u; set(u); return u; };
    const std::vector<Case> cases{
        {"enabled false", one([](LanConfigUpdate& u) { u.enabled = false; }),
            [](const auto& r) { return r.has_enabled() && !r.enabled(); }},
        {"empty name", one([](LanConfigUpdate& u) { u.displayName = QString(); }),
            [](const auto& r) { return r.has_display_name() && r.display_name().empty(); }},
        {"port 0", one([](LanConfigUpdate& u) { u.grpcPort = 0; }),
            [](const auto& r) { return r.has_grpc_port() && r.grpc_port() == 0; }},
        {"compute", one([](LanConfigUpdate& u) { u.shareCompute = false; }), [](const auto& r) { return r.has_share_compute(); }},
        {"knowledge", one([](LanConfigUpdate& u) { u.shareKnowledge = true; }), [](const auto& r) { return r.has_share_knowledge(); }},
        {"assets", one([](LanConfigUpdate& u) { u.shareAnalysisAssetSync = false; }),
            [](const auto& r) { return r.has_share_analysis_asset_sync(); }},
        {"api keys", one([](LanConfigUpdate& u) { u.allowApiKeySharing = false; }),
            [](const auto& r) { return r.has_allow_api_key_sharing(); }},
    };
    for (const Case& c : cases) {
        const ls::UpdateLANConfigRequest request = c.update.toPb();
        EXPECT_TRUE(c.present(request)) << c.name;
        // Exactly one field travels: the untouched ones stay absent.
        const int present = request.has_enabled() + request.has_display_name() + request.has_share_compute()
            + request.has_share_knowledge() + request.has_share_analysis_asset_sync() + request.has_grpc_port()
            + request.has_allow_api_key_sharing();
        // Each has_ call adds 0 or 1, so "port 0" still counts as 1 although its value is zero.
        EXPECT_EQ(present, 1) << c.name;
    }
}

TEST_F(LanShareStateTest, AToggleShowsAtOnceAndARefusalBringsTheEarlierConfigurationBack)
{
    loaded();
    launchGuarded(lan().toggle(QStringLiteral("share_compute"), true));
    // The clock has not moved, so the reply is still pending and what shows now is the optimistic
    // change.
    pump();
    EXPECT_TRUE(shown().shareCompute);
    ASSERT_EQ(service.updates.size(), 1);
    EXPECT_EQ(service.updates.at(0).shareCompute, true);
    // The configuration's other values are not sent along with the toggled one.
    EXPECT_FALSE(service.updates.at(0).enabled.has_value());
    settle();
    EXPECT_TRUE(shown().shareCompute);

    service.refuseUpdate = true;
    launchGuarded(lan().toggle(QStringLiteral("enabled"), false));
    pump();
    EXPECT_FALSE(shown().enabled);
    settle();
    EXPECT_TRUE(shown().enabled);
    // The stub recorded this update before refusing it, so it is found at index 1.
    EXPECT_EQ(service.updates.at(1).enabled, false);
}

TEST_F(LanShareStateTest, NothingIsSentForAnUnknownKeyWhileLoadingOrWithoutLanUse)
{
    lan();
    pump();
    // Pumping moved no fake time, so the first read is still waiting and the toggle below meets a
    // state without data.
    ASSERT_TRUE(lan().state().isLoading());
    launchGuarded(lan().toggle(QStringLiteral("enabled"), false));
    settle();
    // The load is done by now, so only the key can stop this one: the known spelling is
    // `share_compute`.
    launchGuarded(lan().toggle(QStringLiteral("shareCompute"), true));
    settle();
    EXPECT_TRUE(service.updates.isEmpty());

    // A blank space: the scope change reloads without a call, to the default configuration.
    const int readsBefore = service.reads;
    container->read(spaceHolder).setState(QStringLiteral("  "));
    settle();
    EXPECT_EQ(service.reads, readsBefore);
    // The stub's stored configuration is enabled, so false can only come from the default one.
    EXPECT_FALSE(shown().enabled);
    launchGuarded(lan().toggle(QStringLiteral("enabled"), true));
    launchGuarded(lan().setGrpcPort(9000));
    settle();
    EXPECT_TRUE(service.updates.isEmpty());
}

TEST_F(LanShareStateTest, SignInAndSpaceChangingInOneTurnReloadOnce)
{
    loaded();
    const int readsBefore = service.reads;
    LanShareNotifier* before = &lan();

    // Four changes with no event handling between them. Sign-in ends where it began and only the
    // space differs, from "personal" to "team".
    container->read(signedInHolder).setState(false);
    container->read(spaceHolder).setState(QString());
    container->read(signedInHolder).setState(true);
    container->read(spaceHolder).setState(QStringLiteral("team"));
    pump();
    clock.advance(0);
    // No fake time has passed since the changes, yet the notifier is already a new one; its read
    // is answered during the settling below.
    EXPECT_NE(&lan(), before);
    settle();
    EXPECT_EQ(service.reads, readsBefore + 1);
    // The epoch moved once for the four changes together.
    EXPECT_EQ(container->read(lanShareScopeEpochProvider).state(), 1);

    // The same space reported again schedules nothing.
    container->read(spaceHolder).setState(QStringLiteral("team"));
    settle();
    EXPECT_EQ(service.reads, readsBefore + 1);
}

TEST_F(LanShareStateTest, PasswordChangesRevertOrStayAsTheyWere)
{
    // Replaces the fixture's values before the first read, so the test starts with LAN off and no
    // password.
    service.stored.enabled = false;
    service.stored.hasPassword = false;
    loaded();

    // The password is stored but switching on fails: everything reads as before the call.
    service.refuseUpdate = true;
    // Makes two service calls, the password first and then the update, and shows both results at
    // once before either is answered.
    launchGuarded(lan().enableWithPassword(QStringLiteral("secret-pass")));
    pump();
    EXPECT_TRUE(shown().enabled);
    EXPECT_TRUE(shown().hasPassword);
    settle();
    EXPECT_FALSE(shown().enabled);
    // The stub's stored flag is true by now, as the password call went through. False here
    // therefore comes from the revert, not from a fresh read.
    EXPECT_FALSE(shown().hasPassword);

    // A refused password: answered, nothing reloaded.
    service.refusePassword = true;
    const int readsBefore = service.reads;
    // The outer optional tells whether the callback ran, the inner one carries the failure text; a
    // single optional could not tell "no answer yet" from "no failure".
    std::optional<std::optional<QString>> answer;
    QObject context;
    launchGuarded(&context, lan().setPassword(QStringLiteral("secret-pass")),
        [&](std::optional<QString> failure) { answer = failure; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->has_value());
    EXPECT_EQ(service.reads, readsBefore);
    EXPECT_FALSE(shown().hasPassword);
}

TEST_F(LanShareStateTest, PortAndNameChangesAndAFailedLoad)
{
    loaded();
    launchGuarded(lan().setGrpcPort(0));
    pump();
    ASSERT_EQ(service.updates.size(), 1);
    // An absent port would compare unequal to 0, so this also shows that the field was present.
    EXPECT_EQ(service.updates.at(0).grpcPort, 0);
    settle();

    // Taken after the port change has settled, so a read belonging to that change is not counted.
    const int readsBefore = service.reads;
    launchGuarded(lan().setLocalDisplayName(QStringLiteral("studio")));
    pump();
    EXPECT_EQ(shown().displayName, QStringLiteral("studio"));
    settle();
    // The update takes the first round of `settle()` and the reload the second.
    EXPECT_EQ(service.reads, readsBefore + 1);
    EXPECT_EQ(shown().displayName, QStringLiteral("studio"));

    // A failed read is LAN off, never an error state.
    service.refuseRead = true;
    lan().refresh();
    settle();
    EXPECT_EQ(lan().state().kind(), AsyncValue<LanGlobalConfig>::Kind::Data);
    // The stored configuration is still enabled, so this shows the default one taking its place
    // after the failed read.
    EXPECT_FALSE(shown().enabled);
}

} // namespace
} // namespace tolvane
