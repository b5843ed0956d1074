#pragma once

// The text caret blinks while someone works in the window and stays lit once the keyboard and
// the mouse have been left alone for a while, as desktop text fields do: a caret blinking in a
// window nobody uses repaints its field twice a second for nothing. A key, a click, typing
// through an input method or a field taking the focus makes it blink again.
//
//   restCaretBlinkWhenIdle();  // once, at start-up

#include "core/async/timer.h"

#include <QObject>

namespace tolvane {

class CaretBlinkRest : public QObject {
public:
    static constexpr qint64 restAfterMs = 10'000;

    // Watches the application's input from now on; the caret blinks at `blinkMs` (the platform's
    // flash time) until it rests.
    explicit CaretBlinkRest(int blinkMs, QObject* parent = nullptr);
    // Leaves the caret blinking as the platform has it (at the application's quit already).
    ~CaretBlinkRest() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wake();
    void rest();
    void stopResting();

    int blinkMs_;
    bool resting_ = false;
    Timer restTimer_;
};

// Installs one CaretBlinkRest for the application, with the platform's flash time.
void restCaretBlinkWhenIdle();

}  // namespace tolvane
