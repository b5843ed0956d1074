#pragma once

// The selected meeting: the header (list button, recording dot, title, speakers, summary toggle),
// the transcript, the summary panel when shown, and the recording controls slot. Made anew for
// every selected meeting, so each meeting has a summary panel of its own.

#include "core/state/subscription.h"

#include <QWidget>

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
    QVBoxLayout* summarySlot_;
    MeetingSummaryPanel* summary_ = nullptr;
    RecordingControls* controls_ = nullptr;
    Subscription listWatch_;
    Subscription uiWatch_;
    Subscription recordingWatch_;
};

} // namespace tolvane
