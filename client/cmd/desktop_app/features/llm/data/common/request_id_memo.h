#pragma once

// Idempotence keys kept per change: the first request for a key makes a fresh random id, every
// later request for that key repeats it, so the node agent recognises a retry as the same change.
// A change that succeeded is forgotten and its next one gets a new id. A bounded memo forgets the
// key it met first to make room for a new one.
//
//   RequestIdMemo<std::string> ids(1024);
//   request.set_request_id(ids.idFor(actionId));

#include "features/llm/data/runs/run_start_requests.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace tolvane {

template <class Key>
class RequestIdMemo {
public:
    // 0 keeps every key.
    explicit RequestIdMemo(std::size_t maxKeys = 0) : maxKeys_(maxKeys) {}

    const std::string& idFor(const Key& key)
    {
        const auto found = ids_.find(key);
        if (found != ids_.end())
            return found->second;
        if (maxKeys_ > 0 && ids_.size() >= maxKeys_) {
            ids_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(key);
        return ids_.emplace(key, RunStartRequests::newRequestId()).first->second;
    }

    void forget(const Key& key)
    {
        if (ids_.erase(key) > 0)
            order_.erase(std::find(order_.begin(), order_.end(), key));
    }

    std::size_t size() const { return ids_.size(); }

private:
    std::size_t maxKeys_;
    std::map<Key, std::string> ids_;
    std::deque<Key> order_;
};

} // namespace tolvane
