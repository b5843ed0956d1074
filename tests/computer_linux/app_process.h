#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

namespace computer::testing {

// The test application, started with accessibility on and its standard output on a pipe.
class AppProcess {
public:
    explicit AppProcess(const std::string& program);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The next line the application wrote, or nothing when it ended or the time ran out.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};

} // namespace computer::testing
