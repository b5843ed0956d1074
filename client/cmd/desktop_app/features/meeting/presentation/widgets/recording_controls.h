#pragma once

// The strip under a meeting's transcript: the recording's visible error, the translation operations
// of live subtitles and post-processing, the post-processing progress, the device choice and the
// audio settings, the running time, and start, interpretation, pause, resume and stop. Starting
// asks for the meeting audio consent first; stopping asks for a confirmation and then offers a
// summary. Below 600 wide the devices stack and the buttons wrap under them. Given another
// meeting, it reads that meeting's post-processing as a strip made for it does.

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace tolvane {

class MeetingDeviceSelector;
class ProviderContainer;
class RecordingFlow;
struct RecordingQuestions;

// "mm:ss" below an hour, "hh:mm:ss" from one hour on.
QString recordingTimerText(std::int64_t elapsedMs);

class RecordingControls : public QWidget {
    Q_OBJECT
public:
    RecordingControls(ProviderContainer& scope, QString meetingId, int meetingStatus, std::function<void()> onSummaryRequested,
        QWidget* parent = nullptr);

    void setMeeting(QString meetingId, int meetingStatus);
    void setMeetingStatus(int meetingStatus);
    QCoro::Task<void> start();
    QCoro::Task<void> confirmStop();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // The input devices and the meeting's post-processing, read once the strip is given a meeting.
    void loadMeeting();
    void rebuildDevices();
    // The device views in a wrapping column (compact) or in one row: the same views, laid out again.
    void arrangeDevices();
    void fitSelectors();
    // The consent, stop and summary dialogs, over this strip.
    RecordingQuestions questions();

    ProviderContainer& scope_;
    QString meetingId_;
    int meetingStatus_;
    RecordingFlow* flow_;
    QWidget* errorRow_;
    QLabel* errorText_;
    QLabel* timer_;
    QBoxLayout* controlsRow_;
    QWidget* devices_;
    QList<MeetingDeviceSelector*> selectors_;
    QWidget* audioSettings_ = nullptr;
    QToolButton* interpretation_;
    bool devicesCompact_ = false;
    bool devicesShown_ = false;
    bool devicesHeadphone_ = false;
    QPushButton* start_;
    QPushButton* pause_;
    QPushButton* resume_;
    QPushButton* stop_;
    Subscription stateWatch_;
    Subscription errorWatch_;
    Subscription elapsedWatch_;
    Subscription meetingWatch_;
    Subscription snapshotWatch_;
    Subscription settingsWatch_;
};

} // namespace tolvane
