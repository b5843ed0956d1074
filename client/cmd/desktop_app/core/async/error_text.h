#pragma once

// Text of a caught error for the log: the exception's what(), or "未知错误" for anything that is
// not a std::exception. It is the error's own text, which a screen never shows: screens take
// publicErrorMessage (core/services/public_error_text.h).
//
//   catch (...) { log.w(QStringLiteral("刷新失败: ") + describeError(std::current_exception())); }

#include <QString>

#include <exception>

namespace tolvane {

QString describeError(const std::exception_ptr& error);

}  // namespace tolvane
