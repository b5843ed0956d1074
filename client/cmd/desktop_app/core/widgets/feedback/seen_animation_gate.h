#pragma once

// Runs an animation only while the widget it moves can be seen: shown, its window neither
// minimised nor unexposed, and no modal dialog layer laid over it. A spinner turning in a hidden
// page, behind a dialog's barrier or in a minimised window repaints many times a second for
// nobody; the gate pauses it and lets it go on where it stood once it comes back into view.
//
//   gate_ = new SeenAnimationGate(this, &spin_);   // the widget's own animation
//   gate_->setWanted(busy);                        // runs now if seen, else once seen
//   new SeenAnimationGate(bar);                    // the style's own (a busy progress bar's chunk)
//
// Dialog layers report themselves through `ModalLayers`, so the gates learn when one opens over
// their widget or closes.

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractAnimation;
class QWidget;
class QWindow;

namespace tolvane {

// The modal dialog layers open in each window, in the order they were shown (the last on top).
class ModalLayers : public QObject {
    Q_OBJECT

public:
    static ModalLayers& instance();

    void shown(QWidget* layer);
    void hidden(QWidget* layer);
    // A layer destroyed while shown: dropped now, told on the next turn, once the teardown that
    // took it (and the gates inside it) is over.
    void gone(QWidget* layer);
    // Whether a layer lies over `widget`: the top layer of its window is neither the widget nor
    // holds it.
    bool covers(const QWidget* widget) const;
    // Reports the minimising and exposing of `window` (and of its platform window) through
    // `changed`, once per window.
    void watchWindow(QWidget* window);
    // Whether `window` was exposed once and is not now (a window just shown is not exposed yet,
    // but will be in a moment: its animations start at once).
    bool lostExposure(const QWindow* window) const;

signals:
    // A layer opened or closed, or a watched window was minimised, restored, exposed or hidden.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drop(QWidget* layer);

    QList<QPointer<QWidget>> layers_;
    QList<QPointer<QObject>> watched_;
    QList<QPointer<QWindow>> exposedOnce_;
};

class SeenAnimationGate : public QObject {
    Q_OBJECT

public:
    // Without an animation, the gate holds the animations the widget's style runs for it.
    explicit SeenAnimationGate(QWidget* widget, QAbstractAnimation* animation = nullptr);

    // Whether the owner wants the animation to run (true from the start).
    void setWanted(bool wanted);
    bool isWanted() const { return wanted_; }
    bool isSeen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void apply(QAbstractAnimation* animation, bool run) const;

    QWidget* widget_;
    QPointer<QAbstractAnimation> animation_;
    bool wanted_ = true;
};

}  // namespace tolvane
