#pragma once

// The error object of a log call. Only its run-time type name is ever printed, never its text:
//
//   } catch (const std::exception& error) {
//       logger.e(QStringLiteral("load failed"), {.error = error});
//   }

#include <QString>

#include <exception>
#include <typeinfo>

namespace tolvane {

class LogError {
public:
    // Any object; a polymorphic one gives its dynamic type.
    template <typename E>
    LogError(const E& error) : typeName_(typeNameOf(typeid(error))) {}
    // The exception held, as caught by a catch-all handler.
    LogError(const std::exception_ptr& error);

    static LogError named(const QString& typeName);

    const QString& typeName() const { return typeName_; }

private:
    LogError() = default;
    // The demangled name with "." between scopes ("std.runtime_error").
    static QString typeNameOf(const std::type_info& type);

    QString typeName_;
};

// The printable type name: the type name when it is 1 to 160 letters, digits, "_", "<", ">", ".",
// "," or blanks, else "UnknownError".
QString safeLogErrorType(const LogError& error);

}  // namespace tolvane
