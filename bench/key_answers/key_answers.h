#pragma once

// Keys pressed while a page works, and how long each waited for its answer. A Tab is pressed every
// `everyMs`, posted to the page's window as the system posts a key, so that the window hands it to
// its focused widget as it would a real one. A press falls due on its own time: when the event
// loop is held past it, the press is posted once the loop is back and counts from when it fell
// due, as a real key waits in the system's queue meanwhile. It is answered when it has been handled
// (the focus moved, the widgets told) and the window has painted after it, which is when the user
// sees it. A press still waiting when the next is due waits on; one a paint never followed counts
// until its handling ended; one not handled when the probe stops counts until then.
//
// The application must be a KeyTimedApplication, which sees where each event's handling ends.
//
//   KeyTimedApplication app(argc, argv);
//   ...
//   KeyAnswers keys(&app, window);   // pressing from now on
//   ... the page fills ...
//   keys.stop();
//   keys.slowestMs(), keys.answered()

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace tolvane::bench {

class KeyTimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Told of each event once its receiver, and whatever it passed the event on to, has handled it.
    std::function<void(QObject* receiver, QEvent* event)> handled;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool result = QApplication::notify(receiver, event);
        if (handled) {
            handled(receiver, event);
        }
        return result;
    }
};

class KeyAnswers {
public:
    KeyAnswers(KeyTimedApplication* app, QWidget* window, int everyMs = 40) : app_(app), window_(window->windowHandle())
    {
        clock_.start();
        every_ = everyMs;
        due_ = everyMs;
        app_->handled = [this](QObject* receiver, QEvent* event) { seeHandled(receiver, event); };
        press_.setTimerType(Qt::PreciseTimer);
        press_.setInterval(1);
        QObject::connect(&press_, &QTimer::timeout, [this] { pressTab(); });
        press_.start();
    }
    KeyAnswers(const KeyAnswers&) = delete;
    KeyAnswers& operator=(const KeyAnswers&) = delete;
    ~KeyAnswers() { stop(); }

    // A press not handled yet counts until now.
    void stop()
    {
        press_.stop();
        if (pending_ != nullptr) {
            pending_ = nullptr;
            handledAt_ = clock_.elapsed();
        }
        settle();
        app_->handled = {};
    }

    qint64 slowestMs() const { return slowest_; }
    int answered() const { return answered_; }

private:
    void pressTab()
    {
        const qint64 now = clock_.elapsed();
        if (pending_ != nullptr || now < due_) {
            return;
        }
        // The press fell due at `due_`; those that fell due while the loop was held are one wait.
        const qint64 pressedAt = due_;
        due_ += every_ * ((now - due_) / every_ + 1);
        if (handledAt_ >= 0) {
            settle();
        }
        if (!window_) {
            return;
        }
        auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        pending_ = press;
        pressedAt_ = pressedAt;
        QCoreApplication::postEvent(window_, press);
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
    }

    void seeHandled(QObject* receiver, QEvent* event)
    {
        if (receiver != window_) {
            return;
        }
        if (event == pending_) {
            pending_ = nullptr;
            handledAt_ = clock_.elapsed();
        } else if (event->type() == QEvent::UpdateRequest && pending_ == nullptr && handledAt_ >= 0) {
            note(clock_.elapsed());
        }
    }

    // The press handled and no paint after it yet: it counts until its handling ended.
    void settle()
    {
        if (pending_ == nullptr && handledAt_ >= 0) {
            note(handledAt_);
        }
    }

    void note(qint64 answeredAt)
    {
        slowest_ = std::max(slowest_, answeredAt - pressedAt_);
        ++answered_;
        handledAt_ = -1;
    }

    KeyTimedApplication* app_;
    QPointer<QWindow> window_;
    QTimer press_;
    QElapsedTimer clock_;
    const QEvent* pending_ = nullptr;
    qint64 every_ = 40;
    qint64 due_ = 0;
    qint64 pressedAt_ = 0;
    qint64 handledAt_ = -1;
    qint64 slowest_ = 0;
    int answered_ = 0;
};

}  // namespace tolvane::bench
