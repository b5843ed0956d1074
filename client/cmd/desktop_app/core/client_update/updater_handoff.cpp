/*
 * Starts the updater and waits for its first answer on standard output, then confirms a ready
 * answer by writing to its input. Signal handlers feed the line reader and the progress decoder,
 * and whichever produces a result or failure first sets one latch that start() waits on. Errors
 * are held back until the connections have ended and the child has been dealt with, then rethrown.
 * Unless the confirmation was delivered, the updater is told to terminate.
 */
#include "core/client_update/updater_handoff.h"

#include "core/async/clock.h"
#include "core/async/timeout_error.h"
#include "core/client_update/handoff_line_reader.h"
#include "core/client_update/latch.h"
#include "core/client_update/update_progress_decoder.h"
#include "core/utils/app_errors.h"

#include <csignal>
#include <exception>
#include <optional>

namespace tolvane {

namespace {

constexpr QByteArrayView kExitConfirmation = "UPDATER_HANDOFF_EXIT_V1\n";

}  // namespace

UpdaterHandoff::UpdaterHandoff(ProcessStarter startProcess, qint64 timeoutMs)
    : m_startProcess(std::move(startProcess)), m_timeoutMs(timeoutMs)
{
}

QCoro::Task<UpdaterHandoffResult> UpdaterHandoff::start(QString executable, QStringList arguments,
                                                        UpdateProgressCallback onProgress) const
{
    // Copied so that the code after a suspension does not depend on this object still existing.
    const qint64 timeoutMs = m_timeoutMs;
    const std::unique_ptr<ChildProcess> child = m_startProcess(updaterSpawnRequest(executable, arguments));
    if (!child) {
        throw StateError(QStringLiteral("stdio is not connected"));
    }
    // The answer and the confirmation share one time budget, measured from here.
    const qint64 startedAt = clock().nowMs();

    // The one result: the first line's meaning or the first failure; later output is ignored.
    std::optional<UpdaterHandoffResult> result;
    std::exception_ptr failure;
    Latch settled;
    // The latch makes the first outcome final: a failure after a result, or after another failure,
    // changes nothing.
    const auto fail = [&](std::exception_ptr error) {
        if (!settled.isSet()) {
            failure = std::move(error);
            settled.set();
        }
    };
    HandoffLineReader reader;
    UpdateProgressDecoder decoder(std::move(onProgress));
    Latch inputDone;
    int inputError = 0;
    bool handedOver = false;
    std::exception_ptr outcome;
    {
        // Declared after the variables its handlers capture by reference, so the connections are
        // gone before those variables are destroyed.
        QObject subscriptions;
        QObject::connect(child.get(), &ChildProcess::standardOutputReceived, &subscriptions,
                         [&](const QByteArray& chunk) {
                             if (settled.isSet()) {
                                 return;
                             }
                             try {
                                 // An empty result leaves the latch unset, and reading continues
                                 // with the next chunk.
                                 if ((result = reader.add(chunk))) {
                                     settled.set();
                                 }
                             } catch (...) {
                                 fail(std::current_exception());
                             }
                         });
        QObject::connect(child.get(), &ChildProcess::standardOutputFinished, &subscriptions, [&] {
            // The end of output is an error while no answer has come; after one, fail() ignores
            // it, so an updater may close its output then.
            fail(std::make_exception_ptr(StateError(QStringLiteral("更新器在交接前退出"))));
        });
        QObject::connect(child.get(), &ChildProcess::standardErrorReceived, &subscriptions,
                         [&](const QByteArray& chunk) {
                             if (settled.isSet()) {
                                 return;
                             }
                             try {
                                 decoder.add(chunk);
                             } catch (...) {
                                 fail(std::current_exception());
                             }
                         });
        QObject::connect(child.get(), &ChildProcess::inputFinished, &subscriptions, [&](int errorNumber) {
            inputError = errorNumber;
            inputDone.set();
        });

        try {
            auto waitingForLine = settled.wait(timeoutMs);
            if (!co_await std::move(waitingForLine)) {
                throw TimeoutError(timeoutMs);
            }
            // The latch is set with either a failure or a result, so past this test result holds a
            // value.
            if (failure) {
                std::rethrow_exception(failure);
            }
            // Other results skip the confirmation; they are returned to the caller normally, but
            // the updater is still terminated below.
            if (*result == UpdaterHandoffResult::ready) {
                child->writeInputAndClose(kExitConfirmation.toByteArray());
                // With a limit of 60000 ms and an answer after 45000 ms, 15000 ms remain for the
                // write. The lower bound of 0 prevents a negative wait when the budget is already
                // spent.
                const qint64 remaining = std::max<qint64>(0, timeoutMs - (clock().nowMs() - startedAt));
                auto waitingForInput = inputDone.wait(remaining);
                if (!co_await std::move(waitingForInput)) {
                    throw TimeoutError(timeoutMs);
                }
                if (inputError != 0) {
                    // An updater that no longer reads (EPIPE: it exited) will neither install nor
                    // relaunch: the client must stay.
                    throw StateError(QStringLiteral("更新器未收到交接确认"));
                }
                // Set after the write has finished without error; from here on the updater must
                // keep running, so the SIGTERM below is skipped.
                handedOver = true;
            }
        } catch (...) {
            // Stored instead of passed on, so the cleanup below runs for failures as well as
            // results.
            outcome = std::current_exception();
        }
    }
    // Covers a timeout, any failure and every result other than ready, so an updater without a
    // confirmed handoff is not left waiting. The handlers are already disconnected, so signals
    // caused by its exit no longer reach them.
    if (!handedOver) {
        child->sendSignal(SIGTERM);
    }
    child->closeInput();
    if (outcome) {
        std::rethrow_exception(outcome);
    }
    // Reached without a stored error, which means the wait ended with a result.
    co_return *result;
}

}  // namespace tolvane
