#pragma once

// Runs the updater's `apply` as a child process and waits for it, feeding its standard error to
// the progress decoder and counting (not keeping) its standard output.
//
//   const UpdateProcess process(startProcess);
//   co_await process.run(updaterPath, arguments, onProgress);
//
// Failures, in the order they win: the start failure; "stdio is not connected"; TimeoutError
// (1860 s for the exit, then 5 s for each output stream to end; the updater is left running, it
// holds its install root's lock); "更新器执行失败" for a non-zero exit; the first read or progress
// failure ("更新结果超长" past 4 MiB of standard output, the decoder's errors).

#include "core/client_update/process_starter.h"
#include "core/client_update/update_progress.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class UpdateProcess {
public:
    static constexpr qint64 kDefaultTimeoutMs = 1'860'000;
    static constexpr qint64 kStreamEndWaitMs = 5'000;
    static constexpr qint64 kMaxStandardOutputBytes = 4'194'304;

    explicit UpdateProcess(ProcessStarter startProcess, qint64 timeoutMs = kDefaultTimeoutMs);

    QCoro::Task<void> run(QString executable, QStringList arguments, UpdateProgressCallback onProgress) const;

private:
    ProcessStarter m_startProcess;
    qint64 m_timeoutMs;
};

}  // namespace tolvane
