#pragma once

// The one place where an error that escaped asynchronous work ends: detached tasks started with
// launchGuarded() and timer callbacks report here instead of terminating the process.
//
//   setUnhandledErrorHandler([](std::exception_ptr, const QString& text) {
//       Log::e(QStringLiteral("捕获到未处理的异步错误"), text);
//   });
//
// The default handler logs the error's type at error level. The process always keeps running.
// OwnerGone (owner_gone.h) is not reported: it only unwinds work whose owner was destroyed.

#include <QString>

#include <exception>
#include <functional>

namespace tolvane {

using UnhandledErrorHandler =
    std::function<void(const std::exception_ptr& error, const QString& description)>;

// Replaces the handler; an empty function restores the default one.
void setUnhandledErrorHandler(UnhandledErrorHandler handler);

// Hands the error to the handler. Never throws: a handler that throws is itself reported by the
// default handler.
void reportUnhandledError(const std::exception_ptr& error) noexcept;

}  // namespace tolvane
