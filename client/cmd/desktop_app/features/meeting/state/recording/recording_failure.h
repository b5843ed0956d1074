#pragma once

// A failure of the recording's own making (a broken protocol order, a missing value): its message
// goes to the log only, and screens show the public text of an internal error.

#include <QString>

#include <stdexcept>

namespace tolvane {

class RecordingInternalFailure : public std::runtime_error {
public:
    explicit RecordingInternalFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace tolvane
