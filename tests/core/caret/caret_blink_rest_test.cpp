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

}  // namespace
}  // namespace tolvane
