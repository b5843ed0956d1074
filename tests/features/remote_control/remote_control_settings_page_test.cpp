// The remote-control page against the fake node agent: a pairing whose first creation fails is
// retried with the same request id and code and the next one after a success is new; the page
// without a run offers no pairing; the device cards' labels and actions; revocation after a
// confirmation (declined, failed, done); a failed device load; copying the code; the demo's devices
// and pairing.

#include "features/remote_control/remote_control_settings_page.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_remote_control_gateway.h"

#include "core/clipboard/text_clipboard_provider.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/platform_fakes/written_text_clipboard.h"
#include "testing/themed_placement/shown_texts.h"
#include <QApplication>
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_remote_control.h"
#include "testing/fake_llm/fake_remote_control_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

// Builds one entry of a device list. The state defaults to trusted, so only revoked devices have
// to name theirs.
llm::RemoteDevice device(const std::string& id, const std::string& label, llm::RemoteDevicePlatform platform,
    llm::RemoteSessionState session, llm::RemoteDeviceState state = llm::REMOTE_DEVICE_STATE_TRUSTED)
{
    llm::RemoteDevice made;
    made.set_device_id(id);
    // The mutable accessor creates the descriptor even when it is only given default values. With
    // an empty label and an unspecified platform it is therefore never touched, and the device
    // goes out with no descriptor at all.
    if (!label.empty() || platform != llm::REMOTE_DEVICE_PLATFORM_UNSPECIFIED) {
        made.mutable_device_descriptor()->set_display_label(label);
        made.mutable_device_descriptor()->set_platform(platform);
    }
    made.set_state(state);
    made.set_latest_session_state(session);
    return made;
}

class RemoteControlPageTest : public ::testing::Test {
protected:
    // The service the page talks to: the scripted one, or a demo's.
    virtual grpc::Service* served() { return &remote; }

