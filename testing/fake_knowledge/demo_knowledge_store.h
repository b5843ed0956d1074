#pragma once

// The knowledge bases and files of the demo's node agent as one store, every answer read from it:
// a base counts the files it lists, the file list's counts and index figures count those files'
// states, and an import's progress is its files' states (a file under way at the stage its share
// of work has reached: scanning, parsing, embedding, indexing). Imported files are processed one
// after another, one `fileStep` each (at once when it is 0), so what a page reads follows the clock.
//
//   DemoKnowledgeStore store(std::chrono::milliseconds(1500));
//   const kb::ImportLocalPathsResponse receipt = store.import("kb-handbook", entries);
//   const kb::IngestProgressSnapshot now = store.progress("kb-handbook", receipt.batch_task_id());

#include "brivanta/facade/knowledge/kb_admin.pb.h"
#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

class DemoKnowledgeStore {
public:
    using Clock = std::chrono::steady_clock;
    // The largest file an import takes, as the import limits say.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} * 1024 * 1024;

    explicit DemoKnowledgeStore(std::chrono::milliseconds fileStep);

    // A base as created (listed first) or seeded (listed last); its counts are the store's.
    void addBase(kb::KnowledgeBaseInfo base, bool first = false);
    // A file already processed, in `baseId` (none: a record no base refers to).
    void addProcessedFile(const std::string& baseId, kb::KBFileInfo file);
    // Files of `baseId` queued as a batch that starts now.
    std::string queue(const std::string& baseId, std::vector<kb::KBFileInfo> files);

    std::vector<kb::KnowledgeBaseInfo> bases();
    std::optional<kb::KnowledgeBaseInfo> base(const std::string& id);
    bool replaceBase(const kb::KnowledgeBaseInfo& base);
    bool removeBase(const std::string& id);

    kb::ListKnowledgeBaseFilesResponse filesOf(const std::string& baseId, kb::FileProcessingStatus filter);
    std::vector<kb::KBFileInfo> pool();
    std::optional<kb::KBFileInfo> file(const std::string& recordId);
    // The chunks made so far of a file's text.
    std::optional<std::vector<kb::FileChunkInfo>> chunks(const std::string& recordId);
    // How many of the named files left the base (their records stay in the pool).
    int removeFromBase(const std::string& baseId, const std::vector<std::string>& recordIds);
    // How many records went, from every base.
    int removeRecords(const std::vector<std::string>& recordIds);

    // The files found on disk are taken into a new batch; the others are refused with why. None
    // for a base that does not exist.
    std::optional<kb::ImportLocalPathsResponse> import(const std::string& baseId, const std::vector<kb::LocalFileEntry>& entries);
    // The batch named, or the base's latest one when none is named.
    kb::IngestProgressSnapshot progress(const std::string& baseId, const std::string& batchId);
    kb::CancelIngestBatchResponse cancel(const std::string& baseId, const std::string& batchId);

private:
    struct Record {
        kb::KBFileInfo info;  // status and progress are filled in when read
        std::vector<std::string> bases;
        std::string batchId;  // empty: processed before the demo started
        int place = 0;        // its turn in the batch
    };
    struct Batch {
        std::string id;
        std::string baseId;
        std::vector<std::string> records;
        Clock::time_point start;
        std::optional<double> stoppedAt;  // the batch's position when it was cancelled
    };
    enum class Stage { pending, processing, completed, cancelled };
    struct State {
        Stage stage = Stage::completed;
        double fraction = 1;  // of this file's work
    };

    State stateOf(const Record& record) const;
    double position(const Batch& batch) const;
    kb::KBFileInfo read(const Record& record) const;
    kb::KnowledgeBaseInfo counted(const kb::KnowledgeBaseInfo& base) const;
    const Batch* findBatch(const std::string& baseId, const std::string& batchId) const;
    std::vector<const Record*> recordsOf(const std::string& baseId) const;

    const std::chrono::milliseconds fileStep_;
    std::mutex mutex_;
    std::vector<kb::KnowledgeBaseInfo> bases_;  // in the list's order
    std::vector<Record> records_;
    std::vector<Batch> batches_;
    int made_ = 0;
};

} // namespace tolvane::test
