// The Put against the fake node agent, and the speech routing screen over a scripted gateway:
// what a save sends, a failed load, a refused save, every choice set in place, and a screenshot.

#include "features/settings/speech_routing/speech_routing_capability_card.h"
#include "features/settings/speech_routing/speech_routing_services.h"
#include "features/settings/speech_routing/speech_routing_settings_page.h"
#include "features/speech/data/routing/speech_routing_grpc_service.h"

#include "features/voice/state/voice_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/widgets/input/app_switch.h"
#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/event_count/controls_walk.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/fake_speech/fake_speech_agent.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace llm = brivanta::facade::llm;

// The ASR rule holds a single enabled LAN backend and TTS has no rule, so the screen opens with
// LAN preferred for ASR. The version is a parameter because saves are checked against the version
// they were based on.
sp::SpeechRoutingPolicy samplePolicy(std::uint64_t version)
{
    sp::SpeechRoutingPolicy policy;
    policy.set_policy_id("policy-1");
    policy.set_version(version);
    policy.mutable_permission_profile()->set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    auto* asr = policy.add_capabilities();
    asr->set_capability(sp::SPEECH_CAPABILITY_ASR);
    auto* lan = asr->add_ordered_backends();
    lan->set_enabled(true);
    lan->set_allow_data_to_leave_device(true);
    lan->mutable_provider()->set_backend_kind(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER);
    return policy;
}

