#include "core/async/unhandled_error.h"

#include "core/async/error_text.h"
#include "core/async/owner_gone.h"
#include "core/log/log.h"

namespace tolvane {

namespace {

// The error's own text may carry user data: the log gets its type only.
void writeToLog(const std::exception_ptr& error, const QString&)
{
    Log::e(QStringLiteral("捕获到未处理的异步错误"), {.error = LogError(error)});
}

UnhandledErrorHandler& handlerSlot()
{
    static UnhandledErrorHandler handler = writeToLog;
    return handler;
}

}  // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    handlerSlot() = handler ? std::move(handler) : UnhandledErrorHandler(writeToLog);
}

void reportUnhandledError(const std::exception_ptr& error) noexcept
{
    // Work whose owner went away unwinds through here by design; it is no failure.
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const OwnerGone&) {
        return;
    } catch (...) {
    }
    try {
        const auto handler = handlerSlot();
        handler(error, describeError(error));
    } catch (...) {
        writeToLog(error, describeError(error));
    }
}

}  // namespace tolvane
