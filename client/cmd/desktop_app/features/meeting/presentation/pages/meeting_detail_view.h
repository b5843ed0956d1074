#pragma once

// The selected meeting: the header (list button, recording dot, title, speakers, summary toggle),
// the transcript, the summary panel when shown, and the recording controls slot. Built once and
// given each meeting chosen: its summary panel and recording controls start over for that meeting
// as parts made for it would.

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class MeetingSummaryPanel;
class RecordingControls;
class ProviderContainer;

class MeetingDetailView : public QWidget {
    Q_OBJECT
public:
    MeetingDetailView(ProviderContainer& scope, QString meetingId, QWidget* parent = nullptr);

    void setMeeting(QString meetingId);
    // No meeting chosen: the summary of the last one stops, and drops what its request still brings.
    void leaveMeeting();
    QString meetingId() const { return meetingId_; }
    void setCompact(bool compact);
    // The status number of the selected row; 1 (created) without one.
    int meetingStatusValue() const;
    MeetingSummaryPanel* summaryPanel() const { return summary_; }

signals:
    void openDrawerRequested();

private:
    void refresh();

    ProviderContainer& scope_;
    QString meetingId_;
    bool compact_ = false;
    QToolButton* listButton_;
    QWidget* dot_;
    ElidedLabel* title_;
    QToolButton* summaryButton_;
    MeetingSummaryPanel* summary_;
    // The meeting the summary panel was last started for; none until it first shows for one.
    std::optional<QString> summaryMeeting_;
    RecordingControls* controls_;
    Subscription listWatch_;
    Subscription uiWatch_;
    Subscription recordingWatch_;
};

} // namespace tolvane
