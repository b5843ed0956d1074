/*
 * Looks up the id stored for a key and makes one on a miss, so repeated calls return the same id
 * until that key is erased.
 */
#include "features/llm/data/thread_checkpoint_request_ids.h"

#include "features/llm/data/run_start_requests.h"

namespace tolvane {

std::string ThreadCheckpointRequestIds::idFor(const std::string& key)
{
    auto found = ids_.find(key);
    if (found == ids_.end())
        found = ids_.emplace(key, RunStartRequests::newRequestId()).first;
    return found->second;
}

} // namespace tolvane
