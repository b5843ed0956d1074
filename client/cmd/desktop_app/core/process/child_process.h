#pragma once

// Starting and watching child processes without QProcess.
//
//   SpawnRequest request{QStringLiteral("/usr/bin/env"), {QStringLiteral("true")}};
//   auto child = ChildProcess::start(request);          // throws ProcessStartError
//   QObject::connect(child.get(), &ChildProcess::exited, ...);
//
// Why not QProcess: it cannot report the end of a child's output separately from its exit (a
// grandchild may hold the output open after the child has gone), and destroying a QProcess kills
// the child, which a hand-off to a process that outlives the app cannot allow.
//
// The child is started with posix_spawn and an argument vector (never through a shell), with its
// three standard streams on pipes. Everything is delivered on the thread that started it, which
// must run a Qt event loop. Destroying a ChildProcess closes our pipe ends but leaves the child
// running; it is reaped in the background when it ends.
//
// Output is read one chunk per wake-up, and a pipe is listened to again only after the loop's
// timers have had their turn: a child that writes without pause must not starve the loop.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;

namespace tolvane {

struct SpawnRequest {
    QString executable;
    QStringList arguments;
    // Empty: the current working directory is inherited.
    QString workingDirectory;
    // "NAME=value" entries; absent: the environment is inherited.
    std::optional<QStringList> environment;
};

class ChildProcess : public QObject {
    Q_OBJECT

public:
    // Starts the child with piped standard streams; throws ProcessStartError.
    static std::unique_ptr<ChildProcess> start(const SpawnRequest& request);
    enum class DetachedStreams { Inherited, Discarded };
    // Starts a child in a session of its own that is never waited for by anyone but the
    // background reaper; its standard streams are this process's or /dev/null. Returns its
    // process id; throws ProcessStartError.
    static pid_t startDetached(const SpawnRequest& request, DetachedStreams streams = DetachedStreams::Inherited);

    // The most a stream gathers: past it, outputLimitExceeded() and later bytes are only announced.
    static constexpr qsizetype kMaxGatheredBytes = 16 * 1024 * 1024;
    // The most read from one pipe per wake-up.
    static constexpr qsizetype kReadChunkBytes = 64 * 1024;

    ~ChildProcess() override;

    pid_t pid() const { return m_pid; }

    // Writes the bytes to the child's standard input and closes it; inputFinished() follows, with
    // EPIPE when the child had closed its end (or exited) before taking them all.
    void writeInputAndClose(const QByteArray& bytes);
    void closeInput();

    bool sendSignal(int signalNumber) const;

    // Everything read so far from standard output and standard error, up to kMaxGatheredBytes.
    const QByteArray& standardOutput() const { return m_stdout.bytes; }
    const QByteArray& standardError() const { return m_stderr.bytes; }
    bool standardOutputOverflowed() const { return m_stdout.overflowed; }
    bool standardErrorOverflowed() const { return m_stderr.overflowed; }

    bool standardOutputClosed() const { return m_stdout.closed; }
    bool standardErrorClosed() const { return m_stderr.closed; }
    bool standardInputClosed() const { return m_stdinClosed; }
    // The exit code once the child has ended: the status it returned, or minus the number of the
    // signal that ended it.
    std::optional<int> exitCode() const { return m_exitCode; }

signals:
    void standardOutputReceived(const QByteArray& chunk);
    void standardErrorReceived(const QByteArray& chunk);
    void standardOutputFinished();
    void standardErrorFinished();
    // errorNumber is 0 on success.
    void inputFinished(int errorNumber);
    void exited(int exitCode);
    // A stream passed kMaxGatheredBytes; once per stream.
    void outputLimitExceeded();

private:
    struct OutputPipe {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        QTimer* resume = nullptr;
        QByteArray bytes;
        bool closed = false;
        bool overflowed = false;
    };

    ChildProcess(pid_t pid, int pidFd, int stdinFd, int stdoutFd, int stderrFd);
    void watchOutput(OutputPipe& pipe, bool isStdout);
    void readAvailable(OutputPipe& pipe, bool isStdout);
    // Keeps the chunk while the stream stays under the limit; true when this chunk passed it.
    bool gatherPassedLimit(OutputPipe& pipe, const QByteArray& chunk);
    void writePendingInput();
    void finishInput(int errorNumber);
    void reapIfExited();

    pid_t m_pid;
    int m_pidFd;
    int m_stdinFd;
    OutputPipe m_stdout;
    OutputPipe m_stderr;
    QSocketNotifier* m_exitNotifier = nullptr;
    QSocketNotifier* m_stdinNotifier = nullptr;
    QByteArray m_pendingInput;
    qsizetype m_inputWritten = 0;
    bool m_stdinClosed = false;
    std::optional<int> m_exitCode;
};

}  // namespace tolvane
