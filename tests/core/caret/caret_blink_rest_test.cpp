// The caret rests, lit, once the keyboard and the mouse have been left alone for 10 s, and blinks
// again at the next key, click, input method text or focus; what is not input leaves it resting.

#include "core/caret/caret_blink_rest.h"
#include "fake_clock/fake_clock.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tolvane {
namespace {

constexpr int kPlatformBlinkMs = 1000;

int flashTime()
{
    return QGuiApplication::styleHints()->cursorFlashTime();
}

TEST(CaretBlinkRest, TheCaretRestsAfterTenQuietSecondsAndBlinksAgainAtTheNextInput)
{
    ScopedFakeClock clock;
    QGuiApplication::styleHints()->setCursorFlashTime(kPlatformBlinkMs);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* other = new QLineEdit;
    column->addWidget(field);
    column->addWidget(other);
    window.show();
    {
        CaretBlinkRest rest(kPlatformBlinkMs);
        EXPECT_EQ(flashTime(), kPlatformBlinkMs);
        clock.advance(CaretBlinkRest::restAfterMs - 1);
        EXPECT_EQ(flashTime(), kPlatformBlinkMs);
        clock.advance(1);
        EXPECT_EQ(flashTime(), 0);

        struct Input {
            const char* name;
            std::function<void()> send;
            bool wakes;
        };
        const Input inputs[] = {
            {"a key", [&] { QTest::keyClick(field, Qt::Key_A); }, true},
            {"a click", [&] { QTest::mouseClick(field, Qt::LeftButton); }, true},
            {"input method text",
             [&] {
                 QInputMethodEvent typed;
                 typed.setCommitString(QStringLiteral("字"));
                 QCoreApplication::sendEvent(field, &typed);
             },
             true},
            {"a field taking the focus",
             [&] {
                 QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
                 QCoreApplication::sendEvent(other, &focus);
             },
             true},
            {"the pointer moving",
             [&] {
                 QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(field, &move);
             },
             false},
            {"a repaint", [&] { field->repaint(); }, false},
        };
        for (const Input& input : inputs) {
            SCOPED_TRACE(input.name);
            ASSERT_EQ(flashTime(), 0);
            input.send();
            if (!input.wakes) {
                EXPECT_EQ(flashTime(), 0);
                continue;
            }
            EXPECT_EQ(flashTime(), kPlatformBlinkMs);
            // The quiet span counts from the latest input.
            clock.advance(CaretBlinkRest::restAfterMs - 1);
            EXPECT_EQ(flashTime(), kPlatformBlinkMs);
            clock.advance(1);
            EXPECT_EQ(flashTime(), 0);
        }
    }
    // Gone, it leaves the caret blinking as the platform has it.
    EXPECT_EQ(flashTime(), kPlatformBlinkMs);
}

// The application's own rest is its child and goes after the application has ended, when Qt can
// no longer read the platform's hints and warns of every attempt. It gives the flash time back at
// the quit and reads nothing at its end, whether the caret rested in the session or never did.
// Each case ends its application in a child process.
TEST(CaretBlinkRestDeathTest, TheApplicationsRestGivesTheBlinkBackAtTheQuitAndReadsNoHintAtItsEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exits with 1 when the blink was not given back at the quit, 2 when Qt warned of a hint read
    // without an application.
    const auto endTheApplication = [](bool rests) {
        static int hintWarnings = 0;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (message.contains(QStringLiteral("platform theme hint"))) {
                ++hintWarnings;
            }
        });
        ScopedFakeClock clock;
        const int platformBlinkMs = flashTime();
        new CaretBlinkRest(platformBlinkMs, qApp);
        if (rests) {
            clock.advance(CaretBlinkRest::restAfterMs);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        QCoreApplication::exec();
        const bool blinks = flashTime() == platformBlinkMs;
        QApplication* application = qApp;
        application->~QApplication();
        std::_Exit((blinks ? 0 : 1) | (hintWarnings == 0 ? 0 : 2));
    };
    for (const bool rests : {true, false}) {
        SCOPED_TRACE(rests ? "rested" : "never rested");
        EXPECT_EXIT(endTheApplication(rests), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace tolvane
