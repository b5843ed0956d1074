#pragma once

// A few knowledge-base and LAN tasks that live while the demo runs: streams send every task, then
// the running ones' progress about once a second; cancel, retry, delete and purge change the table
// and every open stream sends the changed tasks.
//
//   DemoTaskTable table;                 // the sample tasks
//   tasks.serveDemo(&table);

#include "brivanta/facade/task_monitor/unified_task.grpc.pb.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

namespace tm = brivanta::facade::task_monitor;

class DemoTaskTable {
public:
    explicit DemoTaskTable(std::chrono::milliseconds tick = std::chrono::milliseconds(1000));

    grpc::Status stream(grpc::ServerContext* context, grpc::ServerWriter<tm::TaskEvent>* writer);

    int cancel(const std::string& id);
    bool retry(const std::string& id);
    bool remove(const std::string& id);
    std::int64_t purgeTerminal();
    tm::TaskGraph graphOf(const std::string& rootId) const;

private:
    struct Entry {
        tm::TaskEvent event;
        std::uint64_t version = 0;
    };

    void add(tm::TaskEvent event);
    void touch(Entry& entry);
    void advance();
    std::vector<tm::TaskEvent> changedSince(std::uint64_t version, std::uint64_t* latest) const;

    std::chrono::milliseconds tick_;
    mutable std::mutex mutex_;
    // Told of every new version, so that a stream writes a change at once and otherwise sleeps.
    std::condition_variable changed_;
    std::vector<std::string> order_;
    std::map<std::string, Entry> entries_;
    std::uint64_t version_ = 0;
};

} // namespace tolvane::test
