/*
 * Holds knowledge bases, file records and import batches in memory and works out processing
 * progress from the clock; no worker runs. queue() notes a batch's start time and gives each file
 * a place in it, and position(), stateOf() and read() turn the elapsed time into a stage, a status
 * and chunk counts whenever someone asks. Totals of a base are likewise computed on reading by
 * counted(). The entry points lock mutex_, while these helpers rely on the caller holding it, so
 * import() and chunks() call other entry points only while not holding the lock.
 */
#include "testing/fake_knowledge/demo_knowledge_store.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QString>

#include <google/protobuf/util/time_util.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane::test {

namespace {

using google::protobuf::util::TimeUtil;

// How many chunks a file of `size` bytes splits into, as the bases' chunk size makes them.
int chunksFor(std::int64_t size)
{
    // 10,000 bytes give 2 chunks, an empty file 1, and 800,000 bytes or more 200. The lower bound
    // also keeps read() from dividing by zero.
    return int(std::clamp<std::int64_t>(size / 4000, 1, 200));
}

// The numbers are those of the Stage enumerators, which also index the counts arrays in filesOf()
// and progress(); reordering Stage would break all three. A cancelled file is reported as failed,
// and read() adds the message that tells why.
kb::FileProcessingStatus statusOf(int stage)
{
    switch (stage) {
    case 0: return kb::FILE_STATUS_PENDING;
    case 1: return kb::FILE_STATUS_PROCESSING;
    case 2: return kb::FILE_STATUS_COMPLETED;
    default: return kb::FILE_STATUS_FAILED;
    }
}

// The stage a file under way has reached, by the share of its work done: scanning and parsing
// are short, embedding takes most of it, indexing closes it.
kb::IngestStatus stageAt(double fraction)
{
    if (fraction < 0.1)
        return kb::INGEST_STATUS_SCANNING;
    if (fraction < 0.25)
        return kb::INGEST_STATUS_PARSING;
    if (fraction < 0.8)
        return kb::INGEST_STATUS_EMBEDDING;
    return kb::INGEST_STATUS_INDEXING;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

kb::SubmitFileError refusal(const kb::LocalFileEntry& entry, kb::ImportRejectionReason reason, const char* why)
{
    kb::SubmitFileError error;
    error.set_file_path(entry.file_path());
    error.set_reason(why);
    error.set_reason_code(reason);
    return error;
}

} // namespace

DemoKnowledgeStore::DemoKnowledgeStore(std::chrono::milliseconds fileStep) : fileStep_(fileStep) {}

// How far a batch has come, measured in files. With a step of 2000 ms, 5000 ms after the start
// gives 2.5: files 0 and 1 are done and file 2 is halfway. The value keeps growing past the number
// of files, and a cancelled batch stays at the point where it was stopped.
double DemoKnowledgeStore::position(const Batch& batch) const
{
    if (batch.stoppedAt)
        return *batch.stoppedAt;
    // No step time means the work is finished at once; infinity puts every place behind it and
    // avoids a division by zero.
    if (fileStep_.count() <= 0)
        return std::numeric_limits<double>::infinity();
    return std::chrono::duration<double, std::milli>(Clock::now() - batch.start).count() / double(fileStep_.count());
}

// Compares the batch's position with the file's place in it. The order of the checks matters:
// completion comes before the stop, so files finished before a cancel stay completed. Stopped at
// 2.5, places 0 and 1 are completed, place 2 is cancelled at 0.5 and place 3 is cancelled at 0.
DemoKnowledgeStore::State DemoKnowledgeStore::stateOf(const Record& record) const
{
    const auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.id == record.batchId; });
    // Files from addProcessedFile() belong to no batch and get the default State.
    if (batch == batches_.end())
        return {};
    const double at = position(*batch) - record.place;
    if (at >= 1)
        return {Stage::completed, 1};
    if (batch->stoppedAt)
        return {Stage::cancelled, std::max(0.0, at)};
    if (at < 0)
        return {Stage::pending, 0};
    return {Stage::processing, at};
}

