#pragma once

// The thread tools' tagged logger. A failure is logged with our own words and the failure's type;
// its text (which may carry the node agent's) stays out of the line.
//
//   catch (...) { logThreadToolFailure(QStringLiteral("加载检查点失败"), std::current_exception()); }

#include <QString>

#include <exception>

namespace tolvane {

void logThreadToolFailure(const QString& what, std::exception_ptr error);

} // namespace tolvane
