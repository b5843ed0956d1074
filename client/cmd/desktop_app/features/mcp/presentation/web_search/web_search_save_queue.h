#pragma once

// Saves web search changes one after another. Each change is applied to the configuration stored
// by the save before it, so a second quick change keeps the first instead of writing over it.
//
//   queue.enqueue({.enabled = true});
//   queue.enqueue({.maxResults = 10});   // saved after the first, with enabled still true

#include "features/mcp/data/web_search_config.h"
#include "features/mcp/data/mcp_feature_failure.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <memory>

namespace tolvane {

class WebSearchConfigNotifier;

class WebSearchSaveQueue {
public:
    // `onFailure` hears of each save that failed; the change is then dropped.
    WebSearchSaveQueue(WebSearchConfigNotifier& notifier, std::function<void(MCPFeatureFailure)> onFailure);
    ~WebSearchSaveQueue();

    void enqueue(WebSearchConfigChange change);
    bool idle() const { return !*running_; }

private:
    static QCoro::Task<void> drain(WebSearchConfigNotifier* notifier, std::shared_ptr<std::deque<WebSearchConfigChange>> pending,
        std::shared_ptr<bool> running, std::shared_ptr<std::function<void(MCPFeatureFailure)>> onFailure);

    WebSearchConfigNotifier& notifier_;
    std::shared_ptr<std::deque<WebSearchConfigChange>> pending_ = std::make_shared<std::deque<WebSearchConfigChange>>();
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
    std::shared_ptr<std::function<void(MCPFeatureFailure)>> onFailure_;
};

} // namespace tolvane