// Returns a copy of the stored info with status, progress and base membership filled in for this
// moment; the record itself is not changed.
kb::KBFileInfo DemoKnowledgeStore::read(const Record& record) const
{
    kb::KBFileInfo info = record.info;
    const State state = stateOf(record);
    const int total = chunksFor(info.file_size());
    // Rounded down, so a chunk counts only once it is finished: 7 chunks at 0.5 give 3.
    const int done = state.stage == Stage::completed ? total : int(std::floor(total * state.fraction));
    info.set_status(statusOf(int(state.stage)));
    if (state.stage == Stage::cancelled)
        info.set_error_message("已取消");
    auto* summary = info.mutable_processing_summary();
    summary->set_embedding_status(info.status());
    summary->set_embedding_progress(float(done) / float(total));
    summary->set_chunks_total(total);
    summary->set_chunks_done(done);
    info.set_knowledge_base_count(int(record.bases.size()));
    // The stored info may have come with ids of its own; without the clear they would be listed
    // beside the record's.
    info.clear_knowledge_base_ids();
    for (const std::string& base : record.bases)
        info.add_knowledge_base_ids(base);
    // The single-base field names the first base the file was put in, and stays empty for a file
    // in no base.
    info.set_knowledge_base_id(record.bases.empty() ? std::string() : record.bases.front());
    return info;
}

// The pointers lead into records_, so they are good only while the lock is held and no record is
// added or removed.
std::vector<const DemoKnowledgeStore::Record*> DemoKnowledgeStore::recordsOf(const std::string& baseId) const
{
    std::vector<const Record*> found;
    for (const Record& record : records_) {
        if (contains(record.bases, baseId))
            found.push_back(&record);
    }
    return found;
}

kb::KnowledgeBaseInfo DemoKnowledgeStore::counted(const kb::KnowledgeBaseInfo& base) const
{
    kb::KnowledgeBaseInfo info = base;
    std::int64_t bytes = 0;
    bool indexed = false;
    const auto records = recordsOf(base.knowledge_base_id());
    for (const Record* record : records) {
        bytes += record->info.file_size();
        // One completed file is enough for the base to count as indexed.
        indexed = indexed || stateOf(*record).stage == Stage::completed;
    }
    info.set_document_count(int(records.size()));
    info.set_total_size_bytes(bytes);
    info.set_has_index(indexed);
    // As the node agent does: a base holding documents keeps the embedding they were indexed with.
    info.set_embedding_locked(!records.empty());
    return info;
}

// Searches from the newest batch back, so an empty batchId means the latest batch of that base.
// Null if the base has none that fits.
const DemoKnowledgeStore::Batch* DemoKnowledgeStore::findBatch(const std::string& baseId, const std::string& batchId) const
{
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
        if (batch->baseId == baseId && (batchId.empty() || batch->id == batchId))
            return &*batch;
    }
    return nullptr;
}

void DemoKnowledgeStore::addBase(kb::KnowledgeBaseInfo base, bool first)
{
    std::lock_guard lock(mutex_);
    bases_.insert(first ? bases_.begin() : bases_.end(), std::move(base));
}

void DemoKnowledgeStore::addProcessedFile(const std::string& baseId, kb::KBFileInfo file)
{
    std::lock_guard lock(mutex_);
    Record record;
    record.info = std::move(file);
    // With an empty baseId the file belongs to no base and shows up in pool() only.
    if (!baseId.empty())
        record.bases.push_back(baseId);
    records_.push_back(std::move(record));
}

