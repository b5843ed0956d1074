#pragma once

// The error kinds that the app's services raise and their callers tell apart. Each carries a
// message meant for the log; screens show public messages instead (see core/services).

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace tolvane {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The object is not in a state where the operation can be done (a folder not yet known, a
// component missing, a peer that answered something else than it must).
class StateError : public AppError {
    using AppError::AppError;
};

// A caller handed a value that cannot be used.
class ArgumentError : public AppError {
    using AppError::AppError;
};

// Text or data from outside does not have the required form.
class FormatError : public AppError {
    using AppError::AppError;
};

// The operation does not exist on this platform.
class UnsupportedOperationError : public AppError {
    using AppError::AppError;
};

// A native channel answered with an error (code, message and details as the channel sent them),
// or had no handler for the method (code "MissingPluginException").
class PlatformError : public AppError {
public:
    PlatformError(QString code, const QString& message, QVariant details = {})
        : AppError(message), m_code(std::move(code)), m_details(std::move(details))
    {
    }
    QString code() const { return m_code; }
    QVariant details() const { return m_details; }

private:
    QString m_code;
    QVariant m_details;
};

}  // namespace tolvane
