#pragma once

// The summary strip under a meeting's transcript: style, optional prompt, the streamed summary
// (editable here only, never sent back), copy and the export menu. It starts from the meeting's
// stored summary; given a meeting with `autoGenerate` it starts generating right after it is
// shown. Given another meeting it starts over as a panel made for that one: what a request of the
// meeting left still brings is dropped on its way.

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QBoxLayout;

namespace tolvane {

class MeetingExportButton;
class ProviderContainer;

class MeetingSummaryPanel : public QWidget {
    Q_OBJECT
public:
    MeetingSummaryPanel(ProviderContainer& scope, QString meetingId, bool autoGenerate, QWidget* parent = nullptr);
    ~MeetingSummaryPanel() override;

    // Starts over for `meetingId`: its stored summary, the first style, no prompt, no edit.
    void setMeeting(QString meetingId, bool autoGenerate);
    QString meetingId() const { return meetingId_; }
    void generate();
    QString summaryText() const { return summary_; }
    bool isGenerating() const { return generating_; }
    QPushButton* generateButton() const { return generate_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshContent();
    void copy();
    void onEvent(const mt::GenerateSummaryEvent& event);
    void onFinished(const CallStatus& end);
    void fitHeight();
    void startAutoGenerate();

    ProviderContainer& scope_;
    QString meetingId_;
    bool autoGenerate_;
    bool autoStarted_ = false;
    // Counts the meetings given: a start deferred for an earlier one reads another and stays undone.
    std::uint64_t meetingTurn_ = 0;
    QString summary_;
    bool generating_ = false;
    bool editing_ = false;
    mt::SummaryStyle style_ = mt::SUMMARY_STYLE_DETAILED;
    MeetingStream<mt::GenerateSummaryRequest, mt::GenerateSummaryEvent> stream_;

    QBoxLayout* toolbar_;
    QComboBox* styleBox_;
    QPushButton* generate_;
    QToolButton* edit_;
    QPushButton* copy_;
    QLineEdit* prompt_;
    MeetingExportButton* export_;
    QStackedLayout* content_;
    QScrollArea* textScroll_;
    QLabel* text_;
    QPlainTextEdit* editor_;
    QWidget* hint_;
    QLabel* hintFirst_;
    QLabel* hintSecond_;
    Subscription capabilitiesWatch_;
};

} // namespace tolvane
