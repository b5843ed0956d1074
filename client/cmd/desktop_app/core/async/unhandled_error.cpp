#include "core/async/unhandled_error.h"

#include "core/async/error_text.h"

#include <QDebug>

namespace tolvane {

namespace {

void writeToCritical(const std::exception_ptr&, const QString& description)
{
    qCritical().noquote() << QStringLiteral("捕获到未处理的异步错误:") << description;
}

UnhandledErrorHandler& handlerSlot()
{
    static UnhandledErrorHandler handler = writeToCritical;
    return handler;
}

}  // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    handlerSlot() = handler ? std::move(handler) : UnhandledErrorHandler(writeToCritical);
}

void reportUnhandledError(const std::exception_ptr& error) noexcept
{
    try {
        const auto handler = handlerSlot();
        handler(error, describeError(error));
    } catch (...) {
        writeToCritical(error, describeError(error));
    }
}

}  // namespace tolvane
