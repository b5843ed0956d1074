/*
 * Builds the one-line messages that what() returns for process failures, turning errno values into
 * words with strerror.
 */
#include "core/process/process_errors.h"

#include <cstring>
#include <string>

namespace tolvane {

// ENOENT for "/opt/tool" reads "cannot start /opt/tool: No such file or directory". The number is
// also kept, so callers can tell causes apart without parsing text.
ProcessStartError::ProcessStartError(const QString& executable, int errorNumber)
    : std::runtime_error("cannot start " + executable.toStdString() + ": " + std::strerror(errorNumber)),
      m_executable(executable),
      m_errorNumber(errorNumber)
{
}

ProcessOutputFormatError::ProcessOutputFormatError(const QString& streamName)
    : std::runtime_error(streamName.toStdString() + " is not valid UTF-8")
{
}

ProcessOutputLimitError::ProcessOutputLimitError(const QString& streamName, qint64 limitBytes)
    : std::runtime_error(streamName.toStdString() + " passed the limit of " + std::to_string(limitBytes) +
                         " bytes; the command was stopped")
{
}

ProcessInputError::ProcessInputError(int errorNumber)
    : std::runtime_error(std::string("cannot write standard input: ") + std::strerror(errorNumber))
{
}

}  // namespace tolvane
