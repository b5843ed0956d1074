/*
 * Starts the updater, listens to its output through signals and suspends until it has exited and
 * both output streams have ended. Signal handlers record the first failure instead of acting on
 * it, and run() judges the outcome afterwards: exit code first, recorded failure second. The
 * handlers and run() share local variables, so the connections must end before those variables do.
 */
#include "core/client_update/update_process.h"

#include "core/async/timeout_error.h"
#include "core/client_update/latch.h"
#include "core/client_update/update_progress_decoder.h"
#include "core/utils/app_errors.h"

#include <exception>

namespace tolvane {

UpdateProcess::UpdateProcess(ProcessStarter startProcess, qint64 timeoutMs)
    : m_startProcess(std::move(startProcess)), m_timeoutMs(timeoutMs)
{
}

QCoro::Task<void> UpdateProcess::run(QString executable, QStringList arguments, UpdateProgressCallback onProgress) const
{
    // Copied so that nothing after the first suspension reads this object, which may be gone by
    // then.
    const qint64 timeoutMs = m_timeoutMs;
    const std::unique_ptr<ChildProcess> child = m_startProcess(updaterSpawnRequest(executable, arguments));
    if (!child) {
        throw StateError(QStringLiteral("stdio is not connected"));
    }
    // This run sends nothing to the updater; closing its input lets a read there see end of file
    // instead of waiting.
    child->closeInput();

    // The first failure seen while reading; later output is ignored.
    std::exception_ptr failure;
    qint64 outputBytes = 0;
    UpdateProgressDecoder decoder(std::move(onProgress));
    Latch exited;
    Latch outputEnded;
    Latch errorEnded;
    {
        // Ends every subscription when run() leaves, whichever way.
        QObject subscriptions;
        QObject::connect(child.get(), &ChildProcess::standardOutputReceived, &subscriptions,
                         [&](const QByteArray& chunk) {
                             outputBytes += chunk.size();
                             // Exactly 4194304 bytes still pass and one more fails. Recording the
                             // failure does not end the run: the wait for the exit goes on. An
                             // earlier failure is kept.
                             if (outputBytes > kMaxStandardOutputBytes && !failure) {
                                 failure = std::make_exception_ptr(FormatError(QStringLiteral("更新结果超长")));
                             }
                         });
        QObject::connect(child.get(), &ChildProcess::standardErrorReceived, &subscriptions,
                         [&](const QByteArray& chunk) {
                             if (failure) {
                                 return;
                             }
                             // Exceptions must not escape into Qt's signal delivery, so an error
                             // from the decoder or the progress callback is stored and rethrown at
                             // the end of run().
                             try {
                                 decoder.add(chunk);
                             } catch (...) {
                                 failure = std::current_exception();
                             }
                         });
        QObject::connect(child.get(), &ChildProcess::exited, &subscriptions, [&exited] { exited.set(); });
        QObject::connect(child.get(), &ChildProcess::standardOutputFinished, &subscriptions,
                         [&outputEnded] { outputEnded.set(); });
        QObject::connect(child.get(), &ChildProcess::standardErrorFinished, &subscriptions,
                         [&errorEnded] { errorEnded.set(); });

        // The exit is awaited first because output may still sit in the pipes after the process
        // has ended; the stream waits below let it arrive before the result is judged.
        auto waitingForExit = exited.wait(timeoutMs);
        if (!co_await std::move(waitingForExit)) {
            throw TimeoutError(timeoutMs);
        }
        // The two stream waits run one after the other, each with its own limit, so they can add
        // up to 10 seconds after the exit.
        auto waitingForOutput = outputEnded.wait(kStreamEndWaitMs);
        const bool outputDone = co_await std::move(waitingForOutput);
        auto waitingForErrors = errorEnded.wait(kStreamEndWaitMs);
        const bool errorsDone = co_await std::move(waitingForErrors);
        if (!outputDone || !errorsDone) {
            throw TimeoutError(kStreamEndWaitMs);
        }
    }
    // A missing exit code is read as -1 and counts as a failure. This test precedes the recorded
    // failure, so a non-zero exit hides a malformed progress line.
    if (child->exitCode().value_or(-1) != 0) {
        throw StateError(QStringLiteral("更新器执行失败"));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace tolvane
