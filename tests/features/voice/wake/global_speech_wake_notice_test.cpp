// What the wake listener says while wake-word listening cannot start (no microphone, say) and its
// sync pass keeps trying in the background: the failure once, with its cause, on a strip the
// user can close and that stands over none of the screen's controls; never the keyboard focus,
// never a toast per try.

#include "features/voice/presentation/wake/global_speech_status.h"
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "features/voice/domain/audio_endpoint_records.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_errors.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_widgets.h"
#include "testing/themed_placement/pointer_reach.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

std::exception_ptr noMicrophone()
{
    return std::make_exception_ptr(
        AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable, QStringLiteral("WebRTC 输入或输出设备不可用")));
}

// A stand-in for a routed screen: a search field and buttons along its top edge (the shell's
// user menu stands in its top trailing corner) and one in the bottom trailing corner.
QWidget* screenWithControls(QLineEdit** field)
{
    auto* screen = new QWidget;
    auto* top = new QHBoxLayout;
    top->addWidget(new QPushButton(QStringLiteral("New task")));
    *field = new QLineEdit;
    (*field)->setObjectName(QStringLiteral("search_field"));
    top->addWidget(*field, 1);
    top->addWidget(new QPushButton(QStringLiteral("New knowledge base")));
    top->addWidget(new QPushButton(QStringLiteral("User menu")));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Send")));
    auto* column = new QVBoxLayout(screen);
    column->addLayout(top);
    column->addStretch(1);
    column->addLayout(bottom);
    return screen;
}

// The listener around that screen, placed in a themed window and signed in; wake-word listening
// fails with `failure` while one is set and listens otherwise.
struct NoticeRig {
    NoticeRig()
    {
        GlobalSpeechWakeListenerDependencies deps;
        auto& s = deps.sync;
        s.voiceConsentAccepted = []() -> QCoro::Task<bool> { co_return true; };
        s.hasRoutingScope = [] { return true; };
        s.assistantEnabled = [] { return true; };
        s.wakeEnabled = [] { return true; };
        s.conversationBound = [] { return false; };
        s.loadSettings = [] {};
        s.initializeSpeech = []() -> QCoro::Task<void> { co_return; };
        s.speechIdle = [this] { return !listening; };
        s.startWakeWordListening = [this](std::function<void()>) -> QCoro::Task<void> {
            ++starts;
            if (failure) {
                std::rethrow_exception(failure);
            }
            listening = true;
            co_return;
        };
        s.endConversation = [] {};
        s.stopSpeech = [this]() -> QCoro::Task<void> {
            listening = false;
            co_return;
        };
        auto& w = deps.start;
        w.conversationBound = [] { return false; };
        w.currentOwner = [] { return std::optional<GlobalSpeechWakeOwner>(); };
        w.stopSpeech = s.stopSpeech;
        w.endConversation = [](std::exception_ptr) {};
        deps.publishError = [this](std::exception_ptr, bool) { ++toasts; };
        auto* listener = new GlobalSpeechWakeListener(screenWithControls(&field), std::move(deps));
        this->listener = listener;
        placed = std::make_unique<ThemedPlacement>(
            listener, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        resize(QSize(1000, 800));
        QApplication::setActiveWindow(placed->window());
        field->setFocus(Qt::MouseFocusReason);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), field);
        countCardChanges();
    }

    void countCardChanges()
    {
        QObject::connect(&listener->sync(), &GlobalSpeechWakeSync::changed, listener, [this] { ++cardChanges; });
    }

    void resize(QSize size)
    {
        placed->window()->resize(size);
        QApplication::processEvents();
    }

    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            QApplication::processEvents();
            EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing(); }));
        }
    }

    // The next retry, as its timer fires.
    void retry(FakeClock& clock)
    {
        ASSERT_TRUE(listener->sync().retryPending());
        clock.advance(GlobalSpeechWakeSync::kRetryMs);
        settle();
    }

    GlobalSpeechStatus* strip() const { return listener->statusCard(); }
    bool stripShown() const { return strip()->isVisibleTo(placed->window()); }

    std::exception_ptr failure = noMicrophone();
    bool listening = false;
    int starts = 0;
    int toasts = 0;
    int cardChanges = 0;
    QLineEdit* field = nullptr;
    GlobalSpeechWakeListener* listener = nullptr;
    std::unique_ptr<ThemedPlacement> placed;
};

