#pragma once

// Turns an answer's raw text into what the conversation may show (the message sanitizer). The
// handler takes it as a function so that the list does not depend on where the sanitizer lives;
// an empty filter shows the text as it came.

#include <QString>

#include <functional>

namespace tolvane {

using VisibleContentFilter = std::function<QString(const QString&)>;

} // namespace tolvane
