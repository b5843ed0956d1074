#pragma once

// The composer's trailing buttons. Idle: one filled send button. While a run generates: a tonal
// button that sends the draft as guidance to the active run (a small spinner while that is in
// flight) beside a filled stop button in the error colour, which is always enabled.

#include <QWidget>

class QToolButton;

namespace tolvane {

class CircularProgress;

class SendStopButton : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        bool generating = false;
        bool hasActiveRun = false;
        bool submittingGuidance = false;
        bool canSend = false;
    };

    explicit SendStopButton(QWidget* parent = nullptr);

    void setInputs(const Inputs& inputs);
    QToolButton* sendButton() const { return send_; }
    QToolButton* guidanceButton() const { return steer_; }
    QToolButton* stopButton() const { return stop_; }

signals:
    void sendRequested();
    void stopRequested();

private:
    void fadeIn(QWidget* form);
    void placeSpinner();

    Inputs inputs_;
    QToolButton* send_;
    QWidget* generatingRow_;
    QToolButton* steer_;
    CircularProgress* steerSpinner_;
    QToolButton* stop_;
};

} // namespace tolvane
