#include "tools/computer/entry.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <thread>

#include <google/protobuf/stubs/logging.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/computer/driver/host/fd_stream.h"
#include "runtime/computer/driver/host/serve.h"

namespace computer {
namespace {

// Cancels the root context on SIGINT or SIGTERM. The two signals are blocked in every thread
// and taken here with sigtimedwait, so no handler runs in the middle of the loop.
class SignalWatch {
public:
    explicit SignalWatch(CancelableContext root)
    {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        thread_ = std::thread([this, root] {
            const timespec tick{0, 100'000'000};
            while (!stop_) {
                if (sigtimedwait(&set_, nullptr, &tick) > 0)
                    root.cancel();
            }
        });
    }
    ~SignalWatch()
    {
        stop_ = true;
        thread_.join();
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    sigset_t set_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

bool isPipe(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

int runEntry(int argc, char** argv, const ParentCheck& parentAllowed, std::shared_ptr<driver::Factory> factory)
{
    (void)argv;
    // Everything below runs on this one thread; environments are only called from here.
    if (argc > 1)
        return ExitInvocation;
    if (!isPipe(STDIN_FILENO) || !isPipe(STDOUT_FILENO))
        return ExitInvocation;
    if (!parentAllowed())
        return ExitParent;
    // The library would log refused input to standard error; the program writes nothing there.
    google::protobuf::SetLogHandler(nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    CancelableContext root = CancelableContext::withCancel(Context::background());
    Error err;
    {
        SignalWatch watch(root);
        host::FdStream channel(STDIN_FILENO, STDOUT_FILENO, EventLoop::current());
        err = host::serveBootstrap(root.ctx(), &channel, std::move(factory));
    }
    root.cancel();
    return err ? ExitFailed : ExitServed;
}

} // namespace computer
