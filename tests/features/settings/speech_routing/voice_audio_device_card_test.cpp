// The audio device card over the voice device controller and the fake node agent's audio router:
// what a choice sends, and that nothing can be chosen before the topology is accepted.

#include "features/settings/speech_routing/voice_audio_device_card.h"

#include "tests/features/voice/session/voice_session_fixture.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// Follows a choice from the combo box to the request the fake node agent recorded, then makes a
// second one through choose(). The refresh has to come before the card is checked, because the
// choices are enabled only once a topology is accepted.
TEST(VoiceAudioDeviceCardTest, AChoiceSendsItsDirectionWithTheGenerationAndKeepsTheOther)
{
    VoiceRig rig;
    rig.endpoint->devices.push_back(
        {QStringLiteral("usb-mic"), QStringLiteral("USB 麦克风"), AudioEndpointDeviceKind::input, false, {}, 0});
    // Taken before any choice, this state is the baseline: the request must carry its generation
    // and leave its output selection as it was.
    const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
    ASSERT_TRUE(state.ready());
    VoiceAudioDeviceCard card(rig.devices);
    auto* input = card.findChild<QComboBox*>("speech_input_device");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isEnabled());
    const int usb = input->findData(QStringLiteral("usb-mic"));
    // Row 0 is the system default, so a listed device sits at 1 or later; findData gives -1 for a
    // missing one, which fails here too.
    ASSERT_GE(usb, 1);

    // Qt emits activated only for a user's pick, not for setCurrentIndex, so the signal is raised
    // by hand.
    input->activated(usb);
    // The card counts as saving before any event is processed; the reply can only arrive while
    // pumpUntil runs the event loop.
    EXPECT_TRUE(card.saving());
    ASSERT_TRUE(pumpUntil([&] { return !card.saving(); }));
    auto sent = rig.node.deviceUpdates.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->input().mode(), sp::AUDIO_ROUTER_SELECTION_MODE_FIXED);
    EXPECT_EQ(sent->input().fixed_device_id(), "usb-mic");
    EXPECT_EQ(static_cast<std::int64_t>(sent->input().expected_device_generation()), state.generation);
    // An update carries both directions, so changing the input sends the output along. Comparing
    // the serialized messages catches a change in any of its fields.
    EXPECT_EQ(sent->output().SerializeAsString(), state.settings->output().SerializeAsString());

    // Back to the system default: no device id, no generation.
    card.choose(true, QString::fromLatin1(VoiceAudioDeviceCard::kSystemDefault));
    // Without this wait, last() could still return the earlier request for usb-mic.
    ASSERT_TRUE(pumpUntil([&] { return !card.saving(); }));
    sent = rig.node.deviceUpdates.last();
    EXPECT_EQ(sent->input().mode(), sp::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
    EXPECT_EQ(sent->input().fixed_device_id(), "");
    EXPECT_EQ(sent->input().expected_device_generation(), 0u);
}

// With the topology refused, the state holds an error and generation 0. The card is still built
// with both choices, but they are disabled and stand beside an error and a retry.
TEST(VoiceAudioDeviceCardTest, NothingCanBeChosenBeforeTheTopologyIsAccepted)
{
    VoiceRig rig;
    rig.endpoint->devices.pop_back();   // no output: the topology is refused
    const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
    ASSERT_TRUE(state.error);
    ASSERT_EQ(state.generation, 0);
    VoiceAudioDeviceCard card(rig.devices);
    EXPECT_NE(card.findChild<QWidget*>("speech_device_error"), nullptr);
    EXPECT_NE(card.findChild<QWidget*>("speech_device_retry"), nullptr);
    for (const char* key : {"speech_input_device", "speech_output_device"}) {
        auto* choice = card.findChild<QComboBox*>(key);
        ASSERT_NE(choice, nullptr) << key;
        EXPECT_FALSE(choice->isEnabled()) << key;
    }
    // Calling choose() directly goes past the disabled combo boxes, so the card itself has to turn
    // the choice down. An accepted choice sets saving() at once, so false here means that no
    // update was started.
    card.choose(false, QString::fromLatin1(VoiceAudioDeviceCard::kSystemDefault));
    EXPECT_FALSE(card.saving());
    EXPECT_EQ(rig.node.deviceUpdates.size(), 0u);
}


