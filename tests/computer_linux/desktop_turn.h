#pragma once

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace computer::testing {

// CTest runs tests side by side, but the desktop tests share one pointer, and the driver opens
// only an application that runs once: they take turns through a lock file.
class DesktopTurn {
public:
    DesktopTurn()
    {
        using namespace std::chrono_literals;
        fd_ = ::open("/tmp/tolvane-computer-linux-e2e.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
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
