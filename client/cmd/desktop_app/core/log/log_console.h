#pragma once

#include <QString>

#include <functional>

namespace tolvane {

// Where log lines are echoed: one call per line, without the line break.
using LogConsole = std::function<void(const QString& line)>;

// Writes the line and a line break to standard output, whole, from any thread.
void standardOutputConsole(const QString& line);

}  // namespace tolvane
