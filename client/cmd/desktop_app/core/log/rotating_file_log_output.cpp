/*
 * Prints lines to the console in the calling thread and leaves the file work to a serial queue.
 * The mutex guards the folder and configuration, which queued steps read when they run, so a
 * change also applies to appends already waiting. Steps pass through one wrapper that turns
 * failures into console lines and keeps the queue going.
 */
#include "core/log/rotating_file_log_output.h"

#include "core/log/log_error.h"
#include "core/log/log_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <type_traits>

namespace tolvane {

QString stripAnsi(const QString& line)
{
    thread_local const QRegularExpression codes(QStringLiteral("\\x1B\\[[0-9;]*m"));
    return QString(line).remove(codes);
}

RotatingFileLogOutput::RotatingFileLogOutput(Options options) : options_(std::move(options)) {}

// Wraps a step so that no exception leaves the queue. A false result is reported as
// "LogFileError"; other result types are passed on unchecked, so an absent snapshot prints
// nothing.
template <typename Step>
auto RotatingFileLogOutput::enqueueStep(Step step)
{
    using Result = std::invoke_result_t<Step>;
    return queue_.enqueue([this, step = std::move(step)]() -> Result {
        try {
            if constexpr (std::is_same_v<Result, bool>) {
                const bool ok = step();
                if (!ok) {
                    reportFailure(QStringLiteral("LogFileError"));
                }
                return ok;
            } else {
                return step();
            }
        } catch (const std::exception& error) {
            reportFailure(safeLogErrorType(error));
        } catch (...) {
            reportFailure(safeLogErrorType(std::current_exception()));
        }
        // After an exception the future still completes, with false, an absent snapshot or
        // nothing, depending on the step.
        return Result();
    });
}

void RotatingFileLogOutput::reportFailure(const QString& typeName) const
{
    print(QStringLiteral("file_log_error=") + typeName);
}

std::optional<QString> RotatingFileLogOutput::directory() const
{
    // Returns a copy, so the lock is not held during file work.
    const std::lock_guard lock(mutex_);
    return directory_;
}

AppLogConfig RotatingFileLogOutput::config() const
{
    const std::lock_guard lock(mutex_);
    return config_;
}

void RotatingFileLogOutput::output(const QStringList& lines)
{
    for (const QString& line : lines) {
        print(line);
    }
    // Spares the queue when the file sink is off now; the queued step checks again, as this can
    // change before it runs.
    if (!config().fileLoggingEnabled || !directory()) {
        return;
    }
    QStringList plain;
    plain.reserve(lines.size());
    for (const QString& line : lines) {
        plain.append(stripAnsi(line));
    }
    const QByteArray text = (plain.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // The folder and configuration are read when the append runs, not now.
    enqueueStep([this, text] {
        const auto folder = directory();
        return !folder || log_files::append(*folder, config(), text, options_.now());
    });
}

QFuture<bool> RotatingFileLogOutput::configure(const AppLogConfig& config, const QString& folder)
{
    const bool usable = QDir().mkpath(folder) && QFileInfo(folder).isWritable();
    {
        const std::lock_guard lock(mutex_);
        config_ = config;
        // Without a folder, queued appends count as done and write nothing.
        directory_ = usable ? std::optional<QString>(folder) : std::nullopt;
    }
    if (!usable) {
        print(QStringLiteral("file_log_error=LogFolderNotWritable"));
        return QtFuture::makeReadyFuture(false);
    }
    return enqueueStep([this] {
        // The parameter named config hides the method inside this function, hence this-> below.
        const auto folder = directory();
        return !folder || log_files::pruneExpired(*folder, this->config(), options_.now());
    });
}

QFuture<std::optional<AppLogSnapshot>> RotatingFileLogOutput::snapshot(const QString& folder)
{
    // Reads the folder passed in, which need not be the configured one.
    return enqueueStep([folder] { return log_files::snapshot(folder); });
}

QFuture<void> RotatingFileLogOutput::clear()
{
    return enqueueStep([this] {
        if (const auto folder = directory()) {
            log_files::clear(*folder, options_.deleteRetryDelay);
        }
    });
}

}  // namespace tolvane
