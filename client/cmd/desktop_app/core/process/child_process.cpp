/*
 * Starts children with posix_spawn and follows their pipes and their exit through Qt socket
 * notifiers. start() makes three pipes, gives the child its ends and passes ours, made
 * non-blocking, to the constructor together with a process descriptor. Output, input and exit then
 * advance separately, so their signals can come in different orders, and the matching state is set
 * before a stream's end or the exit is announced. The stored exit code tells the destructor
 * whether the child still has to be waited for, which it then leaves to the background reaper.
 */
#include "core/process/child_process.h"

#include "core/process/process_errors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tolvane {

namespace {

// A descriptor that becomes readable when the child ends. Called through syscall() because this
// C library's header declares the wrapper without C linkage.
int openProcessFd(pid_t pid)
{
    // The kernel marks this descriptor close-on-exec itself, so children started later do not
    // inherit it. A failure gives -1.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// argv/envp arrays that own their strings for the duration of the spawn call.
class CStringList {
public:
    explicit CStringList(const QStringList& items)
    {
        m_storage.reserve(items.size());
        for (const QString& item : items) {
            m_storage.push_back(item.toStdString());
        }
        // A second pass, once m_storage has its final size: a short string may keep its characters
        // inside the object, so moving it would leave the pointer dangling.
        for (std::string& item : m_storage) {
            m_pointers.push_back(item.data());
        }
        // The null pointer is how posix_spawn finds the end: "/usr/bin/env" with "true" makes
        // three pointers.
        m_pointers.push_back(nullptr);
    }
    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_storage;
    std::vector<char*> m_pointers;
};

class SpawnAttributes {
public:
    explicit SpawnAttributes(bool newSession)
    {
        posix_spawnattr_init(&m_attributes);
        // The app ignores SIGPIPE; a child must not inherit that, nor our blocked signals.
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        // An ignored signal stays ignored across exec, unlike a handled one, so the defaults have
        // to be asked for.
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
        if (newSession) {
            flags |= POSIX_SPAWN_SETSID;
        }
        // The two signal sets above take effect only because their flags are named here.
        posix_spawnattr_setflags(&m_attributes, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Shared by piped and detached starts. It throws on failure but closes nothing: descriptors named
// in the actions stay the caller's.
pid_t spawnChild(const SpawnRequest& request, FileActions& actions, bool newSession)
{
    if (!request.workingDirectory.isEmpty()) {
        posix_spawn_file_actions_addchdir_np(actions.get(), request.workingDirectory.toLocal8Bit().constData());
    }
    CStringList argv(QStringList{request.executable} + request.arguments);
    std::optional<CStringList> envp;
    if (request.environment) {
        envp.emplace(*request.environment);
    }
    SpawnAttributes attributes(newSession);
    pid_t pid = -1;
    const QByteArray path = request.executable.toLocal8Bit();
    // This call does not search PATH, and it returns the error number instead of setting errno.
    const int error = posix_spawn(&pid, path.constData(), actions.get(), attributes.get(), argv.data(),
                                  envp ? envp->data() : environ);
    if (error != 0) {
        throw ProcessStartError(request.executable, error);
    }
    return pid;
}

// A child that returns 3 gives 3 and one ended by SIGKILL gives -9, so a negative code cannot be
// mistaken for a returned status, which lies between 0 and 255.
int decodeWaitStatus(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return -WTERMSIG(status);
    }
    return -1;
}

// Waits for a child nobody watches any more, so it does not stay a zombie.
void reapInBackground(pid_t pid, int pidFd)
{
    // Takes over pidFd, so the caller must not close it. A child that has already ended is reaped
    // right here and needs no notifier.
    if (waitpid(pid, nullptr, WNOHANG) == pid || QCoreApplication::instance() == nullptr || pidFd < 0) {
        if (pidFd >= 0) {
            ::close(pidFd);
        }
        return;
    }
    auto* notifier = new QSocketNotifier(pidFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pid, pidFd] {
        // Zero means the child is still running. Any other result ends the watch, even an error.
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            return;
        }
        // Disabled before the close, so the loop does not watch a number that may be reused;
        // deleted later because this lambda runs inside the notifier's own signal.
        notifier->setEnabled(false);
        ::close(pidFd);
        notifier->deleteLater();
    });
}

// A write to a child that has closed its end fails with EPIPE and raises no SIGPIPE, whatever
// the process does with that signal: a test binary or a tool does not ignore it as the host does,
// and the signal would end it.
ssize_t writeWithoutSigpipe(int fd, const char* data, size_t size)
{
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t previous;
    // The mask is changed for this thread only, which is enough: the kernel sends a write's
    // SIGPIPE to the thread that wrote.
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was waiting before the write is not ours to swallow, so it is left for
    // whoever it was meant for.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t count = ::write(fd, data, size);
    const int saved = errno;
    if (count < 0 && saved == EPIPE && !alreadyPending) {
        // The zero timeout takes the pending signal without waiting. This has to come before the
        // old mask returns, or the signal would be delivered then.
        const timespec now{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // The calls since the write may have changed errno, and writePendingInput() chooses its next
    // step by it.
    errno = saved;
    return count;
}

// The -1 makes a second call harmless: finishInput() closes standard input and the destructor
// calls this for it again.
void closeFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const SpawnRequest& request)
{
    int input[2];
    int output[2];
    int error[2];
    // Close-on-exec keeps these ends out of other children; a stray copy of a write end would hold
    // back the end of the stream. The dup2 copies made for the child do not carry the flag.
    if (pipe2(input, O_CLOEXEC) != 0) {
        throw ProcessStartError(request.executable, errno);
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        const int saved = errno;
        ::close(input[0]);
        ::close(input[1]);
        throw ProcessStartError(request.executable, saved);
    }
    if (pipe2(error, O_CLOEXEC) != 0) {
        const int saved = errno;
        for (int fd : {input[0], input[1], output[0], output[1]}) {
            ::close(fd);
        }
        throw ProcessStartError(request.executable, saved);
    }

    FileActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), error[1], STDERR_FILENO);

    pid_t pid = -1;
    try {
        pid = spawnChild(request, actions, false);
    } catch (...) {
        for (int fd : {input[0], input[1], output[0], output[1], error[0], error[1]}) {
            ::close(fd);
        }
        throw;
    }
    // The child's ends now live in the child only.
    ::close(input[0]);
    ::close(output[1]);
    ::close(error[1]);
    // The two ends of a pipe have separate status flags, so the child's own ends stay blocking as
    // programs expect.
    for (int fd : {input[1], output[0], error[0]}) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    const int pidFd = openProcessFd(pid);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pidFd, input[1], output[0], error[0]));
}