    void SetUp() override
    {
        // Asked for here and not in a constructor, so that a derived fixture's override answers,
        // with its own service already built. Services are added before the server starts.
        server.addService(served());
        server.start();
        channels.connectTo(server);
        // The translation table is shared by the whole process, which is why TearDown takes it
        // away again before the next test.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // Sorts each feedback message by severity: errors go to `errors`, and everything else
        // counts as a success. An empty state is passed over. The tests wait on these two lists to
        // learn that an action has ended.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event)
                (event->severity == AppFeedbackSeverity::error ? errors : successes).append(event->message);
        });
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Sets the fallback reply, which answers each load that has no queued reply. One call thus
    // serves the first load and any reload after it with the same list.
    void serveDevices(std::vector<llm::RemoteDevice> devices)
    {
        llm::ListRemoteDevicesResponse reply;
        reply.set_success(true);
        for (auto& entry : devices)
            *reply.add_devices() = entry;
        remote.listRemoteDevices.setFallback(UnaryReply<llm::ListRemoteDevicesResponse>::success(reply));
    }

    // Queues one successful pairing reply. Replies are used up in the order they were pushed, one
    // for each request.
    void pushChallenge(const std::string& id, const std::string& code)
    {
        llm::RemotePairingResponse reply;
        reply.set_success(true);
        reply.mutable_pairing()->set_pairing_id(id);
        reply.mutable_pairing()->set_pairing_code(code);
        reply.mutable_pairing()->mutable_expires_at()->set_seconds(1798000000);
        remote.createRemotePairing.pushSuccess(reply);
    }

    // Device replies have to be set up before this call, as it waits for the first load. It
    // returns once the page has left Loading, whether it became Ready or Failed, so a test of a
    // failed load can use it too. Without a scope the page opens with no pairing card.
    RemoteControlSettingsPage* open(std::optional<RemotePairingScope> scope)
    {
        // The task is kept in the fixture so that it lives on after this helper returns.
        opened.emplace(RemoteControlSettingsPage::show(placed.view(), container, std::move(scope)));
        auto* page = find<RemoteControlSettingsPage>(QStringLiteral("remote_control_settings"));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(pumpUntil([&] { return !std::holds_alternative<RemoteControlSettingsPage::Loading>(page->devices()); }));
        QCoreApplication::processEvents();
        return page;
    }

    template <class T = QWidget>
    T* find(const QString& key) const
    {
        // Starts at the window and not at the placed view, so widgets that hang on the window
        // itself, beside the view, are found too. The result is null when nothing has that name,
        // which the tests use to check that something is absent.
        return placed.view()->window()->findChild<T*>(key);
    }

    // Needs a page opened with a scope, since otherwise there is no button to click. It returns
    // when the attempt is over and does not say how it went: a failed creation also ends
    // `isCreating`, so callers look at `errors` or at the shown code.
    void create(RemoteControlSettingsPage* page)
    {
        find<QPushButton>(QStringLiteral("remote_control_create_pairing"))->click();
        ASSERT_TRUE(pumpUntil([&] { return !page->isCreating(); }));
        QCoreApplication::processEvents();
    }

    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("model_config_%1.png").arg(name)));
    }

    // The danger confirmation on screen, answered.
    void answerConfirmation(const std::string& deviceId, bool confirm)
    {
        const QString key = MCPDebugKeys::remoteControlRevokeConfirm(QString::fromStdString(deviceId));
        // A confirmation answered before may linger hidden until it is deleted.
        QPushButton* button = nullptr;
        // The dialog need not be there right after the click that asks for it, hence the polling.
        // All buttons with the key are looked through, because a plain lookup could return the
        // hidden one of an earlier dialog and the click would go to the wrong place.
        ASSERT_TRUE(pumpUntil([&] {
            for (auto* candidate : placed.view()->window()->findChildren<QPushButton*>(key)) {
                if (candidate->isVisible())
                    button = candidate;
            }
            return button != nullptr;
        }));
        if (confirm) {
            button->click();
            return;
        }
        // Declining needs no button of its own: it climbs from the confirm button to the dialog
        // around it and ends that dialog with false.
        for (QWidget* up = button; up; up = up->parentWidget()) {
            if (auto* dialog = qobject_cast<ResponsiveDialog*>(up)) {
                dialog->finishWith(false);
                return;
            }
        }
        FAIL() << "the confirmation is not a dialog";
    }

    // The order of these members matters. Each initializer refers to members above it: the gateway
    // takes the channel, and the container takes the gateway and the clipboard. Destruction runs
    // backwards, so the window goes before the container, the container before the gateway, and
    // the server before the service it was given.
    FakeRemoteControlService remote;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LlmRemoteControlGateway gateway{channels};
    std::shared_ptr<WrittenTextClipboard> clipboard = std::make_shared<WrittenTextClipboard>();
    // These two overrides are what lead the page to the fake server and to a clipboard that
    // records what is written.
    ProviderContainer container{{remoteControlGatewayProvider.overrideWithValue(&gateway),
        textClipboardProvider.overrideWithValue(clipboard)}};
    Subscription feedbackWatch;
    QStringList errors;
    QStringList successes;
    std::optional<QCoro::Task<void>> opened;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    // These three ids come back in the pairing requests, where the first test checks them.
    const RemotePairingScope scope{"p1", "t1", "r1"};
};

TEST_F(RemoteControlPageTest, AFailedPairingIsRetriedWithItsIdAndCodeAndTheNextOneIsNew)
{
    serveDevices({});
    auto* page = open(scope);
    // The three replies meet the three `create` calls below in order: the first fails, the second
    // yields pair-1 and the third pair-2.
    remote.createRemotePairing.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    pushChallenge("pair-1", "ABCDEFGHJK");
    pushChallenge("pair-2", "MNPQRSTVWX");

    create(page);
    ASSERT_EQ(errors.size(), 1);
    // The draft outlives the failure, as it holds what the retry has to send again. The success
    // further down clears it.
    ASSERT_TRUE(page->pendingDraft());
    EXPECT_EQ(find(QStringLiteral("remote_control_pairing_code")), nullptr);
    create(page);
    EXPECT_FALSE(page->pendingDraft());
    // The label shows the code from the service's reply. The scripted reply does not repeat the
    // code that the request carried, so the two differ in this test.
    EXPECT_EQ(find<QLabel>(QStringLiteral("remote_control_pairing_code"))->text(), QStringLiteral("ABCDEFGHJK"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("remote_control_create_pairing"))->text(), tr(QStringLiteral("remote_control.pairing.replace")));
    shoot(QStringLiteral("remote_control_pairing"));
    create(page);

    // Requests 0 and 1 are the failed attempt and its retry, and must match in id and code so that
    // both stand for one pairing. Request 2 follows a success and must share neither.
    const auto sent = remote.createRemotePairing.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].request_id(), sent[1].request_id());
    EXPECT_EQ(sent[0].pairing_code(), sent[1].pairing_code());
    EXPECT_NE(sent[2].request_id(), sent[1].request_id());
    EXPECT_NE(sent[2].pairing_code(), sent[1].pairing_code());
    EXPECT_EQ(sent[0].pairing_code().size(), 10u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.project_id(), "p1");
        EXPECT_EQ(request.thread_id(), "t1");
        EXPECT_EQ(request.run_id(), "r1");
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("remote_control_pairing_code"))->text(), QStringLiteral("MNPQRSTVWX"));
}

