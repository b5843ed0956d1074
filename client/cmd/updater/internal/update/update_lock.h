#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <string>

namespace updater {

// "update.lock" of an install root, held for one transaction and deleted on every way out.
class UpdateLock {
public:
    UpdateLock() = default;
    explicit UpdateLock(std::string path) : path_(std::move(path)) {}
    UpdateLock(UpdateLock&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    UpdateLock& operator=(UpdateLock&& other) noexcept;
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    ~UpdateLock() { release(); }

    void release();

private:
    std::string path_;
};

Result<UpdateLock> acquireUpdateLock(const std::string& installRoot);
Result<bool> isStaleUpdateLock(const std::string& lockPath);
Result<bool> processAlive(long pid);
// Empties and recreates a managed folder that lies strictly inside `parent`.
Status replaceManagedDir(const Deadline& deadline, const std::string& folder, const std::string& parent);

} // namespace updater