// Each choice made as a user makes it, a refused update and the next one, a device plugged in and
// read again, a switch of language and of theme: no widget of the card is destroyed or built
// twice, and the choices show what the controller holds.
TEST(VoiceAudioDeviceCardTest, EveryChoiceFailureAndSwitchSetsTheCardInPlace)
{
    VoiceRig rig;
    rig.endpoint->devices.push_back(
        {QStringLiteral("usb-mic"), QStringLiteral("USB microphone"), AudioEndpointDeviceKind::input, false, {}, 0});
    ASSERT_TRUE(testing::waitForTask(rig.devices->refresh()).ready());
    auto* card = new VoiceAudioDeviceCard(rig.devices);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    ThemedPlacement placed(card, light);
    // A choice goes to the fake node agent and back over gRPC: settled once the card saves no more.
    const auto settle = [card] {
        // Returns straight away when nothing is being saved, so settle also serves steps that send
        // no update.
        pumpUntil([card] { return !card->saving(); });
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            // processEvents alone does not reliably carry out deleteLater, so deferred deletions
            // are sent explicitly; otherwise a replaced widget could still seem alive. Further
            // rounds handle events that an earlier round posted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Lets the card's first build finish, so that its own events are not counted against the first
    // change.
    settle();
    // Both pointers are used to the end of the test, which works only because the card updates
    // these widgets instead of replacing them.
    auto* input = card->findChild<QComboBox*>(QStringLiteral("speech_input_device"));
    auto* error = card->findChild<QLabel*>(QStringLiteral("speech_device_error"));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(error, nullptr);

    QStringList destroying = changesThatDestroy(card, settle);
    ASSERT_GE(rig.node.deviceUpdates.size(), 2u) << "both choices were sent";
    // The expected device is read from the last request rather than written down, so the check
    // does not depend on which devices the fixture lists.
    const QString walked = QString::fromStdString(rig.node.deviceUpdates.last()->input().fixed_device_id());
    ASSERT_FALSE(walked.isEmpty()) << "the walk chose the first device listed";
    EXPECT_EQ(input->currentData().toString(), walked);

    // Set up before the choice, the failure hits one call only: the choice after it goes through.
    rig.node.failNext("UpdateAudioRouterDeviceSettings", grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "stale"));
    destroying << churnOf(card, QStringLiteral("a refused choice"), [&] { card->choose(true, QStringLiteral("usb-mic")); }, settle);
    // The label exists all along and is only shown or hidden. isHidden() reads that flag alone,
    // while isVisible() would also depend on the parents.
    EXPECT_FALSE(error->isHidden());
    EXPECT_FALSE(error->text().isEmpty());
    // Turns the controller's selection into the data value of a combo box row: a fixed "usb-mic"
    // gives "usb-mic", and any other mode gives kSystemDefault. It reads the state anew on each
    // call, so it can be used before and after a choice.
    const auto held = [&] {
        const auto& selection = rig.devices->state().settings->input();
        return selection.mode() == sp::AUDIO_ROUTER_SELECTION_MODE_FIXED ? QString::fromStdString(selection.fixed_device_id())
                                                                          : QString::fromLatin1(VoiceAudioDeviceCard::kSystemDefault);
    };
    EXPECT_EQ(input->currentData().toString(), held()) << "the choice shows what the controller holds";
    // The same device is chosen again, now without a failure: the old error must go away, and card
    // and controller must agree on usb-mic.
    destroying << churnOf(card, QStringLiteral("the next choice"),
        [&] { card->choose(true, QStringLiteral("usb-mic")); }, settle);
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(input->currentData().toString(), QStringLiteral("usb-mic"));
    EXPECT_EQ(held(), QStringLiteral("usb-mic"));

    rig.endpoint->devices.push_back(
        {QStringLiteral("desk-mic"), QStringLiteral("Desk microphone"), AudioEndpointDeviceKind::input, false, {}, 0});
    // Counted before the refresh, since adding to the endpoint's list does not change the combo
    // box by itself. The wait below ends once there are more rows than this.
    const int offered = input->count();
    destroying << churnOf(card, QStringLiteral("a device plugged in"), [&] {
        testing::waitForTask(rig.devices->refresh());
        pumpUntil([&] { return input->count() > offered; });
    }, settle);
    EXPECT_GE(input->findData(QStringLiteral("desk-mic")), 1);

    // The table has to be in effect before the widgets are retranslated, or they would look up
    // their texts in the previous one.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // The table is shared by the whole process, so the destructor clears it however the test ends
    // and later tests do not inherit a language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    destroying << churnOf(card, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // tr() runs after the switch, so the expected text comes from the English table as well.
    EXPECT_EQ(input->itemText(0).toStdString(), tr(QStringLiteral("settings.speech.devices.system_default")).toStdString());
    destroying << churnOf(card, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << churnOf(card, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    destroying << churnOf(card, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    // Every step adds to one list, so a single failure names all the changes that destroyed a
    // widget.
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane::test