TEST_F(RemoteControlPageTest, WithoutARunThereIsNoPairing)
{
    serveDevices({});
    auto* page = open(std::nullopt);
    EXPECT_EQ(find(QStringLiteral("remote_control_pairing_card")), nullptr);
    // There is no button to click, so the method is called directly: the page itself has to refuse
    // when it has no run, and not merely hide the card.
    page->createPairing();
    QCoreApplication::processEvents();
    EXPECT_TRUE(remote.createRemotePairing.requests().empty());
    EXPECT_NE(find(QStringLiteral("remote_control_devices_empty")), nullptr);
}

TEST_F(RemoteControlPageTest, DeviceCardsNameTheirDeviceAndOfferRevocationOnlyWhileNotRevoked)
{
    test::allowShownData({QStringLiteral("工作手机"), QStringLiteral("旧平板")});
    // The blanks around the label are deliberate. The card is expected to show the name without
    // them.
    llm::RemoteDevice seen = device("d-phone", "  工作手机 ", llm::REMOTE_DEVICE_PLATFORM_IOS, llm::REMOTE_SESSION_STATE_ONLINE);
    seen.mutable_last_seen_at()->set_seconds(1797990000);
    // The second device has no descriptor and no last-seen time, so its card has to fall back for
    // every part. The third is revoked both as a device and in its session.
    serveDevices({seen, device("d-bare", "", llm::REMOTE_DEVICE_PLATFORM_UNSPECIFIED, llm::REMOTE_SESSION_STATE_UNSPECIFIED),
        device("d-old", "旧平板", llm::REMOTE_DEVICE_PLATFORM_ANDROID, llm::REMOTE_SESSION_STATE_REVOKED,
            llm::REMOTE_DEVICE_STATE_REVOKED)});
    open(std::nullopt);
    shoot(QStringLiteral("remote_control_devices"));

    // A card is found by its device id, and its labels are then looked up inside it. The label
    // names are the same on every card, so a search from the window could hit another device's
    // label.
    const auto card = [&](const char* id) { return find(MCPDebugKeys::remoteControlDevice(QString::fromLatin1(id))); };
    const auto text = [&](const char* id, const char* part) {
        return card(id)->findChild<QLabel*>(QString::fromLatin1(part))->text();
    };
    EXPECT_EQ(text("d-phone", "remote_control_device_label"), QStringLiteral("工作手机"));
    EXPECT_NE(card("d-phone")->findChild<QLabel*>(QStringLiteral("remote_control_device_online")), nullptr);
    // With no label to show, the card names the device by its id.
    EXPECT_EQ(text("d-bare", "remote_control_device_label"), QStringLiteral("d-bare"));
    const QString bare = text("d-bare", "remote_control_device_subtitle");
    EXPECT_TRUE(bare.startsWith(tr(QStringLiteral("remote_control.platform.unknown")))) << bare.toStdString();
    EXPECT_TRUE(bare.contains(tr(QStringLiteral("remote_control.presence.never_connected"))));
    EXPECT_TRUE(bare.contains(tr(QStringLiteral("remote_control.time.never"))));
    // Only this device was given a last-seen time, so "never" must be missing from its subtitle
    // while the bare device's has it.
    EXPECT_FALSE(text("d-phone", "remote_control_device_subtitle").contains(tr(QStringLiteral("remote_control.time.never"))));

    EXPECT_NE(card("d-old")->findChild<QLabel*>(QStringLiteral("remote_control_device_revoked")), nullptr);
    // The button's key contains the device id, so searching the whole window is precise enough
    // here.
    EXPECT_EQ(find(MCPDebugKeys::remoteControlRevoke(QStringLiteral("d-old"))), nullptr);
    EXPECT_NE(find<QToolButton>(MCPDebugKeys::remoteControlRevoke(QStringLiteral("d-phone"))), nullptr);
}

