#pragma once

// How a local image tool runs its work on one file. The step runs on a worker and hands back its
// result (a refusal is an unsuccessful result carrying its text) or the exception that stopped
// it. Back on the UI thread a thrown failure is logged at error level and becomes an unsuccessful
// result with the text `reasonOf` gives it; a refusal is logged at warning level.
//
//   using Outcome = LocalToolOutcome<ImageRotateResult>;
//   QCoro::Task<ImageRotateResult> running =
//       runLocalToolStep([request] { return transformNow(request); }, logger(), QStringLiteral("旋转图片失败: "));
//   co_return co_await std::move(running);

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace tolvane {

template <class Result>
struct LocalToolOutcome {
    Result result;
    std::exception_ptr error;
};

// The user's text for a thrown failure unless a tool says otherwise.
inline QString publicLocalToolFailure(const std::exception_ptr& error)
{
    return publicErrorMessage(error);
}

// `failurePrefix` opens both log lines ("旋转图片失败: "); `log` must outlive the run (the
// tools' loggers are function statics).
template <class Step, class Outcome = std::invoke_result_t<Step&>>
QCoro::Task<decltype(Outcome::result)> runLocalToolStep(
    Step step, const TaggedLogger& log, QString failurePrefix,
    std::function<QString(const std::exception_ptr&)> reasonOf = publicLocalToolFailure)
{
    using Result = decltype(Outcome::result);
    QCoro::Task<Outcome> working = runOnWorker(std::move(step));
    const Outcome outcome = co_await std::move(working);
    if (outcome.error) {
        log.e(failurePrefix + describeError(outcome.error));
        Result failed;
        failed.error = reasonOf(outcome.error);
        co_return failed;
    }
    if (!outcome.result.success) {
        log.w(failurePrefix + outcome.result.error.value_or(QString()));
    }
    co_return outcome.result;
}

}  // namespace tolvane