// Starts a batch now and returns its id. Files are processed one after another in the order given,
// each taking one step.
std::string DemoKnowledgeStore::queue(const std::string& baseId, std::vector<kb::KBFileInfo> files)
{
    std::lock_guard lock(mutex_);
    Batch batch;
    // The counter is shared with the file ids made in import(): starting from 0, two imported
    // files take 1 and 2 and their batch becomes "batch-3".
    batch.id = "batch-" + std::to_string(++made_);
    batch.baseId = baseId;
    batch.start = Clock::now();
    int place = 0;
    for (kb::KBFileInfo& file : files) {
        // A file the base already holds is processed again, not listed twice.
        const auto known = std::find_if(records_.begin(), records_.end(), [&](const Record& r) {
            // Path and base must both match, so the same path in another base gets a record of its
            // own.
            return r.info.file_path() == file.file_path() && contains(r.bases, baseId);
        });
        Record* record = nullptr;
        if (known != records_.end()) {
            // The held record keeps its id and details; the new entry's are dropped.
            record = &*known;
        } else {
            records_.push_back(Record{std::move(file), {baseId}, {}, 0});
            record = &records_.back();
        }
        // Moving the record to the new batch restarts its progress and takes it out of the count
        // of its earlier batch.
        record->batchId = batch.id;
        record->place = place++;
        batch.records.push_back(record->info.file_record_id());
    }
    batches_.push_back(std::move(batch));
    return batches_.back().id;
}

std::vector<kb::KnowledgeBaseInfo> DemoKnowledgeStore::bases()
{
    std::lock_guard lock(mutex_);
    std::vector<kb::KnowledgeBaseInfo> list;
    for (const auto& base : bases_)
        list.push_back(counted(base));
    return list;
}

std::optional<kb::KnowledgeBaseInfo> DemoKnowledgeStore::base(const std::string& id)
{
    std::lock_guard lock(mutex_);
    for (const auto& base : bases_) {
        if (base.knowledge_base_id() == id)
            return counted(base);
    }
    return std::nullopt;
}

// Overwrites the stored info in place, so the base keeps its position in the list. Counts and
// sizes in the new info have no effect, as counted() replaces them on reading. False for an
// unknown id.
bool DemoKnowledgeStore::replaceBase(const kb::KnowledgeBaseInfo& base)
{
    std::lock_guard lock(mutex_);
    for (auto& stored : bases_) {
        if (stored.knowledge_base_id() == base.knowledge_base_id()) {
            stored = base;
            return true;
        }
    }
    return false;
}

// The files outlive the base: they only lose their membership and remain in pool(). False if there
// was no such base.
bool DemoKnowledgeStore::removeBase(const std::string& id)
{
    std::lock_guard lock(mutex_);
    for (Record& record : records_)
        std::erase(record.bases, id);
    return std::erase_if(bases_, [&](const kb::KnowledgeBaseInfo& base) { return base.knowledge_base_id() == id; }) > 0;
}

// The filter narrows the listed files but not the counts: with 5 files of which 2 are completed,
// filtering for completed lists 2 and still reports a total of 5. Cancelled files are found under
// the failed status. An unknown base gives a successful, empty list.
kb::ListKnowledgeBaseFilesResponse DemoKnowledgeStore::filesOf(const std::string& baseId, kb::FileProcessingStatus filter)
{
    std::lock_guard lock(mutex_);
    kb::ListKnowledgeBaseFilesResponse reply;
    reply.set_success(true);
    reply.set_task_status_available(true);
    int counts[4] = {};
    for (const Record* record : recordsOf(baseId)) {
        const kb::KBFileInfo info = read(*record);
        const State state = stateOf(*record);
        ++counts[int(state.stage)];
        if (filter == kb::FILE_STATUS_UNSPECIFIED || info.status() == filter)
            *reply.add_files() = info;
    }
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    reply.set_total_count(total);
    reply.set_pending_count(counts[0]);
    reply.set_processing_count(counts[1]);
    reply.set_completed_count(counts[2]);
    reply.set_cancelled_count(counts[3]);
    auto* index = reply.mutable_index_health();
    index->set_tracked_file_count(total);
    index->set_text_ready_count(counts[2]);
    index->set_text_pending_count(counts[0] + counts[1]);
    index->set_vector_ready_count(counts[2]);
    index->set_vector_pending_count(counts[0] + counts[1]);
    index->set_text_suspended_count(counts[3]);
    index->set_vector_suspended_count(counts[3]);
    return reply;
}

std::vector<kb::KBFileInfo> DemoKnowledgeStore::pool()
{
    std::lock_guard lock(mutex_);
    std::vector<kb::KBFileInfo> list;
    for (const Record& record : records_)
        list.push_back(read(record));
    return list;
}