TEST_F(RemoteControlPageTest, RevocationAsksFirstAndReloadsOnlyAfterItWentThrough)
{
    test::allowShownData({QStringLiteral("手机")});
    serveDevices({device("d-phone", "手机", llm::REMOTE_DEVICE_PLATFORM_IOS, llm::REMOTE_SESSION_STATE_ONLINE)});
    auto* page = open(std::nullopt);
    // Looked up anew at each use, because a card may be rebuilt between two steps and a kept
    // pointer could then dangle.
    const auto revokeButton = [&] { return find<QToolButton>(MCPDebugKeys::remoteControlRevoke(QStringLiteral("d-phone"))); };
    // Counts list requests. Opening the page makes the first, so 1 means no reload has happened
    // yet and 2 means exactly one.
    const auto loads = [&] { return remote.listRemoteDevices.requests().size(); };

    revokeButton()->click();
    answerConfirmation("d-phone", false);
    QCoreApplication::processEvents();
    // A declined confirmation must not reach the service at all.
    EXPECT_TRUE(remote.revokeRemoteDevice.requests().empty());

    remote.revokeRemoteDevice.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    revokeButton()->click();
    shoot(QStringLiteral("remote_control_revoke_confirm"));
    answerConfirmation("d-phone", true);
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    // The next attempt clicks this button again, so the test waits until it can be found.
    ASSERT_TRUE(pumpUntil([&] { return revokeButton() != nullptr; }));
    // The failed revocation left the list alone: the only load is still the one from opening.
    EXPECT_EQ(loads(), 1u);

    llm::RemoteDeviceResponse revoked;
    revoked.set_success(true);
    *revoked.mutable_device() = device("d-phone", "手机", llm::REMOTE_DEVICE_PLATFORM_IOS, llm::REMOTE_SESSION_STATE_REVOKED,
        llm::REMOTE_DEVICE_STATE_REVOKED);
    remote.revokeRemoteDevice.pushSuccess(revoked);
    revokeButton()->click();
    answerConfirmation("d-phone", true);
    ASSERT_TRUE(pumpUntil([&] { return !successes.isEmpty(); }));
    EXPECT_EQ(successes.front(), tr(QStringLiteral("remote_control.revoke.success")));
    // Both conditions are needed. The request is counted as soon as it reaches the service, when
    // the page may still be loading, and Ready alone also holds before the reload begins. The
    // fallback list still names the phone as trusted, so the test looks at the reload and not at
    // the card.
    ASSERT_TRUE(pumpUntil([&] { return loads() == 2u && std::holds_alternative<RemoteControlSettingsPage::Ready>(page->devices()); }));
    const auto sent = remote.revokeRemoteDevice.requests();
    // Two requests for three clicks: the declined one sent nothing, the failed one and the
    // successful one sent one each.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].device_id(), "d-phone");
}

TEST_F(RemoteControlPageTest, AFailedLoadOffersARetry)
{
    // A queued reply goes before the fallback, so the first load fails and the retry gets the
    // empty list.
    remote.listRemoteDevices.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    serveDevices({});
    auto* page = open(scope);
    ASSERT_TRUE(std::holds_alternative<RemoteControlSettingsPage::Failed>(page->devices()));
    EXPECT_NE(find(QStringLiteral("remote_control_devices_failed")), nullptr);
    shoot(QStringLiteral("remote_control_failed"));
    find<QPushButton>(QStringLiteral("remote_control_retry"))->click();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<RemoteControlSettingsPage::Ready>(page->devices()); }));
}

TEST_F(RemoteControlPageTest, CopyingTheCodeConfirmsIt)
{
    serveDevices({});
    auto* page = open(scope);
    pushChallenge("pair-1", "ABCDEFGHJK");
    create(page);
    find<QPushButton>(QStringLiteral("remote_control_copy_pairing_code"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !successes.isEmpty(); }));
    EXPECT_EQ(clipboard->written, QStringList{QStringLiteral("ABCDEFGHJK")});
    // The whole list is compared, so creating the pairing must not have reported a success of its
    // own.
    EXPECT_EQ(successes, QStringList{tr(QStringLiteral("remote_control.copy.success"))});
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Runs the same page and helpers against the demo's service. The inherited `remote` is not
// registered with the server here, so requests have to be read from `demo.service`, and replies
// queued on `remote` would go unused.
class DemoRemoteControlPageTest : public RemoteControlPageTest {
protected:
    grpc::Service* served() override { return &demo.service; }
    DemoRemoteControl demo;
};

