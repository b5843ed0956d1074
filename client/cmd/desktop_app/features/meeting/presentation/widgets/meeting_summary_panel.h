#pragma once

// The summary strip under a meeting's transcript: style, optional prompt, the streamed summary
// (editable here only, never sent back), copy and the export menu. One panel per meeting: it
// starts from the meeting's stored summary; created with `autoGenerate` it starts generating
// right after it is first shown.

#include "features/meeting/data/services/meeting_grpc_service.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QBoxLayout;

namespace tolvane {

class ProviderContainer;

class MeetingSummaryPanel : public QWidget {
    Q_OBJECT
public:
    MeetingSummaryPanel(ProviderContainer& scope, QString meetingId, bool autoGenerate, QWidget* parent = nullptr);
    ~MeetingSummaryPanel() override;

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

    ProviderContainer& scope_;
    QString meetingId_;
    bool autoGenerate_;
    bool autoStarted_ = false;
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
    QStackedLayout* content_;
    QLabel* text_;
    QPlainTextEdit* editor_;
    QWidget* hint_;
    QLabel* hintFirst_;
    QLabel* hintSecond_;
    Subscription capabilitiesWatch_;
};

} // namespace tolvane
