/*
 * Reduces an exception to the name of its type, then lets that name into the log only if it fits a
 * narrow pattern. The exception's message is never read.
 */
#include "core/log/log_error.h"

#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tolvane {

LogError::LogError(const std::exception_ptr& error)
{
    if (!error) {
        typeName_ = QStringLiteral("null");
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        // caught is a reference to a polymorphic type, so typeid yields the thrown class, not
        // std::exception.
        typeName_ = typeNameOf(typeid(caught));
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        typeName_ = type ? typeNameOf(*type) : QString();
    }
}

LogError LogError::named(const QString& typeName)
{
    LogError error;
    error.typeName_ = typeName;
    return error;
}

QString LogError::typeNameOf(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
    // "std::runtime_error" becomes "std.runtime_error"; the pattern in safeLogErrorType admits no
    // colon.
    return name.replace(QLatin1String("::"), QLatin1String("."));
}

QString safeLogErrorType(const LogError& error)
{
    // One compiled copy per thread: the Qt message handler logs from any thread.
    thread_local const QRegularExpression allowed(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_<>., ]{1,160}")));
    // An empty name, or one with parentheses as in "(anonymous namespace)", does not match and
    // becomes "UnknownError".
    return allowed.match(error.typeName()).hasMatch() ? error.typeName()
                                                      : QStringLiteral("UnknownError");
}

}  // namespace tolvane
