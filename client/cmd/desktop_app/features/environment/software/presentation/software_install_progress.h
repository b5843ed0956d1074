#pragma once

// What the install dialog shows of one run, read from the install stream: the log, the progress
// and how the run ended: by the completion event, a stream failure, or the stream closing without
// its completion (an interrupted install). Events after the end are ignored. A stream failure
// after the completion event still ends the run as failed, and ends it again for the caller: the
// node agent did not close the stream cleanly, so what the completion said is no longer known to
// hold, and the page behind is read again. Only a run that already failed stays as it ended.
//
//   SoftwareInstallProgress progress;
//   if (progress.apply(event)) onCompleted();         // true when this event ended the run
//   if (progress.fail(publicErrorMessage(status))) onCompleted();
//   if (progress.endOfStream()) onCompleted();
//
// With a confirmed plan, a step the node agent starts that is not in it ends the run as failed:
// the user agreed to those commands and no others.

#include "brivanta/facade/environment/software.pb.h"
#include "features/environment/software/presentation/software_install_flow_helpers.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

class SoftwareInstallProgress {
public:
    const QStringList& logLines() const { return logLines_; }
    int currentStep() const { return currentStep_; }
    int totalSteps() const { return totalSteps_; }
    bool finished() const { return finished_; }
    bool success() const { return success_; }
    const QString& statusMessage() const { return statusMessage_; }
    // currentStep / totalSteps in 0..1, none (indeterminate) without a step count.
    std::optional<double> fraction() const;

    void setConfirmedPlan(SoftwareInstallSteps steps) { confirmed_ = std::move(steps); }

    // Each returns true when it ended the run (fail(): also when it ended it again as failed).
    bool apply(const brivanta::facade::environment::SoftwareInstallEvent& event);
    bool fail(const QString& errorText);
    bool endOfStream();

    // The log entries one event adds.
    static QStringList logEntriesFor(const brivanta::facade::environment::SoftwareInstallEvent& event);

private:
    void finishFailed(const QString& entry);

    QStringList logLines_;
    int currentStep_ = 0;
    int totalSteps_ = 0;
    bool finished_ = false;
    bool success_ = false;
    // Ended by a failure (a stream error, an unconfirmed step, an interrupted stream): final.
    bool failed_ = false;
    QString statusMessage_;
    std::optional<SoftwareInstallSteps> confirmed_;
};

} // namespace tolvane
