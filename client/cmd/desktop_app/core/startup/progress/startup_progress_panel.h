#pragma once

// A compact panel for a start-up progress report: the current step, steps running in parallel,
// elapsed time that keeps ticking between reports, the last completed steps and a note when the
// operation failed or takes long.
//
//   auto* panel = new StartupProgressPanel(StartupProgress::placeholder(), false, parent);
//   panel->setProgress(mapStartupProgress(report), /*failed=*/false);

#include "core/async/timer.h"
#include "core/startup/progress/startup_progress.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class StartupProgressPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kTickMs = 1000;
    static constexpr int kTakingLongerSeconds = 10;
    static constexpr int kShownCompletedSteps = 3;

    StartupProgressPanel(StartupProgress progress, bool failed, QWidget* parent = nullptr);

    // A new report (other operation or sequence) restarts the local count; a change of the failed
    // flag or of the state renews the timer.
    void setProgress(StartupProgress progress, bool failed);

    const StartupProgress& progress() const { return progress_; }
    bool isRunning() const;
    bool hasFailedLook() const;
    // (reported elapsed + local ticks) in whole seconds.
    qint64 shownElapsedSeconds() const;
    bool isTicking() const { return tick_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void renewTimer();
    void rebuild();
    void clearContent();

    StartupProgress progress_;
    bool failed_ = false;
    qint64 localElapsedMs_ = 0;
    Timer tick_;
    QVBoxLayout* content_;
};

}  // namespace tolvane
