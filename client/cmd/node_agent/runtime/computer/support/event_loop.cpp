#include "runtime/computer/support/event_loop.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace computer {

struct EventLoop::Shared {
    std::mutex mu;
    std::deque<Task> tasks;
    int fd = -1;

    ~Shared()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void wake() const
    {
        const uint64_t one = 1;
        ssize_t n;
        do {
            n = ::write(fd, &one, sizeof one);
        } while (n < 0 && errno == EINTR);
    }

    void drain() const
    {
        uint64_t value;
        while (::read(fd, &value, sizeof value) > 0) {
        }
    }
};

EventLoop::EventLoop()
    : shared_(std::make_shared<Shared>())
{
    shared_->fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

EventLoop::~EventLoop()
{
    std::lock_guard lock(shared_->mu);
    shared_->tasks.clear();
}

EventLoop& EventLoop::current()
{
    thread_local EventLoop loop;
    return loop;
}

EventLoop::Post EventLoop::poster() const
{
    std::weak_ptr<Shared> weak = shared_;
    return [weak](Task task) {
        auto shared = weak.lock();
        if (!shared)
            return;
        {
            std::lock_guard lock(shared->mu);
            shared->tasks.push_back(std::move(task));
        }
        shared->wake();
    };
}

void EventLoop::runPending()
{
    for (;;) {
        Task task;
        {
            std::lock_guard lock(shared_->mu);
            if (shared_->tasks.empty())
                return;
            task = std::move(shared_->tasks.front());
            shared_->tasks.pop_front();
        }
        task();
    }
}

Error EventLoop::waitFd(const Context& ctx, int fd, short events)
{
    return wait(ctx, fd, events);
}

void EventLoop::runUntil(const Context& ctx)
{
    wait(ctx, -1, 0);
}

Error EventLoop::wait(const Context& ctx, int fd, short events)
{
    std::weak_ptr<Shared> weak = shared_;
    auto stop = ctx.afterFunc([weak] {
        if (auto shared = weak.lock())
            shared->wake();
    });
    Error result;
    for (;;) {
        runPending();
        if (ctx.done()) {
            result = ctx.err();
            break;
        }
        pollfd fds[2] = {{shared_->fd, POLLIN, 0}, {fd, events, 0}};
        const int n = ::poll(fds, fd >= 0 ? 2 : 1, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result = Error::make(std::string("poll: ") + std::strerror(errno));
            break;
        }
        if (fds[0].revents & POLLIN)
            shared_->drain();
        if (fd >= 0 && fds[1].revents != 0)
            break;
    }
    stop();
    return result;
}
} // namespace computer
