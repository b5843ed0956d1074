#pragma once

#include "test_pki.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updater::testing {

// How the server misbehaves for one path.
struct Faults {
    bool ignoreRange = false;   // answer 200 with the whole body even when asked for a range
    bool extraByte = false;     // send one byte more than the file has
    int64_t dropAfter = -1;     // close the connection after this many body bytes
    int status = 0;             // answer this status instead of the file
    int delayMs = 0;            // wait before answering
    std::string redirectTo;     // answer 302 with this location
};

// A static release tree served over HTTPS on 127.0.0.1 with the test TLS certificate. One
// connection at a time, "Connection: close"; requests are counted per path.
class ReleaseServer {
public:
    explicit ReleaseServer(const TestPki& pki);
    ~ReleaseServer();

    std::string baseUrl() const;
    void put(const std::string& path, const std::string& body);
    void setFaults(const std::string& path, const Faults& faults);
    int requestCount(const std::string& path) const;
    std::vector<std::string> rangeHeaders(const std::string& path) const;

private:
    void serve();
    void handle(int fd);

    struct Ctx;
    std::unique_ptr<Ctx> ctx_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Faults> faults_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::vector<std::string>> ranges_;
    std::thread thread_;
};

} // namespace updater::testing
