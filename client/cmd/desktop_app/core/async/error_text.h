#pragma once

// Text of a caught error for logs and error states: the exception's what(), or "未知错误" for
// anything that is not a std::exception.
//
//   catch (...) { qWarning() << describeError(std::current_exception()); }

#include <QString>

#include <exception>

namespace tolvane {

QString describeError(const std::exception_ptr& error);

}  // namespace tolvane
