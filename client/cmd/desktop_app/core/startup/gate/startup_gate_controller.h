#pragma once

// The start-up gate's logic without its views: runs the loader under the start-up time-out, keeps
// the splash for at least the minimum time, and offers a retry after a failure.
//
//   StartupGateController gate(loader, 420, 150'000);
//   connect(&gate, &StartupGateController::changed, view, [&] { view->show(gate.phase()); });
//   gate.start();
//   ...
//   gate.retry();   // from the failure page

#include "core/log/log_event.h"
#include "core/startup/gate/app_bootstrap_snapshot.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace tolvane {

class StartupGateController : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, failed, ready };
    using Loader = std::function<QCoro::Task<AppBootstrapSnapshot>()>;
    using ErrorLog = std::function<void(const QString& message, const LogDetails& details)>;

    static constexpr qint64 kMinimumSplashMs = 420;
    static constexpr qint64 kStartupTimeoutMs = 150'000;

    StartupGateController(Loader loader, qint64 minimumSplashMs = kMinimumSplashMs,
                          qint64 startupTimeoutMs = kStartupTimeoutMs, ErrorLog logError = {},
                          QObject* parent = nullptr);

    // Starts the first attempt.
    void start();
    // Starts a new attempt; an abandoned one still running is ignored.
    void retry();

    Phase phase() const { return phase_; }
    const std::optional<AppBootstrapSnapshot>& snapshot() const { return snapshot_; }

signals:
    void changed();

private:
    QCoro::Task<void> load(quint64 attempt);
    void setPhase(Phase phase);

    Loader loader_;
    qint64 minimumSplashMs_;
    qint64 startupTimeoutMs_;
    ErrorLog logError_;
    Phase phase_ = Phase::loading;
    std::optional<AppBootstrapSnapshot> snapshot_;
    quint64 attempt_ = 0;
};

}  // namespace tolvane
