#pragma once

// The wake listener's status strip: the phase icon, the message (announced when it changes), the
// actions the phase offers and, on a failure, a close button (Escape closes it too while the strip
// has the focus); nothing at all in phase hidden. The listener lays it out above the routed
// screen, so it stands over none of the screen's controls, and its height follows its texts at
// once, after a switch of language too.
//
// It never takes the keyboard focus. A focus the user put in it stays in it while its buttons
// change (parked on the strip itself while it offers none) and goes back to the control it came
// from when the strip closes or hides.
//
//   strip->present(phase, message, actions);
//   connect(strip, &GlobalSpeechStatus::actionTriggered, this, [](GlobalSpeechAction a) { ... });
//   connect(strip, &GlobalSpeechStatus::dismissed, this, [] { ... });

#include "features/voice/presentation/wake/global_speech_card_actions.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace tolvane {

class IconLabel;

class GlobalSpeechStatus : public QWidget {
    Q_OBJECT
public:
    explicit GlobalSpeechStatus(QWidget* parent = nullptr);

    void present(GlobalSpeechPhase phase, const QString& message, const GlobalSpeechCardActions& actions);
    QPushButton* mainButton() const { return main_; }
    QToolButton* closeButton() const { return close_; }
    // Whether the keyboard focus is on the strip or one of its buttons.
    bool holdsFocus() const;

signals:
    void actionTriggered(GlobalSpeechAction action);
    // The user closed the failure shown.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void giveFocusBack();
    QWidget* firstOffered() const;

    IconLabel* icon_;
    QLabel* message_;
    QPushButton* main_;
    QPushButton* secondary_;
    QToolButton* close_;
    GlobalSpeechCardActions actions_;
    // The control the focus was on when the user moved it into the strip.
    QPointer<QWidget> focusCameFrom_;
};

} // namespace tolvane
