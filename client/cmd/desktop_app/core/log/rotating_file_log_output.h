#pragma once

#include "core/log/log_config.h"
#include "core/log/log_console.h"
#include "core/log/serial_task_queue.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace tolvane {

struct RotatingFileLogOutputOptions {
    LogConsole console = standardOutputConsole;
    // Local wall-clock time. Not core/async's clock(): logging sits below every other module
    // (the async layer logs too), so tests inject their time here instead.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::chrono::milliseconds deleteRetryDelay{100};
};

// The one output of every logger: echoes lines to the console and appends them to "velaro.log"
// in the log folder through a serial queue, rotating by size into "velaro.<n>.log" and pruning
// by count and age. Appends, rotations, prunes, clears and snapshots run in the order they were
// queued; a failing task prints "file_log_error=<type>" to the console and later tasks still run.
// Callable from any thread.
class RotatingFileLogOutput {
public:
    using Options = RotatingFileLogOutputOptions;

    explicit RotatingFileLogOutput(Options options = {});

    // Returns at once; the file append is queued.
    void output(const QStringList& lines);

    // Takes the configuration and folder at once (the folder is created) and completes after a
    // prune. When the folder cannot be created or written, the file sink is off (false) and lines
    // go to the console only.
    QFuture<bool> configure(const AppLogConfig& config, const QString& folder);
    // After the writes queued so far; absent when the folder cannot be created.
    QFuture<std::optional<AppLogSnapshot>> snapshot(const QString& folder);
    // Deletes every ".log" file of the log folder.
    QFuture<void> clear();

    // Blocks until the queued file work has run (exit paths, tests).
    void waitForIdle() { queue_.waitForIdle(); }
    // Whether the queued file work has run; never waits (the UI thread polls this).
    bool isIdle() const { return queue_.isIdle(); }

    void print(const QString& line) const { options_.console(line); }
    std::optional<QString> directory() const;
    AppLogConfig config() const;

private:
    // Runs a file step on the queue, reporting a failure or an escaping exception on the console.
    template <typename Step>
    auto enqueueStep(Step step);
    void reportFailure(const QString& typeName) const;

    Options options_;
    mutable std::mutex mutex_;
    std::optional<QString> directory_;
    AppLogConfig config_;
    SerialTaskQueue queue_;  // last: destroyed first, after its tasks have run
};

// Removes the ANSI colour codes of a line.
QString stripAnsi(const QString& line);

}  // namespace tolvane
