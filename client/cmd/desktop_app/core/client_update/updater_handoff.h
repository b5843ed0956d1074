#pragma once

// The line protocol that lets the updater replace the running UI: the updater is started so that
// it outlives the client, prints "UPDATER_HANDOFF_READY_V1" once the release is downloaded and
// verified, and the client answers "UPDATER_HANDOFF_EXIT_V1" and exits; the updater then waits
// for the client's process to end, installs and relaunches.
//
//   const UpdaterHandoff handoff(startProcess);
//   if (co_await handoff.start(updaterPath, arguments, onProgress) == UpdaterHandoffResult::ready) {
//       exitProcess();   // the confirmation is written already
//   }
//
// Standard output is read from at most 128 bytes up to one newline (one trailing carriage return
// dropped); anything else is refused. Unless handed over, the updater gets SIGTERM on the way out.

#include "core/client_update/process_starter.h"
#include "core/client_update/update_progress.h"

#include <QCoro/QCoroTask>

namespace tolvane {

enum class UpdaterHandoffResult { ready, noUpdate };

class UpdaterHandoff {
public:
    static constexpr qint64 kDefaultTimeoutMs = 1'860'000;
    static constexpr qsizetype kMaxLineBytes = 128;

    explicit UpdaterHandoff(ProcessStarter startProcess, qint64 timeoutMs = kDefaultTimeoutMs);

    QCoro::Task<UpdaterHandoffResult> start(QString executable, QStringList arguments,
                                            UpdateProgressCallback onProgress) const;

private:
    ProcessStarter m_startProcess;
    qint64 m_timeoutMs;
};

}  // namespace tolvane
