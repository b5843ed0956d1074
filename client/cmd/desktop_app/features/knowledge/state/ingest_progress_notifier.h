#pragma once

// The progress of a knowledge base's ingest batch, kept alive across dropped streams: every
// failure or early end shows as the error state and the watch reopens after 1, 2, 4, 8, 16, 30,
// 30 … s (fake-clock driven in tests); any snapshot resets the delay. A snapshot whose counts
// differ from the one before (a file of the batch moved on) has the file list read again, so the
// base's figures and its files' rows follow the batch rather than stand where the import left them.
// The first snapshot with nothing pending or processing is the last: the file list is reloaded and
// the watch stops, that snapshot staying the value.
//
//   const auto& progress = ref.read(ingestProgressProvider(knowledgeBaseId)).state();
//   if (progress.hasError()) showWarning(publicErrorMessage(progress.error()));

#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"

#include "core/async/timer.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace tolvane {

// Opens a progress stream: (batch id or none, knowledge-base id, on snapshot, on end).
using IngestProgressWatcher = std::function<IngestProgressStream(std::optional<std::string>, std::string,
    std::function<void(const IngestBatchProgress&)>, std::function<void(const CallStatus&)>)>;

using IngestProgressState = AsyncValue<IngestBatchProgress>;

class IngestProgressNotifier : public Notifier<IngestProgressState> {
public:
    static constexpr qint64 kFirstRetryMs = 1'000;
    static constexpr qint64 kMaxRetryMs = 30'000;
    static constexpr const char* kEndedEarly = "导入进度流在终态前结束";

    IngestProgressNotifier(IngestProgressWatcher watcher, QString knowledgeBaseId, std::optional<QString> batchId,
        std::function<void()> onFilesMoved);
    ~IngestProgressNotifier() override;

    void start();
    // Stops for good: no retry, no further snapshot. The provider calls it as soon as the holder
    // is let go of, before the holder itself is released.
    void close();

private:
    struct Attempt {
        bool failed = false;
    };

    void attempt();
    void onSnapshot(const std::shared_ptr<Attempt>& current, const IngestBatchProgress& progress);
    void onEnd(const std::shared_ptr<Attempt>& current, const CallStatus& status);

    IngestProgressWatcher watcher_;
    QString knowledgeBaseId_;
    std::optional<QString> batchId_;
    std::function<void()> onFilesMoved_;
    // The counts of the last snapshot, by state.
    std::optional<std::array<int, 5>> counts_;
    qint64 retryDelayMs_ = kFirstRetryMs;
    bool closed_ = false;
    IngestProgressStream stream_;
    Timer retry_;
};

} // namespace tolvane
