#include "core/caret/caret_blink_rest.h"

#include "core/async/clock.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>

namespace tolvane {

namespace {

bool isWork(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

void setBlink(int flashMs)
{
    // Text fields follow a change of the flash time at once: their caret stays lit at 0.
    if (QGuiApplication::styleHints()->cursorFlashTime() != flashMs) {
        QGuiApplication::styleHints()->setCursorFlashTime(flashMs);
    }
}

}  // namespace

CaretBlinkRest::CaretBlinkRest(int blinkMs, QObject* parent) : QObject(parent), blinkMs_(blinkMs)
{
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
        // The rest owned by the application goes after the application's own end, when the
        // platform's hints can no longer be read: the flash time is given back while they can.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { stopResting(); });
    }
    wake();
}

CaretBlinkRest::~CaretBlinkRest()
{
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
        stopResting();
    }
}

bool CaretBlinkRest::eventFilter(QObject* watched, QEvent* event)
{
    if (isWork(event->type())) {
        wake();
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkRest::wake()
{
    restTimer_ = clock().singleShot(restAfterMs, this, [this] { rest(); });
    if (resting_) {
        resting_ = false;
        setBlink(blinkMs_);
    }
}

void CaretBlinkRest::stopResting()
{
    restTimer_.cancel();
    if (resting_) {
        resting_ = false;
        setBlink(blinkMs_);
    }
}

void CaretBlinkRest::rest()
{
    resting_ = true;
    setBlink(0);
}

void restCaretBlinkWhenIdle()
{
    static bool installed = false;
    if (installed || qApp == nullptr) {
        return;
    }
    installed = true;
    new CaretBlinkRest(QGuiApplication::styleHints()->cursorFlashTime(), qApp);
}

}  // namespace tolvane