pid_t ChildProcess::startDetached(const SpawnRequest& request, DetachedStreams streams)
{
    FileActions actions;
    if (streams == DetachedStreams::Discarded) {
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const pid_t pid = spawnChild(request, actions, true);
    reapInBackground(pid, openProcessFd(pid));
    return pid;
}

ChildProcess::ChildProcess(pid_t pid, int pidFd, int stdinFd, int stdoutFd, int stderrFd)
    : m_pid(pid), m_pidFd(pidFd), m_stdinFd(stdinFd)
{
    m_stdout.fd = stdoutFd;
    m_stderr.fd = stderrFd;
    // Readiness lasts until it is dealt with, so output or an exit from before this point still
    // reaches the notifiers once the loop runs.
    watchOutput(m_stdout, true);
    watchOutput(m_stderr, false);
    if (m_pidFd >= 0) {
        m_exitNotifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
        connect(m_exitNotifier, &QSocketNotifier::activated, this, [this] { reapIfExited(); });
    }
}

ChildProcess::~ChildProcess()
{
    // Notifiers must go before their descriptors are closed.
    for (OutputPipe* pipe : {&m_stdout, &m_stderr}) {
        delete pipe->resume;
        delete pipe->notifier;
        pipe->resume = nullptr;
        pipe->notifier = nullptr;
    }
    delete m_stdinNotifier;
    delete m_exitNotifier;
    closeFd(m_stdout.fd);
    closeFd(m_stderr.fd);
    closeFd(m_stdinFd);
    // With no exit code the child has not been waited for, and the reaper takes both the process
    // id and the descriptor.
    if (!m_exitCode) {
        reapInBackground(m_pid, m_pidFd);
    } else {
        closeFd(m_pidFd);
    }
}

void ChildProcess::watchOutput(OutputPipe& pipe, bool isStdout)
{
    pipe.notifier = new QSocketNotifier(pipe.fd, QSocketNotifier::Read, this);
    connect(pipe.notifier, &QSocketNotifier::activated, this, [this, &pipe, isStdout] { readAvailable(pipe, isStdout); });
    // A real zero timer, not a queued call (posted events would win over the loop's timers again)
    // and not the app clock: it yields to the loop rather than measuring time, and fake time in
    // tests must not hold up a real child's output.
    pipe.resume = new QTimer(this);
    pipe.resume->setSingleShot(true);
    pipe.resume->setInterval(0);
    connect(pipe.resume, &QTimer::timeout, this, [&pipe] {
        if (!pipe.closed) {
            pipe.notifier->setEnabled(true);
        }
    });
}

void ChildProcess::readAvailable(OutputPipe& pipe, bool isStdout)
{
    if (pipe.closed) {
        return;
    }
    char buffer[kReadChunkBytes];
    ssize_t count = 0;
    do {
        count = ::read(pipe.fd, buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;
    }
    if (count > 0) {
        // Pausing, restarting the timer and gathering all come before the signals, because a
        // listener may destroy this object.
        pipe.notifier->setEnabled(false);
        pipe.resume->start();
        const QByteArray chunk(buffer, count);
        const bool overflowed = gatherPassedLimit(pipe, chunk);
        // A listener may end this object's life.
        const QPointer<ChildProcess> alive(this);
        if (isStdout) {
            emit standardOutputReceived(chunk);
        } else {
            emit standardErrorReceived(chunk);
        }
        if (overflowed && alive) {
            emit outputLimitExceeded();
        }
        return;
    }
    // End of stream (or a read error, which ends it just the same).
    pipe.notifier->setEnabled(false);
    pipe.resume->stop();
    pipe.closed = true;
    if (isStdout) {
        emit standardOutputFinished();
    } else {
        emit standardErrorFinished();
    }
}

// A chunk is kept whole or dropped whole. With 16777000 bytes held, 300 more would pass 16777216,
// so they are dropped and true is returned; later chunks return false, even ones that would fit.
bool ChildProcess::gatherPassedLimit(OutputPipe& pipe, const QByteArray& chunk)
{
    if (pipe.overflowed) {
        return false;
    }
    if (pipe.bytes.size() + chunk.size() <= kMaxGatheredBytes) {
        pipe.bytes.append(chunk);
        return false;
    }
    pipe.overflowed = true;
    return true;
}

void ChildProcess::writeInputAndClose(const QByteArray& bytes)
{
    // Only the first call counts: a notifier means that a write is still under way.
    if (m_stdinClosed || m_stdinNotifier != nullptr) {
        return;
    }
    m_pendingInput = bytes;
    m_inputWritten = 0;
    m_stdinNotifier = new QSocketNotifier(m_stdinFd, QSocketNotifier::Write, this);
    connect(m_stdinNotifier, &QSocketNotifier::activated, this, [this] { writePendingInput(); });
    // Tries at once, so short or empty input can emit inputFinished() before this call returns;
    // connect to it beforehand.
    writePendingInput();
}

// Does nothing during a write, which closes the input itself when it ends.
void ChildProcess::closeInput()
{
    if (!m_stdinClosed && m_stdinNotifier == nullptr) {
        finishInput(0);
    }
}

void ChildProcess::writePendingInput()
{
    while (m_inputWritten < m_pendingInput.size()) {
        const ssize_t count = writeWithoutSigpipe(m_stdinFd, m_pendingInput.constData() + m_inputWritten,
                                                  static_cast<size_t>(m_pendingInput.size() - m_inputWritten));
        if (count >= 0) {
            // A write may take only part: of 100000 bytes, a pipe with room for 65536 takes that
            // many, and the other 34464 wait for the notifier.
            m_inputWritten += count;
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        }
        finishInput(errno);
        return;
    }
    finishInput(0);
}

void ChildProcess::finishInput(int errorNumber)
{
    if (m_stdinNotifier != nullptr) {
        // This may run inside the notifier's own signal, hence the deferred deletion; disabling it
        // first stops it watching a closed descriptor.
        m_stdinNotifier->setEnabled(false);
        m_stdinNotifier->deleteLater();
        m_stdinNotifier = nullptr;
    }
    closeFd(m_stdinFd);
    m_pendingInput.clear();
    m_stdinClosed = true;
    // Last on purpose: a listener may destroy this object, and the callers touch no member
    // afterwards.
    emit inputFinished(errorNumber);
}

bool ChildProcess::sendSignal(int signalNumber) const
{
    // Once the child is reaped, its process id may belong to another process.
    if (m_exitCode) {
        return false;
    }
    return ::kill(m_pid, signalNumber) == 0;
}

void ChildProcess::reapIfExited()
{
    int status = 0;
    const pid_t reaped = waitpid(m_pid, &status, WNOHANG);
    if (reaped != m_pid) {
        return;
    }
    // The descriptor stays readable after the exit, so an enabled notifier would fire on every
    // turn of the loop.
    m_exitNotifier->setEnabled(false);
    m_exitCode = decodeWaitStatus(status);
    emit exited(*m_exitCode);
}

}  // namespace tolvane
