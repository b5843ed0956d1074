/*
 * Checks how requests for audio consent are shared, answered and remembered. Two tests drive the
 * service with a prompt that stays open until the test answers it; the last goes through the real
 * dialog. A request runs at once up to its prompt and suspends there, so a test starts it,
 * answers, and then reads the optional it fills.
 */
#include "core/persistence/memory_preference_store.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/privacy/audio/request_audio_consent.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/coro/wait_for_task.h"

#include <QCoroSignal>

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

using testing::waitForTask;

// A prompt the test answers by hand.
class ManualPrompt : public QObject {
    Q_OBJECT
public:
    // Counts the prompt as shown, then suspends until answered is emitted. An emission that comes
    // before the wait is lost, so a test must start its request before it answers.
    QCoro::Task<bool> ask()
    {
        ++shown;
        const bool yes = co_await qCoro(this, &ManualPrompt::answered);
        co_return yes;
    }
    int shown = 0;
signals:
    void answered(bool yes);
};

class AudioConsentTest : public ::testing::Test {
protected:
    AudioConsentService::Prompt prompt() { return [this] { return manual.ask(); }; }

    // Runs a request in the background, storing its answer in `out`.
    static QCoro::Task<> requestInto(AudioConsentService& service, AudioConsentFeature feature,
                                     AudioConsentService::Prompt prompt, std::optional<bool>& out)
    {
        // An empty out means the request is still waiting. The service and out are held by
        // reference across the suspension, so both must outlive the task.
        out = co_await service.request(feature, std::move(prompt));
    }
    static QCoro::Task<> dialogInto(QWidget* context, AudioConsentService& service,
                                    AudioConsentFeature feature, std::optional<bool>& out)
    {
        out = co_await requestAudioConsent(context, service, feature);
    }
    void answer(bool yes)
    {
        emit manual.answered(yes);
        // Signal awaiters resume through the event loop, one hop per waiting coroutine.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Declared before the service, whose store reaches it through the lambda: it is built first
    // and destroyed last.
    MemoryPreferenceStore preferences;
    AudioConsentService service{PreferencesAudioConsentStore([this]() -> PreferenceStore& { return preferences; })};
    ManualPrompt manual;
};

TEST_F(AudioConsentTest, ConcurrentRequestsShareOnePromptAndAnswer)
{
    std::optional<bool> first;
    std::optional<bool> second;
    auto a = requestInto(service, AudioConsentFeature::meeting, prompt(), first);
    auto b = requestInto(service, AudioConsentFeature::meeting, prompt(), second);
    // Both requests have already run up to their wait without any event processing, and the second
    // joined the open prompt instead of opening its own.
    EXPECT_EQ(manual.shown, 1);
    answer(true);
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true);
    EXPECT_EQ(preferences.getBool(QStringLiteral("privacy.audio.meeting.consent.v2")), true);
    // Accepted: no prompt any more; the other feature is not covered.
    EXPECT_TRUE(waitForTask(service.request(AudioConsentFeature::meeting, prompt())));
    EXPECT_EQ(manual.shown, 1);
    // Acceptance is kept per feature, so a yes for meeting leaves voice unaccepted.
    EXPECT_FALSE(waitForTask(service.isAccepted(AudioConsentFeature::voice)));
}

TEST_F(AudioConsentTest, DeclinedRequestAsksAgainNextTime)
{
    std::optional<bool> result;
    auto a = requestInto(service, AudioConsentFeature::voice, prompt(), result);
    answer(false);
    EXPECT_EQ(result, false);
    // A refusal ends only the request it answered. This one prompts again, and result keeps its
    // old false until the new answer comes.
    auto b = requestInto(service, AudioConsentFeature::voice, prompt(), result);
    EXPECT_EQ(manual.shown, 2);
    answer(true);
    EXPECT_EQ(result, true);
    EXPECT_EQ(PreferencesAudioConsentStore::key(AudioConsentFeature::voice),
              QStringLiteral("privacy.audio.voice.consent.v2"));
}

TEST_F(AudioConsentTest, DialogDismissalOrAGoneViewDeclines)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    std::optional<bool> answer;
    auto a = dialogInto(&window, service, AudioConsentFeature::meeting, answer);
    // Gives the dialog a round of events to appear before it is looked up among the window's
    // children.
    QCoreApplication::processEvents();
    auto* dialog = window.findChild<ResponsiveDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("audio_consent_accept")), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("audio_consent_decline")), nullptr);
    EXPECT_TRUE(dialog->barrierDismissible());
    // Closing without a choice must finish the request with false, not leave it waiting.
    dialog->finishWith(std::nullopt);  // a click outside
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, false);

    // No view (it has gone): no dialog, no consent.
    EXPECT_FALSE(waitForTask(requestAudioConsent(nullptr, service, AudioConsentFeature::voice)));
}

}  // namespace
}  // namespace tolvane

#include "audio_consent_test.moc"
