// The consent dialog of a cloud voice start, in Chinese and in English. Saves an offscreen
// screenshot to /tmp/voice-cloud-consent.png.

#include "features/voice/presentation/cloud/cloud_voice_consent_dialog.h"

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

// Builds a complete challenge in which just the data kinds and the tool policy vary, so a
// difference between two dialogs comes from those two. The default policy is the one whose dialog
// reports voiceprint protection as off.
sp::VoiceCloudConsentChallenge challenge(std::initializer_list<sp::VoiceCloudDataKind> kinds,
    sp::VoiceCloudToolPolicy policy = sp::VOICE_CLOUD_TOOL_POLICY_EXISTING_GATES)
{
    sp::VoiceCloudConsentChallenge c;
    c.mutable_target()->set_provider_display_name("Aurora Cloud");
    c.mutable_target()->set_model_id("realtime-s2s-1");
    for (const auto kind : kinds) {
        c.add_data_kinds(kind);
    }
    // 1'800'000 ms divided by 60'000 is 30 minutes.
    c.mutable_limits()->set_maximum_session_milliseconds(1'800'000);
    c.mutable_limits()->set_maximum_response_output_tokens(4096);
    c.set_tool_policy(policy);
    return c;
}

// Gives each test a shown, themed window and the Chinese texts. The translation table is global to
// the process, so it is set before each test and taken away after it.
class CloudVoiceConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        window.resize(900, 800);
        new ThemeHost(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        window.show();
    }
    // Without this the table would stay in force for tests that run later in the same process,
    // such as the plain limits test below.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Parent of the dialogs, and the root from which they are looked up by object name.
    QWidget window;
};

