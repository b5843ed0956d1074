#pragma once

// The idempotence keys of connector action starts and cancellations: one random id per action and
// kind of request, reused by every later request of that kind for that action so the node agent
// recognises a repeat. Each table is bounded; the oldest action makes room for a new one.

#include "features/llm/data/common/request_id_memo.h"

#include <cstddef>
#include <string>

namespace tolvane {

class ConnectorRequestIds {
public:
    static constexpr std::size_t kMaxIds = 1024;

    std::string startRequestId(const std::string& actionId) { return starts_.idFor(actionId); }
    std::string cancelRequestId(const std::string& actionId) { return cancels_.idFor(actionId); }

    std::size_t startIdCount() const { return starts_.size(); }
    std::size_t cancelIdCount() const { return cancels_.size(); }

private:
    RequestIdMemo<std::string> starts_{kMaxIds};
    RequestIdMemo<std::string> cancels_{kMaxIds};
};

} // namespace tolvane