std::optional<kb::KBFileInfo> DemoKnowledgeStore::file(const std::string& recordId)
{
    std::lock_guard lock(mutex_);
    for (const Record& record : records_) {
        if (record.info.file_record_id() == recordId)
            return read(record);
    }
    return std::nullopt;
}

std::optional<std::vector<kb::FileChunkInfo>> DemoKnowledgeStore::chunks(const std::string& recordId)
{
    // file() does its own locking and returns a copy, so the rest runs without the lock.
    const std::optional<kb::KBFileInfo> found = file(recordId);
    if (!found)
        return std::nullopt;
    std::vector<kb::FileChunkInfo> list;
    // Only finished chunks are listed, so the list grows during processing: a 40,000-byte file has
    // 10 chunks and shows 5 of them at the halfway point. Indexes count from 0, the texts from 1.
    for (int index = 0; index < found->processing_summary().chunks_done(); ++index) {
        kb::FileChunkInfo chunk;
        chunk.set_chunk_id(recordId + "-chunk-" + std::to_string(index));
        chunk.set_chunk_index(index);
        chunk.set_chunk_text("第 " + std::to_string(index + 1) + " 段示例内容。");
        chunk.set_embedding_status(kb::FILE_STATUS_COMPLETED);
        chunk.set_token_count(120);
        list.push_back(chunk);
    }
    return list;
}

// Returns how many memberships were removed; the records stay in the store, and ids that are
// unknown or not in the base add nothing.
int DemoKnowledgeStore::removeFromBase(const std::string& baseId, const std::vector<std::string>& recordIds)
{
    std::lock_guard lock(mutex_);
    int removed = 0;
    for (Record& record : records_) {
        if (contains(recordIds, record.info.file_record_id()))
            removed += int(std::erase(record.bases, baseId));
    }
    return removed;
}

// Drops the records altogether, from all their bases. Files left in the same batch keep their
// places, so their timing does not shift.
int DemoKnowledgeStore::removeRecords(const std::vector<std::string>& recordIds)
{
    std::lock_guard lock(mutex_);
    return int(std::erase_if(records_, [&](const Record& r) { return contains(recordIds, r.info.file_record_id()); }));
}

// Checks each path on the real file system, then queues the accepted files as one batch. Rejected
// files are listed in the receipt and do not hold up the others; an unknown base gives nullopt
// before a path is looked at.
std::optional<kb::ImportLocalPathsResponse> DemoKnowledgeStore::import(const std::string& baseId,
    const std::vector<kb::LocalFileEntry>& entries)
{
    if (!base(baseId))
        return std::nullopt;
    kb::ImportLocalPathsResponse receipt;
    receipt.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED);
    std::vector<kb::KBFileInfo> taken;
    const QMimeDatabase mimes;
    for (const kb::LocalFileEntry& entry : entries) {
        const QFileInfo found(QString::fromStdString(entry.file_path()));
        // Tested first, because a relative path would be looked up from the process's working
        // directory.
        if (!found.isAbsolute()) {
            *receipt.add_rejected_files() = refusal(entry, kb::IMPORT_REJECTION_REASON_INVALID_PATH, "the path is not absolute");
        } else if (!found.exists() || !found.isReadable()) {
            *receipt.add_rejected_files() = refusal(entry, kb::IMPORT_REJECTION_REASON_NOT_FOUND_OR_UNREADABLE, "the file cannot be read");
        } else if (!found.isFile()) {
            *receipt.add_rejected_files() = refusal(entry, kb::IMPORT_REJECTION_REASON_NOT_REGULAR_FILE, "not a regular file");
        } else if (std::uint64_t(found.size()) > kMaxFileBytes) {
            auto error = refusal(entry, kb::IMPORT_REJECTION_REASON_FILE_TOO_LARGE, "the file is too large");
            error.set_actual_size_bytes(std::uint64_t(found.size()));
            error.set_max_size_bytes(kMaxFileBytes);
            *receipt.add_rejected_files() = error;
        } else {
            kb::KBFileInfo file;
            {
                // Locked for the id alone: file system lookups stay outside, and the lock is free
                // again before queue() takes it.
                std::lock_guard lock(mutex_);
                file.set_file_record_id("file-new-" + std::to_string(++made_));
            }
            file.set_file_name(found.fileName().toStdString());
            file.set_file_path(found.absoluteFilePath().toStdString());
            file.set_file_size(found.size());
            file.set_mime_type(mimes.mimeTypeForFile(found).name().toStdString());
            *file.mutable_labels() = entry.labels();
            *file.mutable_created_at() = TimeUtil::GetCurrentTime();
            taken.push_back(std::move(file));
        }
    }
    // Read before the move below empties the list.
    receipt.set_accepted_count(int(taken.size()));
    receipt.set_rejected_count(receipt.rejected_files_size());
    // Nothing taken, nothing to process: no batch.
    if (!taken.empty())
        receipt.set_batch_task_id(queue(baseId, std::move(taken)));
    return receipt;
}

