#include "core/async/works_on_workers.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace tolvane {

namespace {

// Works are handed over from any thread (a work may start another).
struct Open {
    std::mutex mutex;
    std::unordered_map<const WorkOnWorker*, std::weak_ptr<WorkOnWorker>> works;
};

Open& openWorks()
{
    static Open open;
    return open;
}

}  // namespace

WorkOnWorker::~WorkOnWorker()
{
    Open& open = openWorks();
    std::lock_guard lock(open.mutex);
    open.works.erase(this);
}

std::shared_ptr<WorkOnWorker> WorksOnWorkers::begin()
{
    auto work = std::make_shared<WorkOnWorker>();
    Open& open = openWorks();
    std::lock_guard lock(open.mutex);
    open.works.emplace(work.get(), work);
    return work;
}

std::vector<std::shared_ptr<WorkOnWorker>> WorksOnWorkers::open()
{
    std::vector<std::shared_ptr<WorkOnWorker>> held;
    Open& open = openWorks();
    std::lock_guard lock(open.mutex);
    for (const auto& [key, weak] : open.works) {
        if (auto work = weak.lock()) {
            held.push_back(std::move(work));
        }
    }
    return held;
}

int WorksOnWorkers::openedSince(const std::vector<std::shared_ptr<WorkOnWorker>>& before)
{
    // A work held in `before` is alive, so no later work can have its address.
    const std::vector<std::shared_ptr<WorkOnWorker>> now = open();
    return int(std::count_if(now.begin(), now.end(), [&before](const std::shared_ptr<WorkOnWorker>& work) {
        return std::find(before.begin(), before.end(), work) == before.end();
    }));
}

}  // namespace tolvane
