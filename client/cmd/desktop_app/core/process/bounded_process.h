#pragma once

// The one way the app runs its local components' command lines (the node agent's management
// commands, the updater, chmod): a deadline that always holds, and a report that tells a stuck
// pipe from a stuck process.
//
//   const ProcessResult result = co_await runBoundedProcess(
//       nodeAgentPath, {QStringLiteral("service"), QStringLiteral("status")},
//       {.timeout = std::chrono::seconds(10)});
//
// A non-zero exit code is a normal result. Failures: ProcessStartError at once when the child
// cannot start; ProcessOutputFormatError or ProcessInputError once every stream has ended;
// ProcessOutputLimitError as soon as a stream passes ChildProcess::kMaxGatheredBytes, and
// BoundedProcessTimeout when the deadline passes (either way the child gets SIGTERM, then SIGKILL
// 2 s later).
// Both waits run on clock(), so tests move them in fake time while the child runs for real.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace tolvane {

struct ProcessResult {
    qint64 pid = 0;
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

struct BoundedProcessOptions {
    std::chrono::milliseconds timeout{0};
    std::optional<QString> standardInput;
    std::optional<QString> workingDirectory;
};

class BoundedProcessTimeout : public std::runtime_error {
public:
    BoundedProcessTimeout(QString operation, std::chrono::milliseconds duration, std::optional<int> exitCode,
                          bool stdoutClosed, bool stderrClosed, bool stdinClosed);

    QString message() const;
    std::chrono::milliseconds duration() const { return m_duration; }
    QString operation() const { return m_operation; }
    std::optional<int> exitCode() const { return m_exitCode; }
    bool stdoutClosed() const { return m_stdoutClosed; }
    bool stderrClosed() const { return m_stderrClosed; }
    bool stdinClosed() const { return m_stdinClosed; }

    // "operation=service_status exit_code=null stdout_closed=false stderr_closed=true stdin_closed=true"
    QString diagnostic() const;

private:
    QString m_operation;
    std::chrono::milliseconds m_duration;
    std::optional<int> m_exitCode;
    bool m_stdoutClosed;
    bool m_stderrClosed;
    bool m_stdinClosed;
};

// The label a timeout report gives a command, chosen from its arguments alone.
QString boundedProcessOperation(const QStringList& arguments);

QCoro::Task<ProcessResult> runBoundedProcess(QString executable, QStringList arguments,
                                             BoundedProcessOptions options);

// Strict UTF-8: nullopt when the bytes are not valid UTF-8.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

}  // namespace tolvane
