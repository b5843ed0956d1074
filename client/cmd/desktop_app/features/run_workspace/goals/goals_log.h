#pragma once

// The goals, plan and guidance views' tagged logger. A failure is logged with our own words and
// the failure's type; its text (which may carry the node agent's) stays out of the line.
//
//   catch (...) { logGoalsFailure(QStringLiteral("更新目标失败"), std::current_exception()); }

#include <QString>

#include <exception>

namespace tolvane {

void logGoalsFailure(const QString& what, std::exception_ptr error);

} // namespace tolvane