// Retries every 10 s while the user types into a search field: every letter lands in the field,
// the failure is said once with its cause and no toast comes; a new cause is said once more.
TEST(GlobalSpeechWakeNoticeTest, RetriesThatFailLeaveTheFocusInTheFieldAndSayEachCauseOnce)
{
    ScopedFakeClock clock;
    NoticeRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::error);
    EXPECT_EQ(rig.listener->sync().message(), QStringLiteral("语音唤醒暂不可用：本机音频输入或输出设备不可用"));
    EXPECT_TRUE(rig.stripShown());

    const int changesBefore = rig.cardChanges;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        rig.retry(clock);
        EXPECT_EQ(QApplication::focusWidget(), rig.field) << "retry " << i;
    }
    EXPECT_EQ(rig.starts, 7) << "the retries go on";
    EXPECT_EQ(rig.field->text(), QStringLiteral("xxxxxx"));
    EXPECT_EQ(rig.cardChanges, changesBefore) << "nothing new said for the same cause";
    EXPECT_EQ(rig.toasts, 0) << "a background retry shows no toast";

    rig.failure = std::make_exception_ptr(StateError(QStringLiteral("KWS model is not installed")));
    rig.retry(clock);
    EXPECT_EQ(rig.cardChanges, changesBefore + 1) << "a new cause is said";
    rig.retry(clock);
    rig.retry(clock);
    EXPECT_EQ(rig.cardChanges, changesBefore + 1) << "and said once";
    EXPECT_EQ(QApplication::focusWidget(), rig.field);
    EXPECT_EQ(rig.toasts, 0);
}

// Closed by the user (Escape on the strip, or its close button), the failure stays closed over
// the retries for its cause, and the focus goes back to the field it came from; another cause,
// or listening once a device is there, shows the strip again.
TEST(GlobalSpeechWakeNoticeTest, AClosedFailureStaysClosedUntilItsCauseChanges)
{
    ScopedFakeClock clock;
    NoticeRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.stripShown());
    ASSERT_TRUE(rig.strip()->closeButton()->isVisibleTo(rig.strip()));

    rig.strip()->closeButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rig.strip()->closeButton(), Qt::Key_Escape);
    EXPECT_FALSE(rig.stripShown()) << "Escape closes it";
    EXPECT_EQ(QApplication::focusWidget(), rig.field) << "the focus goes back where it came from";
    rig.retry(clock);
    rig.retry(clock);
    EXPECT_FALSE(rig.stripShown()) << "the same cause again stays closed";

    rig.failure = std::make_exception_ptr(StateError(QStringLiteral("KWS model is not installed")));
    rig.retry(clock);
    EXPECT_TRUE(rig.stripShown()) << "another cause";
    rig.strip()->closeButton()->click();
    EXPECT_FALSE(rig.stripShown()) << "the close button closes it";

    rig.failure = nullptr;
    rig.retry(clock);
    EXPECT_TRUE(rig.stripShown());
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::listening) << "a device came: listening again";
    rig.failure = noMicrophone();
    rig.listening = false;
    rig.listener->requestSync();
    rig.settle();
    EXPECT_TRUE(rig.stripShown()) << "the cause came back after listening: said again";
    EXPECT_EQ(rig.toasts, 0);
}

// At both window sizes the strip stands above the screen: every control of the screen, the
// top trailing one included, is reached by a click on it and lies clear of the strip.
TEST(GlobalSpeechWakeNoticeTest, TheStripCoversNoControlOfTheScreen)
{
    NoticeRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.stripShown());
    QWidget* screen = rig.field->parentWidget();
    for (const QSize size : {QSize(1000, 800), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        rig.resize(size);
        const QRect strip(rig.strip()->mapTo(rig.placed->window(), QPoint(0, 0)), rig.strip()->size());
        std::vector<QWidget*> controls{rig.field};
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
            controls.push_back(button);
        }
        for (QWidget* control : controls) {
            const QRect at(control->mapTo(rig.placed->window(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(reachable(control)) << control->objectName().toStdString();
            EXPECT_FALSE(strip.intersects(at)) << control->objectName().toStdString();
        }
        EXPECT_EQ(cutWidgetsShown(rig.placed->window()), QStringList{});
        saveTestScreenshot(rig.placed->frame(),
            QStringLiteral("global_voice_status/no_device_%1.png").arg(size.width()));
    }
}

// A switch of language with the failure shown: the strip's texts are the new language's and it is
// laid out for them at once, nothing of it cut, long before any retry.
TEST(GlobalSpeechWakeNoticeTest, ASwitchOfLanguageLaysTheStripOutAgainAtOnce)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    NoticeRig rig;
    rig.resize(QSize(1000, 800));
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.stripShown());
    ASSERT_EQ(rig.strip()->mainButton()->text(), QStringLiteral("恢复唤醒"));

    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    QApplication::processEvents();
    EXPECT_EQ(rig.strip()->mainButton()->text(), QStringLiteral("Resume the wake word"));
    EXPECT_EQ(cutWidgetsShown(rig.placed->window()), QStringList{});
    EXPECT_GE(rig.strip()->mainButton()->width(), rig.strip()->mainButton()->sizeHint().width());
    saveTestScreenshot(rig.placed->frame(), QStringLiteral("global_voice_status/no_device_en.png"));

    // A later refresh of the strip with the text kept from before the switch shows it in the new
    // language.
    const QString kept = rig.listener->sync().message();
    rig.listener->sync().showPhase(GlobalSpeechPhase::stopped, tolvane::tr(QStringLiteral("llm.voice.status.stopped")));
    rig.listener->sync().showPhase(GlobalSpeechPhase::error, kept);
    EXPECT_EQ(rig.strip()->findChild<QLabel*>(QStringLiteral("global_voice_message"))->text(),
        QStringLiteral("The wake word is not available: No audio input or output device is available on this computer"));
}

} // namespace
} // namespace tolvane::test