// Opens the dialog twice, with three data kinds and then with one. The history and tools labels
// exist only when their kind is announced, while the protection label exists both times and its
// wording follows the tool policy.
TEST_F(CloudVoiceConsentTest, OnlyTheAnnouncedDataKindsAreExplained)
{
    ResponsiveDialog* dialog = openCloudVoiceConsent(&window,
        challenge({sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO, sp::VOICE_CLOUD_DATA_KIND_CONVERSATION_TEXT,
            sp::VOICE_CLOUD_DATA_KIND_APPROVED_TOOL_RESULTS}, sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("voice_cloud_consent"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_target"))->text(),
        QStringLiteral("Aurora Cloud · realtime-s2s-1"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_history")));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_tools")));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_protection"))->text().startsWith(
        QStringLiteral("声纹保护开启")));
    // Lets pending layout and paint events run, so the grabbed picture shows the dialog laid out.
    QApplication::processEvents();
    window.grab().toImage().save(QStringLiteral("/tmp/voice-cloud-consent.png"));
    dialog->finishWith(false);

    ResponsiveDialog* audioOnly = openCloudVoiceConsent(&window, challenge({sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO}));
    // findChild gives null here, so the label was not created at all; a merely hidden label would
    // fail this check.
    EXPECT_FALSE(audioOnly->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_history")));
    EXPECT_FALSE(audioOnly->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_tools")));
    EXPECT_TRUE(audioOnly->findChild<QLabel*>(QStringLiteral("voice_cloud_consent_protection"))->text().startsWith(
        QStringLiteral("声纹保护关闭")));
    audioOnly->finishWith(false);
}

// Runs the awaiting form of the dialog once for each way to end it. Closing without an answer must
// read as a refusal, not as a missing result.
TEST_F(CloudVoiceConsentTest, OnlyTheAcceptButtonAccepts)
{
    struct Case {
        const char* name;
        // Ends the dialog, either through a real button click or by finishing it with no value.
        std::function<void(ResponsiveDialog*)> answer;
        bool accepted;
    };
    const Case cases[] = {
        {"accept", [](ResponsiveDialog* d) { d->findChild<QPushButton*>(QStringLiteral("voice_cloud_consent_accept"))->click(); }, true},
        {"decline", [](ResponsiveDialog* d) { d->findChild<QPushButton*>(QStringLiteral("voice_cloud_consent_decline"))->click(); }, false},
        {"closed without a button", [](ResponsiveDialog* d) { d->finishWith(std::nullopt); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty means not answered yet, which keeps a refusal (false) apart from a dialog that is
        // still open.
        std::optional<bool> result;
        // The window, the challenge and the result are parameters, not captures, so the coroutine
        // frame holds them itself. out refers to result, which is declared before the task and so
        // outlives it.
        auto run = [](QWidget* parent, sp::VoiceCloudConsentChallenge asked, std::optional<bool>& out) -> QCoro::Task<void> {
            out = co_await confirmCloudVoice(parent, std::move(asked));
        };
        // A QCoro task starts at once and runs to its first suspension, so the dialog is already
        // open when the next line looks for it.
        auto running = run(&window, challenge({sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO}), result);
        ResponsiveDialog* dialog = window.findChild<ResponsiveDialog*>(QStringLiteral("voice_cloud_consent"));
        ASSERT_TRUE(dialog);
        c.answer(dialog);
        ASSERT_TRUE(test::pumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.accepted);
        // Deletes the finished dialog for real. Otherwise the next case could find the old one,
        // since both carry the same object name under the same window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In English every announced data kind, the limits, the tools and the protection read in
// English, and a switch back to Chinese while the dialog is open redraws it.
TEST_F(CloudVoiceConsentTest, InEnglishTheDialogShowsNoChineseAndFollowsASwitch)
{
    // Replaces the Chinese table from SetUp before the dialog is built, so its first texts are
    // already English.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    ResponsiveDialog* dialog = openCloudVoiceConsent(&window,
        challenge({sp::VOICE_CLOUD_DATA_KIND_LIVE_MICROPHONE_AUDIO, sp::VOICE_CLOUD_DATA_KIND_CONVERSATION_TEXT,
            sp::VOICE_CLOUD_DATA_KIND_APPROVED_TOOL_RESULTS}, sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY));
    QApplication::processEvents();
    // The texts are joined into one string so that a failure prints the Chinese that is left.
    EXPECT_EQ(test::chineseTextsShown(dialog).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(test::saveTestScreenshot(window.grab().toImage(), QStringLiteral("voice_cloud_consent_en.png")));

    // Kept from before the switch, to be compared with what is shown after it.
    const QStringList english = test::textsShown(dialog);
    // The table has to change first, because the redraw triggered by the events and by
    // retranslateWidgets reads the table in force.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    retranslateWidgets(QApplication::allWidgets());
    QStringList left;
    const QStringList chinese = test::textsShown(dialog);
    // A text counts as left over when it is still shown unchanged and has two words of lower-case
    // letters side by side. "Aurora Cloud · realtime-s2s-1" does not match, as a capital follows
    // its space, so the name that is the same in both languages is let through.
    for (const QString& text : english)
        if (chinese.contains(text) && text.contains(QRegularExpression(QStringLiteral("[a-z]{3} [a-z]{3}"))))
            left << text;
    EXPECT_EQ(left.join(QStringLiteral(" | ")).toStdString(), "") << "English left after the switch";
    dialog->finishWith(false);
}

// 90'000 ms must read as 1.5 minutes, where whole-number division would give 1, and 1'800'000 ms
// as 30.0, with the decimal kept. Being outside the fixture, it installs no table and expects the
// Chinese wording all the same.
TEST(CloudVoiceLimits, MinutesAreARealNumber)
{
    sp::VoiceCloudSessionLimits limits;
    limits.set_maximum_session_milliseconds(1'800'000);
    limits.set_maximum_response_output_tokens(4096);
    EXPECT_TRUE(cloudVoiceLimitsText(limits).contains(QStringLiteral("最多 30.0 分钟")));
    EXPECT_TRUE(cloudVoiceLimitsText(limits).contains(QStringLiteral("4096")));
    limits.set_maximum_session_milliseconds(90'000);
    EXPECT_TRUE(cloudVoiceLimitsText(limits).contains(QStringLiteral("最多 1.5 分钟")));
}

} // namespace
} // namespace tolvane
