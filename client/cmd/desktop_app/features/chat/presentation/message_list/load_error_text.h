#pragma once

// The short text of a failed load of the thread's messages: the public message without a leading
// "Exception: ", cut to 180 characters and "..." when longer.

#include <QString>

#include <exception>

namespace tolvane {

QString shortLoadErrorText(const QString& publicMessage);
QString shortLoadErrorText(std::exception_ptr error);

}  // namespace tolvane
