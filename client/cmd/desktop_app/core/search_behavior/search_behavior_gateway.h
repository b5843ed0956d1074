#pragma once

// The search behaviour settings of a profile in the node agent.

#include "core/search_behavior/search_behavior_state.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class SearchBehaviorGateway {
public:
    virtual ~SearchBehaviorGateway() = default;

    virtual QCoro::Task<SearchBehaviorSnapshot> get(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<SearchBehaviorSnapshot> update(ProfileIdentityScope scope, SearchBehaviorDraft draft,
        qint64 expectedRevision, QString requestId) = 0;
    // Deletes the recorded search behaviour.
    virtual QCoro::Task<void> clear(ProfileIdentityScope scope, QString requestId) = 0;
};

// Until the search facade exists every call fails as an unreachable service does.
class UnavailableSearchBehaviorGateway final : public SearchBehaviorGateway {
public:
    QCoro::Task<SearchBehaviorSnapshot> get(ProfileIdentityScope scope) override;
    QCoro::Task<SearchBehaviorSnapshot> update(ProfileIdentityScope scope, SearchBehaviorDraft draft,
        qint64 expectedRevision, QString requestId) override;
    QCoro::Task<void> clear(ProfileIdentityScope scope, QString requestId) override;
};

} // namespace tolvane
