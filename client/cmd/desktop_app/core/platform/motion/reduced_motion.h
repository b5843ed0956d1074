#pragma once

// Whether the desktop asks apps for less motion. The host reads it from the platform (on Linux
// the desktop portal's settings, runner/linux/desktop_motion_setting.h) and delivers it as the app
// starts and again on every change; until it does, and on a desktop that cannot say, motion is
// not reduced. What moves only to decorate follows it:
//
//   followReducedMotion(dot, [dot](bool reduced) { dot->setReducedMotion(reduced); });
//   deliverReducedMotion(true);   // from the host
//
// Everything runs on the UI thread.

#include <QObject>

#include <functional>

namespace tolvane {

class ReducedMotion : public QObject {
    Q_OBJECT

public:
    static ReducedMotion& instance();

    bool isOn() const { return on_; }
    // Tells `changed` only when the value changes.
    void deliver(bool on);

signals:
    void changed(bool on);

private:
    bool on_ = false;
};

// Calls `apply` with the value now and again on every change while `context` lives.
void followReducedMotion(QObject* context, std::function<void(bool reduced)> apply);

// The host's way in (exported from App for the host's module).
void deliverReducedMotion(bool reduced);

}  // namespace tolvane
