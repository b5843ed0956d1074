#pragma once

#include <QString>

#include <stdexcept>

namespace tolvane {

// The child could not be started (missing executable, no permission, no resources).
class ProcessStartError : public std::runtime_error {
public:
    ProcessStartError(const QString& executable, int errorNumber);

    QString executable() const { return m_executable; }
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_executable;
    int m_errorNumber;
};

// A child wrote bytes that are not valid UTF-8 on a stream that is read as text.
class ProcessOutputFormatError : public std::runtime_error {
public:
    explicit ProcessOutputFormatError(const QString& streamName);
};

// A child wrote more than the runner keeps on one stream; the child has been stopped.
class ProcessOutputLimitError : public std::runtime_error {
public:
    ProcessOutputLimitError(const QString& streamName, qint64 limitBytes);
};

// Writing the child's standard input failed (other than the child closing it early).
class ProcessInputError : public std::runtime_error {
public:
    explicit ProcessInputError(int errorNumber);
};

}  // namespace tolvane
