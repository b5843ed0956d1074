#pragma once

// The cited-file actions' tagged logger: our own words and the failure's type, never its text.

#include <QString>

#include <exception>

namespace tolvane {

void logReferenceFileFailure(const QString& what, std::exception_ptr error);

} // namespace tolvane
