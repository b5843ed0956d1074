/*
 * Gives each action id one random id and repeats it on later calls, as long as the entry is kept.
 */
#include "features/llm/data/connector_request_ids.h"

#include <QUuid>

namespace tolvane {

std::string ConnectorRequestIds::Table::idFor(const std::string& actionId)
{
    const auto found = ids_.find(actionId);
    if (found != ids_.end())
        return found->second;
    // Eviction goes by insertion, not by last use; an evicted action gets a different id next
    // time.
    if (ids_.size() >= kMaxIds) {
        ids_.erase(order_.front());
        order_.pop_front();
    }
    std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    ids_.emplace(actionId, id);
    order_.push_back(actionId);
    return id;
}

} // namespace tolvane
