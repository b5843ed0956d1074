#pragma once

// The status bar's rotating line of knowledge-base ingest and LAN transfer progress. Several
// lines, or a finished batch, rotate every 3 s; a finished batch is announced for three turns and
// then left out. Clicking it opens the task monitor.

#include "core/async/timer.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"
#include "features/shell/presentation/widgets/transfer_status_lines.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace tolvane {

class TransferStatusRow;

class TransferTicker : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 rotationIntervalMs = 3000;
    static constexpr int transitionMs = 400;

    TransferTicker(ProviderContainer& scope, std::function<void()> openTaskMonitor, QWidget* parent = nullptr);

    const QList<TransferStatusLine>& visibleLines() const { return visible_; }
    // The line shown now, if any.
    std::optional<TransferStatusLine> shownLine() const;
    bool isRotating() const { return timer_.isActive(); }
    const StatusBarTerminalDisplayLimiter& limiter() const { return limiter_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void ensureTimer(int lineCount, bool hasTerminal);
    void onTick();
    void markLineDisplayed(const TransferStatusLine& line);
    void showRow(const TransferStatusLine& line, int position);

    ProviderContainer& scope_;
    int index_ = 0;
    int tick_ = 0;
    Timer timer_;
    std::optional<int> timerLineCount_;
    bool timerHasTerminal_ = false;
    StatusBarTerminalDisplayLimiter limiter_;
    QList<TransferStatusLine> visible_;
    QWidget* viewport_;
    TransferStatusRow* row_ = nullptr;
    QString rowIdentity_;
    QSize laidOutHint_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tolvane
