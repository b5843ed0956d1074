#pragma once

// A compact panel for a start-up progress report: the current step, steps running in parallel,
// elapsed time that keeps ticking between reports, the last completed steps and a note when the
// operation failed or takes long. The count goes on while the panel is hidden (a page left behind
// in a stack), but only a shown panel wakes each second to redraw it.
//
//   auto* panel = new StartupProgressPanel(StartupProgress::placeholder(), false, parent);
//   panel->setProgress(mapStartupProgress(report), /*failed=*/false);

#include "core/async/timer.h"
#include "core/startup/progress/startup_progress.h"

#include <QWidget>

#include <optional>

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
    // Whether the local count goes on (a running report); see isRedrawing() for the timer.
    bool isTicking() const { return countingSinceMs_.has_value(); }
    bool isRedrawing() const { return redraw_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Folds the running spell into the count, then starts a new one if the report runs.
    void renewCount();
    qint64 localElapsedMs() const;
    // While shown and counting: redraws at each whole tick of the count.
    void scheduleRedraw();
    void rebuild();

    StartupProgress progress_;
    bool failed_ = false;
    // Whole ticks counted in earlier running spells of this report.
    qint64 countedMs_ = 0;
    // When the current running spell began (clock().nowMs()); none while the count stands still.
    std::optional<qint64> countingSinceMs_;
    Timer redraw_;
    QVBoxLayout* content_;
};

}  // namespace tolvane
