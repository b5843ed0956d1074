#pragma once

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace computer::testing {

// CTest runs tests side by side, but the desktop tests share one display and one pointer, and the
// driver opens only an application that runs once: they take turns through a lock file.
class DesktopTurn {
public:
    DesktopTurn()
    {
        // Blocks until the turn comes, however long the others take: going ahead without it
        // would share the pointer and the focus. CTest's time-out bounds the wait.
        fd_ = ::open("/tmp/tolvane-computer-linux-e2e.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~DesktopTurn()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DesktopTurn(const DesktopTurn&) = delete;
    DesktopTurn& operator=(const DesktopTurn&) = delete;

private:
    int fd_ = -1;
};

} // namespace computer::testing
