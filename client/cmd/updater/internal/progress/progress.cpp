#include "internal/progress/progress.h"

#include "internal/update/file_io.h"
#include "internal/update/json_text.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace updater {

void emitStage(const Reporter& reporter, std::string_view stage)
{
    if (reporter)
        reporter(Event{std::string(stage), 0, 0});
}

Reporter jsonLines(int fd)
{
    return [fd](const Event& event) {
        Json j;
        j["stage"] = event.stage;
        j["received"] = event.received;
        j["total"] = event.total;
        const std::string line = "UPDATER_PROGRESS_V1 " + compactJson(j) + "\n";
        writeAllFd(fd, line.data(), line.size(), {});  // a closed reader is ignored
    };
}

ProgressReader::ProgressReader(int64_t received, int64_t total, Reporter reporter)
    : received_(received), total_(total), report_(std::move(reporter))
{
    emit();
}

void ProgressReader::onRead(int64_t n, bool ended)
{
    received_ += n;
    if (!report_)
        return;
    if (received_ >= total_ || ended || std::chrono::steady_clock::now() - last_ > std::chrono::nanoseconds(199999999))
        emit();
}

void ProgressReader::emit()
{
    last_ = std::chrono::steady_clock::now();
    if (report_)
        report_(Event{"downloading", std::min(received_, total_), total_});
}

} // namespace updater
