#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace updater {

struct Event {
    std::string stage;
    int64_t received = 0;
    int64_t total = 0;
};

// Absent (empty) means no reporting.
using Reporter = std::function<void(const Event&)>;

void emitStage(const Reporter& reporter, std::string_view stage);
// Writes each event as "UPDATER_PROGRESS_V1 {json}\n" to the descriptor; write errors are ignored.
Reporter jsonLines(int fd);

// Counts downloaded bytes and reports "downloading" at most about five times per second, plus
// the first report (made at construction) and the last one.
class ProgressReader {
public:
    ProgressReader(int64_t received, int64_t total, Reporter reporter);
    // After each read of n bytes; `ended` when the read hit the end of input or an error.
    void onRead(int64_t n, bool ended = false);
    int64_t received() const { return received_; }

private:
    void emit();

    int64_t received_;
    int64_t total_;
    Reporter report_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace updater
