#pragma once

// The error kinds that the app's services raise and their callers tell apart. Each carries a
// message meant for the log. Screens show public messages instead (publicErrorMessage in
// core/services), or, for an error raised with a shown text, that text in the language in force:
//
//   throw FileSystemError(shownError("file.output.folder_failed", "无法创建输出目录"), folder, errno);
//   label->setText(publicErrorMessage(std::current_exception()));   // "The output file cannot be written"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace tolvane {

// What a screen may say about an error: the key of its text in the translation tables, the
// Chinese text as written and the values of its placeholders (as tr() takes them).
struct ErrorShownText {
    QString key;
    QString fallback;
    QList<QPair<QString, QVariant>> args;
};

class AppError : public std::runtime_error {
public:
    // An error told to the log only.
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    // An error a screen may name: the log gets `message`, a screen `shown` translated.
    AppError(const QString& message, ErrorShownText shown) : AppError(message) { m_shown = std::move(shown); }

    QString message() const { return m_message; }
    const std::optional<ErrorShownText>& shownText() const { return m_shown; }

private:
    QString m_message;
    std::optional<ErrorShownText> m_shown;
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

// An error of kind `Error` whose text a screen may show, translated there (key and Chinese text
// as for tr()); the log gets the Chinese text with its placeholders filled. Any kind built on
// AppError that takes its constructors will do.
template <typename Error = AppError>
Error shownError(const char* key, const char* fallback, QList<QPair<QString, QVariant>> args = {})
{
    const QString text = QString::fromUtf8(fallback);
    // The Chinese texts count nothing in plural forms, so the log's text needs no more than this.
    QString logged = text;
    for (const auto& [name, value] : args) {
        logged.replace(QLatin1Char('{') + name + QLatin1Char('}'), value.toString());
    }
    return Error(logged, ErrorShownText{QString::fromLatin1(key), text, std::move(args)});
}

}  // namespace tolvane
