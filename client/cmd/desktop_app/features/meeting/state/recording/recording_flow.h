#pragma once

// The steps behind the recording strip's start and stop buttons, with the questions the strip puts
// to the user given as functions. A start asks for the meeting audio consent and then starts the
// recording; a refusal of the controller is shown as an error. A stop is confirmed first and, once
// the recording has stopped, offers a summary. The flow is a child of the strip: each step after a
// question or a call goes on only while the strip is there.
//
//   RecordingQuestions questions{.consent = ..., .confirmStop = ..., .offerSummary = ...};
//   auto* flow = new RecordingFlow(scope, std::move(questions), onSummaryRequested, strip);
//   launchGuarded(flow->start(meetingId));

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class AudioConsentService;
class ProviderContainer;

struct RecordingQuestions {
    // Asks for the meeting audio consent kept by `service`; true once it is given.
    std::function<QCoro::Task<bool>(AudioConsentService& service)> consent;
    // Whether the user confirms the stop; none when the question was dismissed.
    std::function<QCoro::Task<std::optional<bool>>()> confirmStop;
    // Whether the user wants the meeting summarised now.
    std::function<QCoro::Task<std::optional<bool>>()> offerSummary;
};

class RecordingFlow : public QObject {
public:
    RecordingFlow(ProviderContainer& scope, RecordingQuestions questions, std::function<void()> onSummaryRequested,
        QObject* parent);

    QCoro::Task<void> start(QString meetingId);
    QCoro::Task<void> stop();

private:
    ProviderContainer& scope_;
    RecordingQuestions questions_;
    std::function<void()> onSummaryRequested_;
};

} // namespace tolvane