// An exception thrown in a coroutine is kept in its task and thrown again when the task is waited
// for, so the wait has to be inside the try. A null result means that the task succeeded.
std::exception_ptr failureOf(QCoro::Task<sp::SpeechRoutingPolicy> task)
{
    try {
        tolvane::testing::waitForTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(SpeechRoutingPut, CarriesTheVersionAFreshRequestIdTheCapabilitiesAndTheProfile)
{
    test::FakeSpeechAgent agent;
    SpeechRoutingGrpcService routing(agent.channels);
    sp::SpeechRoutingPolicyResponse stored;
    stored.set_success(true);
    *stored.mutable_policy() = samplePolicy(8);
    // The stored policy has version 8 while the requests are based on 7, so the result shows
    // whether the returned policy is the one from the reply or the one passed in.
    agent.routing.PutSpeechRoutingPolicyReplies.setFallback(test::UnaryReply<sp::SpeechRoutingPolicyResponse>::success(stored));

    std::vector<sp::SpeechCapabilityRoutingPolicy> capabilities(2);
    capabilities[0].set_capability(sp::SPEECH_CAPABILITY_ASR);
    capabilities[1].set_capability(sp::SPEECH_CAPABILITY_TTS);
    EXPECT_EQ(tolvane::testing::waitForTask(routing.putPolicy(samplePolicy(7), capabilities)).version(), 8u);
    // The same arguments are sent a second time, so that a request id which was reused or derived
    // from the content would show up as equal below.
    tolvane::testing::waitForTask(routing.putPolicy(samplePolicy(7), capabilities));

    const auto puts = agent.routing.PutSpeechRoutingPolicyRequests.all();
    ASSERT_EQ(puts.size(), 2u);
    // The pattern accepts a random (version 4) UUID in lower case: the third group starts with 4
    // and the fourth with 8, 9, a or b.
    static const QRegularExpression v4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const auto& put : puts) {
        EXPECT_TRUE(v4.match(QString::fromStdString(put.request_id())).hasMatch()) << put.request_id();
        // The expected version comes from the policy passed in, not from the version 8 that the
        // first Put returned. The service does not carry a version from one call to the next.
        EXPECT_EQ(put.expected_version(), 7u);
        ASSERT_EQ(put.capabilities_size(), 2);
        EXPECT_EQ(put.capabilities(0).capability(), sp::SPEECH_CAPABILITY_ASR);
        EXPECT_EQ(put.capabilities(1).capability(), sp::SPEECH_CAPABILITY_TTS);
        EXPECT_EQ(put.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    }
    EXPECT_NE(puts[0].request_id(), puts[1].request_id());

    // A refusal, an error record and an unreachable node agent are failures.
    sp::SpeechRoutingPolicyResponse refused;
    // The call itself succeeds with this reply; only the success flag in the body says no. The
    // second pushed reply fails at the gRPC level, so both ways to fail are covered.
    refused.set_success(false);
    agent.routing.PutSpeechRoutingPolicyReplies.push(test::UnaryReply<sp::SpeechRoutingPolicyResponse>::success(refused));
    agent.routing.PutSpeechRoutingPolicyReplies.push(
        test::UnaryReply<sp::SpeechRoutingPolicyResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    // The pushed replies are used up in order, one for each call, before the fallback would answer
    // again.
    EXPECT_NE(failureOf(routing.putPolicy(samplePolicy(7), capabilities)), nullptr);
    EXPECT_NE(failureOf(routing.putPolicy(samplePolicy(7), capabilities)), nullptr);
}

// Stands in for the node agent behind the screen. Tests switch failLoad and refuse while the page
// holds the gateway, and read in puts what was sent.
class ScriptedGateway final : public SpeechRoutingGateway {
public:
    QCoro::Task<sp::SpeechRoutingPolicy> getPolicy() override
    {
        // The function is a coroutine because of its co_return, so the throw reaches whoever
        // awaits the task and not the plain call.
        if (failLoad) {
            throw commonPublicFailureFromError(nullptr);
        }
        co_return policy;
    }
    QCoro::Task<sp::SpeechRoutingPolicy> putPolicy(sp::SpeechRoutingPolicy sent,
        std::vector<sp::SpeechCapabilityRoutingPolicy> capabilities) override
    {
        // The Put is recorded before the refusal, so a refused save counts in puts as well.
        puts.push_back({sent, capabilities});
        if (refuse) {
            throw commonPublicFailureFromError(nullptr);
        }
        // The version goes up by one, as in a store that accepted the change: 7 becomes 8. The
        // gateway's own policy stays at 7, so a later save based on 8 can only come from the page
        // keeping this returned policy.
        sp::SpeechRoutingPolicy next = sent;
        next.set_version(sent.version() + 1);
        co_return next;
    }
    sp::SpeechRoutingPolicy policy = samplePolicy(7);
    bool failLoad = false;
    bool refuse = false;
    std::vector<std::pair<sp::SpeechRoutingPolicy, std::vector<sp::SpeechCapabilityRoutingPolicy>>> puts;
};

// Only ASR has a plug-in. The TTS card therefore shows the state without one, where the effective
// preferred kind can differ from the chosen one.
class ListedPlugins final : public SpeechPluginCatalog {
public:
    QCoro::Task<QList<SpeechPluginOption>> listPlugins(sp::SpeechCapability capability) override
    {
        co_return capability == sp::SPEECH_CAPABILITY_ASR ? QList<SpeechPluginOption>{{"asr-whisper", "Whisper ASR"}}
                                                          : QList<SpeechPluginOption>{};
    }
};

class SpeechRoutingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Chinese table is set before a page is built, since tests compare shown text with
        // Chinese strings.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override
    {
        // The page goes before the table is cleared, so that none of its widgets is left to read
        // translations afterwards.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    // Builds the page, places it under the light theme and lets its load finish. Whatever the load
    // depends on, such as failLoad or the language, has to be set before this call.
    SpeechRoutingSettingsContent* open()
    {
        auto* page = new SpeechRoutingSettingsPage(container, [this] { ++guestOpens; });
        placed = std::make_unique<test::ThemedPlacement>(page,
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(900, 1900);
        settle();
        return page->content();
    }
    // Handling one event may queue others, so several rounds are run. processEvents alone does not
    // carry out deleteLater when no event loop is running, hence the explicit DeferredDelete;
    // without it a widget scheduled for deletion would still seem alive. It is static so that it
    // can be passed as a plain callback.
    static void settle()
    {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Looks up a widget by object name and type and gives null when there is none, so callers
    // check the result before use.
    template <typename W = QWidget>
    W* find(const char* key)
    {
        return placed->view()->findChild<W*>(QString::fromLatin1(key));
    }
    // Emits the signal that a user's pick sends; setCurrentIndex would not emit activated. The
    // emit does not move the current index by itself, so a test that reads the drop-down
    // afterwards sees what the page has set. Data that is not in the list gives index -1, which is
    // still emitted.
    void pick(const char* key, int data)
    {
        auto* combo = find<QComboBox>(key);
        ASSERT_NE(combo, nullptr) << key;
        combo->activated(combo->findData(data));
        settle();
    }
    // The click goes through the button's own event handling, and settle lets the save coroutine
    // finish before the caller looks at puts or the status line. A failed assertion here returns
    // only from this helper, not from the test.
    void pressSave()
    {
        auto* save = find<QPushButton>("speech-routing-save");
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
    }

    std::shared_ptr<ScriptedGateway> gateway = std::make_shared<ScriptedGateway>();
    int guestOpens = 0;
    // The container is declared before placed, so it outlives the page that uses it even without
    // TearDown. The session counts as logged in, and the voice device controller is null, so the
    // screen is tested without one.
    ProviderContainer container{{isLoggedInProvider.overrideWithValue(true),
        voiceDeviceProvider.overrideWithValue(std::shared_ptr<VoiceDeviceController>()),
        speechRoutingServicesProvider.overrideWith([this](Ref&) {
            SpeechRoutingServices services;
            services.gateway = gateway;
            services.plugins = std::make_shared<ListedPlugins>();
            // The lambda captures nothing, so its coroutine does not depend on a closure that may
            // be gone when it runs. The provider offers speech-to-text only, which makes it a
            // cloud choice for ASR but not for TTS.
            services.listProviders = []() -> QCoro::Task<QList<ProviderDetail>> {
                ProviderDetail cloud;
                cloud.providerId = QStringLiteral("cloud-asr");
                cloud.name = QStringLiteral("Cloud Speech");
                cloud.isActive = true;
                cloud.capabilities = {ProviderCapability::speechToText};
                co_return QList<ProviderDetail>{cloud};
            };
            return services;
        })}};
    std::unique_ptr<test::ThemedPlacement> placed;
};

// In English the speech routing screen reads in English with no button or drop-down text cut,
// and follows a switch to simplified Chinese and back while open; plug-in and provider names are
// shown as they came.
TEST_F(SpeechRoutingScreenTest, InEnglishTheScreenShowsNoChineseTextAndFollowsASwitch)
{
    // A new table alone does not change widgets that already show text; retranslateWidgets sets
    // them again. Before open there is no page yet, so the first use mainly replaces the table
    // from SetUp.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    // The texts found are joined into one string, so a failed expectation prints exactly which
    // ones were still Chinese.
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(chinese(placed->view()), "");
    EXPECT_EQ(test::cutTextsShown(placed->view()).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("settings_speech_routing_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Shows that the search does find Chinese text on this screen; otherwise the empty results in
    // English would prove nothing.
    EXPECT_NE(chinese(placed->view()), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(placed->view()), "") << "after a switch back";
}

TEST_F(SpeechRoutingScreenTest, SaveSendsBothCapabilitiesWithThePreferredKindFirst)
{
    SpeechRoutingSettingsContent* content = open();
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(content->busy());
    // The number at the end of an object name tells the cards apart: 1 is ASR and 2 is TTS. LAN
    // comes from the loaded sample policy.
    EXPECT_EQ(find<QComboBox>("speech-preferred-1")->currentData().toInt(), int(sp::SPEECH_BACKEND_KIND_LAN_PROVIDER));
    pick("speech-cloud-provider-1", -1);  // nothing: a choice of no entry changes nothing
    // This drop-down holds provider ids as strings, while pick takes an int, so the signal is
    // emitted directly.
    auto* cloud = find<QComboBox>("speech-cloud-provider-1");
    cloud->activated(cloud->findData(QStringLiteral("cloud-asr")));
    settle();
    // The provider is chosen first, because a preferred cloud without a provider id would not be
    // saved as a backend.
    pick("speech-preferred-1", int(sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER));
    pick("speech_permission_profile", int(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED));
    ASSERT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("speech_routing_settings.png")));
    pressSave();

    ASSERT_EQ(gateway->puts.size(), 1u);
    // These names refer into the puts vector, which may move its elements when the next save is
    // added, so they are read before the second press.
    const auto& [sent, capabilities] = gateway->puts[0];
    EXPECT_EQ(sent.version(), 7u);
    EXPECT_EQ(sent.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    ASSERT_EQ(capabilities.size(), 2u);
    EXPECT_EQ(capabilities[0].capability(), sp::SPEECH_CAPABILITY_ASR);
    EXPECT_EQ(capabilities[0].ordered_backends(0).provider().backend_kind(), sp::SPEECH_BACKEND_KIND_CLOUD_PROVIDER);
    EXPECT_EQ(capabilities[0].ordered_backends(0).provider().cloud().ai_provider_id(), "cloud-asr");
    EXPECT_EQ(capabilities[1].capability(), sp::SPEECH_CAPABILITY_TTS);

    // The next save is based on the stored version.
    pressSave();
    ASSERT_EQ(gateway->puts.size(), 2u);
    // The first save was sent with version 7 and the gateway returned 8. Sending 7 again would
    // mean that the page had kept the policy from the load.
    EXPECT_EQ(gateway->puts[1].first.version(), 8u);
}

TEST_F(SpeechRoutingScreenTest, AFailedLoadShowsTheFailureAndSavesNothing)
{
    // Set before open, because the page loads its policy while it is being opened.
    gateway->failLoad = true;
    SpeechRoutingSettingsContent* content = open();
    ASSERT_TRUE(content->error().has_value());
    auto* status = find<QLabel>("speech_routing_status");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("语音路由设置保存失败")));
    // With no policy loaded, the press must not send a Put: there is neither a version nor a set
    // of backends to base it on.
    pressSave();
    EXPECT_TRUE(gateway->puts.empty());
}

TEST_F(SpeechRoutingScreenTest, ARefusedSaveKeepsTheEditsForAnotherTry)
{
    gateway->refuse = true;
    open();
    // A plug-in is offered for ASR, so the plug-in kind stays the effective one. It also differs
    // from the loaded LAN, which lets the check after the refusal tell a kept edit from a reset
    // one.
    pick("speech-preferred-1", int(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER));
    pressSave();
    ASSERT_EQ(gateway->puts.size(), 1u);
    auto* failure = find<QLabel>("speech_routing_status");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(find<QComboBox>("speech-preferred-1")->currentData().toInt(), int(sp::SPEECH_BACKEND_KIND_PLUGIN_PROVIDER));
    gateway->refuse = false;
    pressSave();
    ASSERT_EQ(gateway->puts.size(), 2u);
    // The refused Put stored nothing, so the second try is still based on version 7.
    EXPECT_EQ(gateway->puts[1].first.version(), 7u);
    // The label found before the second save is used again here, which relies on the page hiding
    // the line and not deleting it.
    EXPECT_FALSE(failure->isVisible()) << "the failure line of the last save is gone";
}

// Save and the permission choice set the list where it stands from their own event: both are
// the same widgets after it, and what they changed is shown and sent.
TEST_F(SpeechRoutingScreenTest, TheSaveButtonAndThePermissionChoiceOutliveTheirOwnEvent)
{
    open();
    // A QPointer becomes null when its widget is deleted, so it can be tested where a plain
    // pointer would dangle.
    QPointer<QComboBox> permission(find<QComboBox>("speech_permission_profile"));
    ASSERT_FALSE(permission.isNull());
    // Emitted directly and not through pick, because pick settles before it returns and would
    // merge the two moments checked below.
    permission->activated(permission->findData(int(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED)));
    EXPECT_FALSE(permission.isNull()) << "the choice was deleted inside its own activation";
    settle();
    // The check before settle catches a deletion inside the handler itself; this one catches a
    // deleteLater, which takes effect only once the events have run.
    ASSERT_FALSE(permission.isNull()) << "the choice was built again";
    EXPECT_EQ(permission->currentData().toInt(), int(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED));

    QPointer<QPushButton> save(find<QPushButton>("speech-routing-save"));
    ASSERT_FALSE(save.isNull());
    // The same two moments are checked for the button, whose click handling still runs on the
    // widget after the save has been started.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save.isNull()) << "the button was deleted inside its own click";
    settle();
    EXPECT_FALSE(save.isNull()) << "the button was built again";
    ASSERT_EQ(gateway->puts.size(), 1u);
    EXPECT_EQ(gateway->puts[0].first.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
}

// Each control of the screen changed as a user changes it (each drop-down to its next entry, each
// permission switched, the save pressed), a refused save and the next one, a switch of language
// and of theme there and back: no widget of the page is destroyed or built, and each part shows
// the edit as it stands. The two cards of other settings (the audio mode, the devices) and the
// entries that leave the screen are not walked.
TEST_F(SpeechRoutingScreenTest, EveryChoiceSaveAndSwitchSetsThePageInPlace)
{
    SpeechRoutingSettingsContent* content = open();
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(content->busy());
    QWidget* page = placed->view();
    // Counting starts once the page is open and loaded, so the widgets made while opening are not
    // taken for rebuilt ones.
    const test::WidgetsDestroyed destroyed(page);

    // Returns the names of the controls that were changed. The names passed last are the parts
    // left out of the walk.
    const QStringList changed = test::changeEachControl(page, settle,
        {QStringLiteral("cloud_voice_selection_card"), QStringLiteral("voice_audio_device_card"),
            QStringLiteral("voice_assistant_local_settings"), QStringLiteral("speech_voice_guest_settings_entry")});
    // Guards the walk itself: a control that was hidden, renamed or skipped would otherwise let
    // the test pass without having been changed.
    for (const char* key : {"speech_permission_profile", "speech-preferred-1", "speech-cloud-provider-1", "speech-plugin-1",
             "speech-preferred-2", "speech-routing-save"}) {
        EXPECT_TRUE(changed.contains(QString::fromLatin1(key))) << key << " in " << changed.join(QStringLiteral(", ")).toStdString();
    }
    // The switches are reported under their class name, so they are counted and not looked up one
    // by one.
    EXPECT_GE(changed.count(QStringLiteral("tolvane::AppSwitch")), 5) << "the permission switches";
    EXPECT_FALSE(gateway->puts.empty()) << "the save was pressed";
    // The refusal follows the walk, so the status line has to appear and go away on a page that
    // has already been edited and saved.
    gateway->refuse = true;
    pressSave();
    EXPECT_TRUE(find<QLabel>("speech_routing_status")->isVisible());
    gateway->refuse = false;
    pressSave();
    EXPECT_FALSE(find<QLabel>("speech_routing_status")->isVisible());

    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    use(brivanta::common::LANGUAGE_ZH_CN);
    // The theme goes to dark and back, with a settle after each step so that restyling is finished
    // before the next one and before the widgets are counted.
    placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();
    placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();

    // Both directions matter: a widget replaced by an equal one would look the same in the
    // comparisons below, but it shows up as destroyed and built.
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(destroyed.builtSince(), 0);
    const SpeechRoutingEdit& edit = content->edit();
    // Compares what each card shows with the edit behind it, so a page that keeps its widgets but
    // fails to update them is caught too.
    for (const auto& [capability, number] : {std::pair{sp::SPEECH_CAPABILITY_ASR, "1"}, std::pair{sp::SPEECH_CAPABILITY_TTS, "2"}}) {
        SCOPED_TRACE(number);
        const QString n = QString::fromLatin1(number);
        // The effective kind is compared and not the stored choice, since a plug-in preference
        // without an offered plug-in is shown as another kind.
        EXPECT_EQ(placed->view()->findChild<QComboBox*>(QStringLiteral("speech-preferred-") + n)->currentData().toInt(),
            int(edit.effectivePreferred(capability)));
        const auto* lan = placed->view()->findChild<SettingsSwitchRow*>(QStringLiteral("speech-lan-") + n);
        ASSERT_NE(lan, nullptr);
        EXPECT_EQ(lan->control()->isChecked(), edit.of(capability).lanAllowDataToLeaveDevice);
        // The chip numbered 0 is the first of the fallback order, which the preferred kind leads.
        // It is looked up as a plain QWidget, so its text is read through the property.
        EXPECT_EQ(placed->view()->findChild<QWidget*>(QStringLiteral("speech-fallback-label-") + n + QStringLiteral("-0"))
                      ->property("text").toString(),
            SpeechRoutingCapabilityCard::backendLabel(edit.effectivePreferred(capability)));
    }
}

// The audio device card stands directly above the card of the voice assistant's audio mode.
TEST_F(SpeechRoutingScreenTest, TheAudioDevicesStandDirectlyAboveTheAudioMode)
{
    open();
    QWidget* devices = find("voice_audio_device_card");
    QWidget* mode = find("cloud_voice_selection_card");
    ASSERT_NE(devices, nullptr);
    ASSERT_NE(mode, nullptr);
    // Both the layout indexes and the geometries below are relative to the parent, so they can be
    // compared only when the two cards share it.
    ASSERT_EQ(devices->parentWidget(), mode->parentWidget());
    QLayout* column = devices->parentWidget()->layout();
    EXPECT_EQ(column->indexOf(mode), column->indexOf(devices) + 1);
    // The index shows the order in the layout, this the placement on screen. QRect's bottom is the
    // last row inside the card, so cards that touch without a gap still pass.
    EXPECT_LT(devices->geometry().bottom(), mode->geometry().top());
}

// Builds the card alone, without the page or the container, so what is reported comes straight
// from the drop-down.
TEST_F(SpeechRoutingScreenTest, TheAutomaticPluginChoiceReportsNoId)
{
    SpeechRoutingCapabilityCard::Config config;
    QStringList reported;
    config.pluginOptions = {{"asr-whisper", "Whisper ASR"}};
    config.pluginId = QStringLiteral("missing");
    // Captures reported by reference; the list is declared before the card and so outlives it.
    config.onPluginChanged = [&](QString id) { reported.append(id); };
    SpeechRoutingCapabilityCard card(config);
    auto* plugin = card.findChild<QComboBox*>("speech-plugin-1");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->currentIndex(), 0) << "a fixed id no longer offered shows the automatic entry";
    // Index 0 is the automatic entry and the offered plug-ins follow, so index 1 is asr-whisper.
    // Going back to 0 reports an empty id, not the earlier "missing".
    plugin->activated(1);
    plugin->activated(0);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("asr-whisper"), QString()}));
}

} // namespace
} // namespace tolvane
