/*
 * Keeps an in-memory table of sample tasks and streams its changes to clients. Each added or
 * edited entry is stamped with the next value of one growing version counter, which wakes the
 * waiting streams; a stream remembers the version it has reached and sends the entries above it.
 * Streams also move the progress on, while cancel, retry, remove and purge edit the same table
 * under the same mutex. `entries_` finds tasks by id and `order_` keeps insertion order, so ids
 * must enter and leave both together.
 */
#include "testing/fake_task_monitor/demo_task_table.h"

#include "testing/fake_node_agent/cancel_poll.h"

#include "testing/fake_task_monitor/sample_task_events.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace tolvane::test {

namespace {

// Together with isActive this decides what may be done to a task: retry and purge take these
// statuses, cancel takes the active ones, and a status in neither list is left alone by all three.
bool isTerminal(tm::TaskStatus status)
{
    return status == tm::TASK_STATUS_COMPLETED || status == tm::TASK_STATUS_FAILED
        || status == tm::TASK_STATUS_CANCELLED || status == tm::TASK_STATUS_RETRY_EXHAUSTED;
}

bool isActive(tm::TaskStatus status)
{
    return status == tm::TASK_STATUS_PENDING || status == tm::TASK_STATUS_QUEUED
        || status == tm::TASK_STATUS_PROCESSING || status == tm::TASK_STATUS_RETRYING;
}

tm::TaskEvent named(tm::TaskSnapshot task, const std::string& name)
{
    task.set_display_name(name);
    return taskEvent(task);
}

} // namespace

DemoTaskTable::DemoTaskTable(std::chrono::milliseconds tick) : tick_(tick)
{
    const std::int64_t now = std::time(nullptr);
    auto lanDown = named(snapshot("lan-download-1", tm::TASK_CATEGORY_LAN_DOWNLOAD, tm::TASK_STATUS_PROCESSING, 35, {},
                                  now - 60), "设计稿.zip");
    *lanDown.mutable_lan_transfer() = lanDetail("peer-alice", "Alice 的笔记本", 2'400'000);
    add(lanDown);
    auto lanUp = named(snapshot("lan-upload-1", tm::TASK_CATEGORY_LAN_UPLOAD, tm::TASK_STATUS_QUEUED, 0, {}, now - 50),
                       "季度报告.pdf");
    *lanUp.mutable_lan_transfer() = lanDetail("peer-bob", "Bob 的台式机", 0);
    add(lanUp);

    auto root = named(snapshot("kb-import-1", tm::TASK_CATEGORY_KNOWLEDGE_BASE, tm::TASK_STATUS_PROCESSING, 40, {},
                               now - 120), "导入 产品手册");
    // The same links are given again as the parent id of the three tasks below; cancel and graphOf
    // go by that parent id, not by this list.
    root.mutable_task()->add_child_ids("kb-file-1");
    root.mutable_task()->add_child_ids("kb-embed-1");
    root.mutable_task()->add_child_ids("kb-ocr-1");
    *root.mutable_knowledge_base() = knowledgeBaseDetail("产品手册", 120, 300);
    add(root);
    add(named(snapshot("kb-file-1", tm::TASK_CATEGORY_FILE_PROCESSING, tm::TASK_STATUS_PROCESSING, 60, "kb-import-1",
                       now - 110), "安装指南.pdf"));
    auto embed = named(snapshot("kb-embed-1", tm::TASK_CATEGORY_EMBEDDING, tm::TASK_STATUS_PENDING, 0, "kb-import-1",
                                now - 100), "安装指南.pdf 向量化");
    embed.mutable_task()->add_dependency_ids("kb-file-1");
    add(embed);
    auto ocr = named(snapshot("kb-ocr-1", tm::TASK_CATEGORY_OCR, tm::TASK_STATUS_FAILED, 20, "kb-import-1", now - 90),
                     "扫描件.png");
    ocr.mutable_task()->set_document_failure_reason(brivanta::facade::knowledge::DOCUMENT_FAILURE_REASON_CORRUPT_FILE);
    add(ocr);

    auto done = named(snapshot("lan-download-0", tm::TASK_CATEGORY_LAN_DOWNLOAD, tm::TASK_STATUS_COMPLETED, 100, {},
                               now - 3600), "照片.zip");
    *done.mutable_lan_transfer() = lanDetail("peer-alice", "Alice 的笔记本", 0);
    add(done);
    add(named(snapshot("export-1", tm::TASK_CATEGORY_EXPORT, tm::TASK_STATUS_CANCELLED, 10, {}, now - 1800),
              "导出会话记录"));
}