// An empty batchId asks for the base's latest batch. If no batch fits, the snapshot holds just the
// time.
kb::IngestProgressSnapshot DemoKnowledgeStore::progress(const std::string& baseId, const std::string& batchId)
{
    std::lock_guard lock(mutex_);
    kb::IngestProgressSnapshot snapshot;
    *snapshot.mutable_timestamp() = TimeUtil::GetCurrentTime();
    const Batch* batch = findBatch(baseId, batchId);
    if (!batch)
        return snapshot;
    double done = 0;
    int counts[4] = {};
    // Goes by the records' current batch rather than the batch's own id list, so removed files and
    // files queued again elsewhere are not counted.
    for (const Record& record : records_) {
        if (record.batchId != batch->id)
            continue;
        const State state = stateOf(record);
        ++counts[int(state.stage)];
        done += state.fraction;
        if (state.stage == Stage::processing) {
            auto* active = snapshot.add_active_files();
            active->set_file_record_id(record.info.file_record_id());
            active->set_file_name(record.info.file_name());
            active->set_status(stageAt(state.fraction));
            active->set_progress_percent(float(state.fraction * 100));
        }
    }
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    snapshot.set_total_files(total);
    snapshot.set_pending_count(counts[0]);
    snapshot.set_processing_count(counts[1]);
    snapshot.set_completed_count(counts[2]);
    snapshot.set_cancelled_count(counts[3]);
    // Rounded to one decimal: 3 files at position 1.25 give 1.25 / 3, shown as 41.7. A batch whose
    // records are all gone counts as 100 percent, which also avoids dividing by zero.
    snapshot.set_progress_percent(total == 0 ? 100.0F : float(std::round(done / total * 1000) / 10));
    snapshot.set_has_active_tasks(counts[0] + counts[1] > 0);
    return snapshot;
}

kb::CancelIngestBatchResponse DemoKnowledgeStore::cancel(const std::string& baseId, const std::string& batchId)
{
    std::lock_guard lock(mutex_);
    kb::CancelIngestBatchResponse reply;
    // The batch id must match exactly here, with no fallback to the latest batch; an empty baseId
    // accepts a batch of any base.
    const auto batch = std::find_if(batches_.begin(), batches_.end(),
        [&](const Batch& b) { return b.id == batchId && (baseId.empty() || b.baseId == baseId); });
    if (batch == batches_.end()) {
        reply.set_result(kb::CANCEL_INGEST_BATCH_RESULT_NOT_FOUND);
        return reply;
    }
    // Read once, so the test below and the stored stopping point refer to the same moment.
    const double at = position(*batch);
    if (batch->stoppedAt || at >= double(batch->records.size())) {
        reply.set_result(kb::CANCEL_INGEST_BATCH_RESULT_ALREADY_TERMINAL);
        return reply;
    }
    // Storing the position is the whole cancellation: from here on position() returns it and
    // stateOf() reports the unfinished files as cancelled.
    batch->stoppedAt = at;
    reply.set_result(kb::CANCEL_INGEST_BATCH_RESULT_CANCELLED);
    // Rounded up to include the file in progress: 4 files stopped at 2.5 leave 1.5, which counts
    // as 2.
    reply.set_cancelled_task_count(int(std::ceil(double(batch->records.size()) - at)));
    return reply;
}

} // namespace tolvane::test
