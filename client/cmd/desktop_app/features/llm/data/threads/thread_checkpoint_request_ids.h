#pragma once

// Request ids kept for one change until it succeeds, so that a retry after a failure or a lost
// reply is recognised by the node agent as the same change: one per compaction dialog, per failed
// checkpoint retried, per checkpoint restored.

#include "features/llm/data/common/request_id_memo.h"

#include <string>

namespace tolvane {

class ThreadCheckpointRequestIds {
public:
    // The id kept for `key`, made on first use.
    std::string idFor(const std::string& key) { return ids_.idFor(key); }
    // The change succeeded: the next one for `key` gets a new id.
    void succeeded(const std::string& key) { ids_.forget(key); }

private:
    RequestIdMemo<std::string> ids_;
};

} // namespace tolvane