// Takes no lock, as the constructor runs before another thread can use the table. The id has to be
// new: a repeated one would replace the entry but stand twice in `order_`.
void DemoTaskTable::add(tm::TaskEvent event)
{
    const std::string id = event.task().id();
    order_.push_back(id);
    entries_[id] = Entry{std::move(event), ++version_};
    changed_.notify_all();
}

// Call with the mutex held, because streams compare this counter in their wait.
void DemoTaskTable::touch(Entry& entry)
{
    entry.version = ++version_;
    changed_.notify_all();
}

// Each open stream calls this on its own timer, so two streams move the shared tasks twice as
// fast.
void DemoTaskTable::advance()
{
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : entries_) {
        tm::TaskSnapshot* task = entry.event.mutable_task();
        // Progress stops at 95, so a running task does not complete by itself: 94.5 becomes 95,
        // and the entry is skipped after that.
        if (task->status() != tm::TASK_STATUS_PROCESSING || task->progress() >= 95)
            continue;
        task->set_progress(std::min(95.0F, task->progress() + 1));
        if (entry.event.has_knowledge_base()) {
            auto* kb = entry.event.mutable_knowledge_base();
            kb->set_embedded_count(std::min(kb->total_chunk_count(), kb->embedded_count() + 3));
        }
        touch(entry);
    }
}

std::vector<tm::TaskEvent> DemoTaskTable::changedSince(std::uint64_t version, std::uint64_t* latest) const
{
    // Entries and latest version are read under one lock, so a change is either in this result or
    // above the version the caller keeps. An entry changed twice in between is returned once, in
    // its latest state.
    std::lock_guard lock(mutex_);
    std::vector<tm::TaskEvent> changed;
    for (const std::string& id : order_) {
        const auto found = entries_.find(id);
        if (found != entries_.end() && found->second.version > version)
            changed.push_back(found->second.event);
    }
    *latest = version_;
    return changed;
}

grpc::Status DemoTaskTable::stream(grpc::ServerContext* context, grpc::ServerWriter<tm::TaskEvent>* writer)
{
    std::uint64_t seen = 0;
    auto nextAdvance = std::chrono::steady_clock::now() + tick_;
    CancelPoll poll;
    while (!context->IsCancelled()) {
        // `seen` is passed by value before changedSince overwrites it. Writing happens without the
        // mutex, so a slow client does not hold up the others.
        for (const tm::TaskEvent& event : changedSince(seen, &seen)) {
            if (!writer->Write(event))
                return grpc::Status::CANCELLED;
        }
        {
            // Until something changes, the running tasks move on, or it is time to look for a
            // cancelled call.
            std::unique_lock lock(mutex_);
            const auto until = std::min(std::chrono::steady_clock::now() + poll.next(), nextAdvance);
            // The predicate is tested before sleeping, so a change made while events were being
            // written is not missed.
            changed_.wait_until(lock, until, [&] { return version_ > seen; });
        }
        if (std::chrono::steady_clock::now() >= nextAdvance) {
            // Counted from now rather than from the old deadline, so a slow write is not followed
            // by a burst of steps.
            nextAdvance = std::chrono::steady_clock::now() + tick_;
            advance();
        }
    }
    return grpc::Status::CANCELLED;
}

