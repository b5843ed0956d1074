/*
 * Runs a child process to its end within a time limit and returns its output as text.
 * runBoundedProcess() starts the child, feeds or closes its input, and waits on CompletionWatch
 * through awaitWithin(), which races a signal against a timer. A timeout or an overflowing stream
 * goes through stop() before the exception leaves. The remaining checks run in order: input error,
 * standard output, standard error. A non-zero exit code is not an error here; it is returned in
 * the result.
 */
#include "core/process/bounded_process.h"

#include "core/process/child_process.h"
#include "core/process/process_errors.h"

#include "core/async/clock.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <coroutine>
#include <csignal>
#include <memory>

namespace tolvane {

namespace {

// Comes on top of the caller's limit: with a timeout of 5000 ms, a child that ignores SIGTERM
// delays the exception to about 7000 ms.
constexpr std::chrono::milliseconds kKillGrace{2000};

struct OperationLabel {
    const char* first;
    const char* second;
    const char* label;
};

constexpr OperationLabel kOperationLabels[] = {
    {"service", "status", "service_status"}, {"service", "stop", "service_stop"},
    {"service", "start", "service_start"},   {"process", "status", "process_status"},
    {"process", "stop", "process_stop"},
};

QString workingDirectoryFor(const QString& executable, const BoundedProcessOptions& options)
{
    if (options.workingDirectory) {
        return *options.workingDirectory;
    }
    // /opt/tool/bin/run runs in /opt/tool/bin, while a bare name such as run gives an empty
    // directory.
    const QFileInfo info(executable);
    return info.isAbsolute() ? info.absolutePath() : QString();
}

// Emits settled() once the child has exited and all three streams have ended, or at once when a
// stream passes its limit.
class CompletionWatch : public QObject {
    Q_OBJECT

public:
    // The child is held by reference, so it must outlive the watch; runBoundedProcess() declares
    // it first, which destroys it last.
    explicit CompletionWatch(ChildProcess& child) : m_child(child)
    {
        for (auto signal : {&ChildProcess::standardOutputFinished, &ChildProcess::standardErrorFinished}) {
            connect(&child, signal, this, &CompletionWatch::check);
        }
        connect(&child, &ChildProcess::exited, this, &CompletionWatch::check);
        connect(&child, &ChildProcess::outputLimitExceeded, this, &CompletionWatch::settled);
        connect(&child, &ChildProcess::inputFinished, this, [this](int errorNumber) {
            // A child that closed its end wanted no more input: its exit status tells the outcome.
            m_inputError = errorNumber == EPIPE ? 0 : errorNumber;
            check();
        });
    }

    // Complete, or stopped early because a stream passed its limit.
    bool settledNow() const { return complete() || overflowed(); }
    bool overflowed() const { return m_child.standardOutputOverflowed() || m_child.standardErrorOverflowed(); }
    bool complete() const
    {
        // Exit alone is not enough: output may still be unread in the pipes, or a descendant may
        // hold them open.
        return m_child.exitCode().has_value() && m_child.standardOutputClosed() &&
               m_child.standardErrorClosed() && m_child.standardInputClosed();
    }
    int inputError() const { return m_inputError; }

signals:
    void settled();

private:
    void check()
    {
        if (complete()) {
            emit settled();
        }
    }

    ChildProcess& m_child;
    int m_inputError = 0;
};

// Which came first: the awaited signal or the end of the waiting time. The time runs on clock(),
// so a test moves a deadline in fake time while the child itself is real.
struct SignalRace {
    bool settled = false;
    bool signalled = false;
    std::coroutine_handle<> waiter;

    void settle(bool bySignal)
    {
        if (settled) {
            return;
        }
        // The flag is set and the handle cleared before resuming, because the resumed coroutine
        // may finish and release this race; members are not touched afterwards.
        settled = true;
        signalled = bySignal;
        if (auto resumeWaiter = std::exchange(waiter, {})) {
            resumeWaiter.resume();
        }
    }
};

// Holds a plain pointer: the coroutine's own shared_ptr keeps the race alive.
struct SignalRaceAwaiter {
    SignalRace* race;

