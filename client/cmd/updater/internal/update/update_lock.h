#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <string>

namespace updater {

// "update.lock" of an install root, held for one transaction and deleted on every way out.
// The file is also flock(2)ed while held, so that two processes that both find a stale lock
// cannot both take it over; its contents stay the pid and creation lines.
class UpdateLock {
public:
    UpdateLock() = default;
    UpdateLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    UpdateLock(UpdateLock&& other) noexcept;
    UpdateLock& operator=(UpdateLock&& other) noexcept;
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    ~UpdateLock() { release(); }

    void release();

private:
    std::string path_;
    int fd_ = -1;
};

Result<UpdateLock> acquireUpdateLock(const std::string& installRoot);
Result<bool> isStaleUpdateLock(const std::string& lockPath);
Result<bool> processAlive(long pid);
// Empties and recreates a managed folder that lies strictly inside `parent`.
Status replaceManagedDir(const Deadline& deadline, const std::string& folder, const std::string& parent);

} // namespace updater
