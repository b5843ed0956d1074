/*
 * Keeps one coroutine at work on a shared deque: enqueue adds a change and starts drain when none
 * is running, and drain saves until the deque is empty. The deque, the running flag and the
 * failure callback sit behind shared pointers, so the coroutine can outlive the queue object.
 */
#include "features/mcp/presentation/web_search/web_search_save_queue.h"

#include "features/mcp/state/web_search_config_notifier.h"

#include "core/async/guarded_launch.h"

namespace tolvane {

WebSearchSaveQueue::WebSearchSaveQueue(WebSearchConfigNotifier& notifier, std::function<void(MCPFeatureFailure)> onFailure)
    : notifier_(notifier), onFailure_(std::make_shared<std::function<void(MCPFeatureFailure)>>(std::move(onFailure)))
{
}

WebSearchSaveQueue::~WebSearchSaveQueue()
{
    // Saves already queued still go out (the notifier lives for the run); nobody is told any more.
    *onFailure_ = nullptr;
}

void WebSearchSaveQueue::enqueue(WebSearchConfigChange change)
{
    pending_->push_back(std::move(change));
    if (!*running_) {
        *running_ = true;
        launchGuarded(drain(&notifier_, pending_, running_, onFailure_));
    }
}

QCoro::Task<void> WebSearchSaveQueue::drain(WebSearchConfigNotifier* notifier,
    std::shared_ptr<std::deque<WebSearchConfigChange>> pending, std::shared_ptr<bool> running,
    std::shared_ptr<std::function<void(MCPFeatureFailure)>> onFailure)
{
    while (!pending->empty()) {
        const WebSearchConfigChange change = pending->front();
        pending->pop_front();
        // Merged only now, when the save before it has finished: after a change of enabled, a
        // queued maxResults of 10 is applied to the configuration that save published. A change
        // that failed leaves no trace in the next one.
        const WebSearchConfig next = notifier->state().config.copyWith(change);
        bool failed = false;
        try {
            co_await notifier->save(next);
        } catch (...) {
            failed = true;
        }
        if (failed) {
            reportMCPFeatureFailure(MCPFeatureFailure::saveWebSearch);
            if (*onFailure)
                (*onFailure)(MCPFeatureFailure::saveWebSearch);
        }
    }
    *running = false;
}

} // namespace tolvane
