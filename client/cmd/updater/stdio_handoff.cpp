/*
 * Writes the ready line to the UI, then waits for its exit line on a detached thread. The thread
 * and the waiting caller share a LineSlot, which either may outlive, so a blocked read cannot hold
 * up the time-out. Anything but the exact confirmation becomes an error.
 */
#include "stdio_handoff.h"

#include "internal/update/file_io.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace updater {

namespace {

// Counts the newline: a line whose 128th byte is the newline is still accepted.
constexpr size_t kMaxLine = 128;

// One-slot queue between the reading task and the waiting flow; shared so that an abandoned
// reader can still finish safely.
struct LineSlot {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<Result<std::string>> outcome;
};

// Reads one byte at a time so that nothing after the newline is taken from the descriptor. End of
// input before a newline is an error, and the partial line is dropped.
Result<std::string> readLine(int fd)
{
    std::string line;
    while (line.size() < kMaxLine) {
        char c;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Error(std::string("read: ") + std::strerror(errno));
        if (n == 0)
            return Error("EOF");
        line += c;
        if (c == '\n')
            return line;
    }
    return Error("bufio: buffer full");
}

} // namespace

Status writeFd(int fd, const std::string& text)
{
    return writeAllFd(fd, text.data(), text.size(), fd == 1 ? "/dev/stdout" : fd == 2 ? "/dev/stderr" : "");
}

Status handOffToUi(const Deadline& deadline, int inFd, int outFd, Clock::duration timeout)
{
    if (auto err = writeFd(outFd, kHandoffReady))
        return wrap("通知 UI 更新准备完成", *err);
    auto slot = std::make_shared<LineSlot>();
    std::thread([slot, inFd] {
        // Read without the lock: the waiter must retake the mutex to return on a time-out.
        auto line = readLine(inFd);
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->outcome = std::move(line);
        slot->ready.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(slot->mutex);
    // The predicate covers an answer that came before the wait began, as well as spurious
    // wake-ups.
    if (!slot->ready.wait_until(lock, deadline.within(timeout), [&] { return slot->outcome.has_value(); }))
        return Error("等待 UI 交接确认超时，更新已取消");
    const auto& outcome = *slot->outcome;
    const char* refused = "UI 未确认退出，更新已取消";
    if (!outcome.ok())
        return wrap(refused, outcome.error());
    // The newline is part of the comparison, so a line ending in "\r\n" is refused.
    if (outcome.value() != kHandoffExit)
        return wrap(refused, Error("UI 更新交接确认无效"));
    return {};
}

} // namespace updater