    // When the race is settled before the wait begins, the coroutine does not suspend, as no later
    // settle() would resume it.
    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> awaiting) { race->waiter = awaiting; }
    void await_resume() const noexcept {}
};

// Waits for signal or until the time runs out; true when the signal came first.
template <typename Sender, typename Signal>
QCoro::Task<bool> awaitWithin(Sender* sender, Signal signal, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<SignalRace>();
    QObject scope;  // ends the connection and the timer with this wait
    QObject::connect(sender, signal, &scope, [race] { race->settle(true); });
    const Timer deadline = clock().singleShot(limit.count(), &scope, [race] { race->settle(false); });
    co_await SignalRaceAwaiter{race.get()};
    co_return race->signalled;
}

// SIGTERM, then SIGKILL once the grace has passed.
QCoro::Task<void> stop(ChildProcess& child)
{
    // An exited child can still reach this point, when its streams stayed open past the limit; it
    // gets no signal.
    if (child.exitCode()) {
        co_return;
    }
    child.sendSignal(SIGTERM);
    const bool exited = co_await awaitWithin(&child, &ChildProcess::exited, kKillGrace);
    if (!exited) {
        // The exit after SIGKILL is not awaited, so exitCode() may still be empty on return.
        child.sendSignal(SIGKILL);
    }
}

}  // namespace

BoundedProcessTimeout::BoundedProcessTimeout(QString operation, std::chrono::milliseconds duration,
                                             std::optional<int> exitCode, bool stdoutClosed, bool stderrClosed,
                                             bool stdinClosed)
    : std::runtime_error("本地管理命令超时"),
      m_operation(std::move(operation)),
      m_duration(duration),
      m_exitCode(exitCode),
      m_stdoutClosed(stdoutClosed),
      m_stderrClosed(stderrClosed),
      m_stdinClosed(stdinClosed)
{
}

QString BoundedProcessTimeout::message() const
{
    return QStringLiteral("本地管理命令超时");
}

QString BoundedProcessTimeout::diagnostic() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("operation=%1 exit_code=%2 stdout_closed=%3 stderr_closed=%4 stdin_closed=%5")
        .arg(m_operation, m_exitCode ? QString::number(*m_exitCode) : QStringLiteral("null"), flag(m_stdoutClosed),
             flag(m_stderrClosed), flag(m_stdinClosed));
}

// The label stands in for the raw arguments in the timeout diagnostic: service stop gives
// service_stop, and with a third argument it gives component_command.
QString boundedProcessOperation(const QStringList& arguments)
{
    if (arguments.size() == 2) {
        for (const auto& entry : kOperationLabels) {
            if (arguments[0] == QLatin1String(entry.first) && arguments[1] == QLatin1String(entry.second)) {
                return QString::fromLatin1(entry.label);
            }
        }
    }
    return QStringLiteral("component_command");
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The bytes are decoded when the result is converted to QString, so hasError() means something
    // only after this line; with auto it would be asked too early. A leading byte order mark stays
    // in the text.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QCoro::Task<ProcessResult> runBoundedProcess(QString executable, QStringList arguments,
                                             BoundedProcessOptions options)
{
    SpawnRequest request{executable, arguments, workingDirectoryFor(executable, options), std::nullopt};
    const std::unique_ptr<ChildProcess> child = ChildProcess::start(request);
    CompletionWatch watch(*child);
    // One of the two must happen, as complete() also needs standard input closed; closing at once
    // gives a reading child end of file.
    if (options.standardInput) {
        child->writeInputAndClose(options.standardInput->toUtf8());
    } else {
        child->closeInput();
    }

    // The state is asked first because a settled() emitted before the connection exists would be
    // missed.
    const bool finished = watch.settledNow() || co_await awaitWithin(&watch, &CompletionWatch::settled, options.timeout);
    if (!finished) {
        // Built before stop(), so it records the state at the deadline: a child still running
        // shows exit_code=null, not the status that SIGTERM caused.
        BoundedProcessTimeout timeout(boundedProcessOperation(arguments), options.timeout, child->exitCode(),
                                      child->standardOutputClosed(), child->standardErrorClosed(),
                                      child->standardInputClosed());
        co_await stop(*child);
        throw timeout;
    }
    // Overflow also emits settled(), so it must be told apart before the output is used; when both
    // streams overflow, standard output is named.
    if (watch.overflowed()) {
        const QString stream = child->standardOutputOverflowed() ? QStringLiteral("standard output")
                                                                 : QStringLiteral("standard error");
        co_await stop(*child);
        throw ProcessOutputLimitError(stream, ChildProcess::kMaxGatheredBytes);
    }

    if (watch.inputError() != 0) {
        throw ProcessInputError(watch.inputError());
    }
    const auto standardOutput = decodeStrictUtf8(child->standardOutput());
    if (!standardOutput) {
        throw ProcessOutputFormatError(QStringLiteral("standard output"));
    }
    const auto standardError = decodeStrictUtf8(child->standardError());
    if (!standardError) {
        throw ProcessOutputFormatError(QStringLiteral("standard error"));
    }
    // Without an overflow, settled() comes from complete(), so the exit code has a value here.
    co_return ProcessResult{child->pid(), *child->exitCode(), *standardOutput, *standardError};
}

}  // namespace tolvane

#include "bounded_process.moc"