TEST_F(DemoRemoteControlPageTest, TheDemoListsItsDevicesPairsWithTheDraftsCodeAndKeepsARevocation)
{
    auto* page = open(scope);
    ASSERT_TRUE(std::holds_alternative<RemoteControlSettingsPage::Ready>(page->devices()));
    EXPECT_EQ(std::get<RemoteControlSettingsPage::Ready>(page->devices()).devices.size(), 3u);
    EXPECT_NE(find(MCPDebugKeys::remoteControlRevoke(QStringLiteral("device-phone"))), nullptr);
    // The demo's browser offers no revocation, while its phone and tablet do.
    EXPECT_EQ(find(MCPDebugKeys::remoteControlRevoke(QStringLiteral("device-browser"))), nullptr);

    create(page);
    const auto sent = demo.service.createRemotePairing.requests();
    ASSERT_EQ(sent.size(), 1u);
    // Unlike the scripted replies, the demo answers with the code it was sent, so the label must
    // equal the one in the request.
    EXPECT_EQ(find<QLabel>(QStringLiteral("remote_control_pairing_code"))->text(), QString::fromStdString(sent[0].pairing_code()));

    find<QToolButton>(MCPDebugKeys::remoteControlRevoke(QStringLiteral("device-tablet")))->click();
    answerConfirmation("device-tablet", true);
    ASSERT_TRUE(pumpUntil([&] { return !successes.isEmpty(); }));
    // A missing button proves nothing while the list is loading, so the page has to be Ready as
    // well. Together they show that the demo's reloaded list keeps the revocation.
    ASSERT_TRUE(pumpUntil([&] {
        return std::holds_alternative<RemoteControlSettingsPage::Ready>(page->devices())
            && find(MCPDebugKeys::remoteControlRevoke(QStringLiteral("device-tablet"))) == nullptr;
    }));
    EXPECT_TRUE(errors.isEmpty());
}

// In English the device cards read in English around the devices' own names, and a switch back to
// Chinese while the page is open redraws them.
TEST_F(RemoteControlPageTest, InEnglishTheDevicesShowNoChineseAndFollowASwitch)
{
    // Replaces the Chinese table from SetUp, and has to come before `open` so that the page is
    // built in English from the start.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    llm::RemoteDevice seen = device("d-phone", "Work phone", llm::REMOTE_DEVICE_PLATFORM_IOS, llm::REMOTE_SESSION_STATE_ONLINE);
    seen.mutable_last_seen_at()->set_seconds(1797990000);
    serveDevices({seen, device("d-bare", "", llm::REMOTE_DEVICE_PLATFORM_UNSPECIFIED, llm::REMOTE_SESSION_STATE_UNSPECIFIED),
        device("d-old", "Old tablet", llm::REMOTE_DEVICE_PLATFORM_ANDROID, llm::REMOTE_SESSION_STATE_REVOKED,
            llm::REMOTE_DEVICE_STATE_REVOKED)});
    open(std::nullopt);
    // Joining the texts and comparing with an empty string makes a failure print the offending
    // ones.
    EXPECT_EQ(chineseTextsShown(placed.view()->window()).join(QStringLiteral(" | ")).toStdString(), "");
    shoot(QStringLiteral("remote_control_devices_en"));
    // The bare device is used because its subtitle is made of translated fallbacks, so it must
    // change with the language. The lookup is repeated on each call, as a redraw may replace the
    // label.
    const auto subtitle = [&] {
        return find(MCPDebugKeys::remoteControlDevice(QStringLiteral("d-bare")))
            ->findChild<QLabel*>(QStringLiteral("remote_control_device_subtitle"))->text();
    };
    const QString english = subtitle();
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The test delivers the language change to each widget itself after replacing the table.
    // `sendEvent` delivers at once and does not take ownership, so one event on the stack can
    // serve them all.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    // The widgets are listed again, since handling the event may have created new ones. Pending
    // events then run before the subtitle is read.
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
    EXPECT_NE(subtitle(), english);
}

} // namespace
} // namespace tolvane::test