int DemoTaskTable::cancel(const std::string& id)
{
    std::lock_guard lock(mutex_);
    int count = 0;
    for (auto& [taskId, entry] : entries_) {
        tm::TaskSnapshot* task = entry.event.mutable_task();
        // Reaches the task and its direct children, not deeper levels. In the starting table,
        // cancelling kb-import-1 counts 3: itself, kb-file-1 and kb-embed-1, while kb-ocr-1 has
        // already failed.
        if ((taskId == id || task->parent_id() == id) && isActive(task->status())) {
            task->set_status(tm::TASK_STATUS_CANCELLED);
            entry.event.set_event_type(tm::TASK_EVENT_CANCELLED);
            if (entry.event.has_lan_transfer())
                entry.event.mutable_lan_transfer()->set_speed_bytes_per_second(0);
            touch(entry);
            ++count;
        }
    }
    return count;
}

bool DemoTaskTable::retry(const std::string& id)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end() || !isTerminal(found->second.event.task().status()))
        return false;
    tm::TaskSnapshot* task = found->second.event.mutable_task();
    // Goes straight to processing, so advance can move it again. Progress is kept: a task that
    // failed at 20 goes on to 21.
    task->set_status(tm::TASK_STATUS_PROCESSING);
    task->set_retry_count(task->retry_count() + 1);
    task->set_document_failure_reason(brivanta::facade::knowledge::DOCUMENT_FAILURE_REASON_UNSPECIFIED);
    found->second.event.set_event_type(tm::TASK_EVENT_RETRY);
    touch(found->second);
    return true;
}

bool DemoTaskTable::remove(const std::string& id)
{
    std::lock_guard lock(mutex_);
    // Deleted tasks simply stop being reported; the app keeps them until it next resubscribes.
    const bool found = entries_.erase(id) > 0;
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    return found;
}

// In the starting table this returns 3: kb-ocr-1 failed, lan-download-0 completed and export-1
// cancelled.
std::int64_t DemoTaskTable::purgeTerminal()
{
    std::lock_guard lock(mutex_);
    std::int64_t count = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (isTerminal(it->second.event.task().status())) {
            // Done before the map erase, because it->first is the key inside the entry being
            // erased.
            order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
            it = entries_.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    return count;
}

// Walks breadth first from the root down the parent links, which must not form a cycle, as visited
// ids are not tracked. An unknown root gives a graph with its id and no nodes.
tm::TaskGraph DemoTaskTable::graphOf(const std::string& rootId) const
{
    std::lock_guard lock(mutex_);
    tm::TaskGraph graph;
    graph.set_root_task_id(rootId);
    std::vector<std::pair<std::string, int>> frontier{{rootId, 0}};
    for (std::size_t i = 0; i < frontier.size(); ++i) {
        // Copied out, because emplace_back below may reallocate `frontier`.
        const auto [id, layer] = frontier[i];
        const auto found = entries_.find(id);
        if (found == entries_.end())
            continue;
        const tm::TaskSnapshot& task = found->second.event.task();
        tm::TaskGraphNode* node = graph.add_nodes();
        *node->mutable_task() = task;
        node->set_is_root(id == rootId);
        // A task with dependencies is placed one layer further down: kb-embed-1 is a child of the
        // root, so it starts from 1 and gets 2, below kb-file-1, which it waits for, at 1.
        node->set_layer(layer + (task.dependency_ids_size() > 0 ? 1 : 0));
        for (const std::string& dependency : task.dependency_ids()) {
            tm::TaskGraphEdge* edge = graph.add_edges();
            edge->set_from_task_id(dependency);
            edge->set_to_task_id(id);
            edge->set_type(tm::TASK_GRAPH_EDGE_DEPENDENCY);
            const auto blocker = entries_.find(dependency);
            // A dependency that is gone from the table keeps its edge but does not count as
            // blocking.
            if (blocker != entries_.end() && blocker->second.event.task().status() != tm::TASK_STATUS_COMPLETED)
                node->add_blocked_dependency_ids(dependency);
        }
        for (const std::string& other : order_) {
            const auto child = entries_.find(other);
            if (child != entries_.end() && child->second.event.task().parent_id() == id) {
                tm::TaskGraphEdge* edge = graph.add_edges();
                edge->set_from_task_id(id);
                edge->set_to_task_id(other);
                edge->set_type(tm::TASK_GRAPH_EDGE_PARENT_CHILD);
                frontier.emplace_back(other, layer + 1);
            }
        }
    }
    return graph;
}

} // namespace tolvane::test
