#pragma once

// Request ids kept for one change until it succeeds, so that a retry after a failure or a lost
// reply is recognised by the node agent as the same change: one per compaction dialog, per failed
// checkpoint retried, per checkpoint restored.

#include <map>
#include <string>

namespace tolvane {

class ThreadCheckpointRequestIds {
public:
    // The id kept for `key`, made on first use.
    std::string idFor(const std::string& key);
    // The change succeeded: the next one for `key` gets a new id.
    void succeeded(const std::string& key) { ids_.erase(key); }

private:
    std::map<std::string, std::string> ids_;
};

} // namespace tolvane
