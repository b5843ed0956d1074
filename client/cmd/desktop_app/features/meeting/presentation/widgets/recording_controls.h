#pragma once

// The strip under a meeting's transcript: the recording's visible error, the running time, and
// start, pause, resume and stop. Starting asks for the meeting audio consent first; stopping asks
// for a confirmation and then offers a summary.

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tolvane {

class ProviderContainer;

// "mm:ss" below an hour, "hh:mm:ss" from one hour on.
QString recordingTimerText(std::int64_t elapsedMs);

class RecordingControls : public QWidget {
    Q_OBJECT
public:
    RecordingControls(ProviderContainer& scope, QString meetingId, int meetingStatus, std::function<void()> onSummaryRequested,
        QWidget* parent = nullptr);

    void setMeetingStatus(int meetingStatus);
    QCoro::Task<void> start();
    QCoro::Task<void> confirmStop();

private:
    void refresh();

    ProviderContainer& scope_;
    QString meetingId_;
    int meetingStatus_;
    std::function<void()> onSummaryRequested_;
    QWidget* errorRow_;
    QLabel* errorText_;
    QLabel* timer_;
    QPushButton* start_;
    QPushButton* pause_;
    QPushButton* resume_;
    QPushButton* stop_;
    Subscription stateWatch_;
    Subscription errorWatch_;
    Subscription elapsedWatch_;
    Subscription meetingWatch_;
};

} // namespace tolvane
