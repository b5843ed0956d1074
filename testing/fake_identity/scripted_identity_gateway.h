#pragma once

// An in-process identity gateway whose answers a test settles one by one, in any order:
//
//   auto gateway = std::make_shared<ScriptedIdentityGateway>();
//   ... the holder calls getActiveSpace ...
//   gateway->gets.at(0).succeed(snapshot);         // or .fail(IdentityFailure(...))
//   gateway->sets.at(0).requestId;                  // what the holder sent

#include "core/identity/profile_identity_gateway.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <exception>
#include <memory>
#include <optional>

namespace tolvane::test {

// One call waiting for its answer.
class PendingIdentityCall {
public:
    void succeed(ActiveSpaceSnapshot snapshot);
    void fail(std::exception_ptr error);
    bool settled() const { return state_->settled; }

    ProfileIdentityScope scope;
    QString spaceId;
    qint64 expectedRevision = 0;
    QString requestId;

private:
    friend class ScriptedIdentityGateway;
    struct State {
        bool settled = false;
        std::optional<ActiveSpaceSnapshot> snapshot;
        std::exception_ptr error;
        std::function<void()> wake;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ScriptedIdentityGateway final : public ProfileIdentityGateway {
public:
    QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) override;
    QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) override;

    std::deque<PendingIdentityCall> gets;
    std::deque<PendingIdentityCall> sets;

private:
    static QCoro::Task<ActiveSpaceSnapshot> answer(std::shared_ptr<PendingIdentityCall::State> state);
};

} // namespace tolvane::test
