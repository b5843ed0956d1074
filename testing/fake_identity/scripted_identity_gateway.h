#pragma once

// An in-process identity gateway whose answers a test settles one by one, in any order:
//
//   auto gateway = std::make_shared<ScriptedIdentityGateway>();
//   ... the holder calls getActiveSpace ...
//   gateway->gets.at(0).succeed(snapshot);         // or .fail(IdentityFailure(...))
//   gateway->sets.at(0).requestId;                  // what the holder sent
//   gateway->personaGets.at(0).succeed(persona);
//   gateway->watches.at(0).handlers.onSnapshot(next);  // a change from another device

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

// One persona call waiting for its answer.
class PendingPersonaCall {
public:
    void succeed(PersonaSnapshot snapshot);
    void fail(std::exception_ptr error);
    bool settled() const { return state_->settled; }

    ProfileIdentityScope scope;
    PersonaDraft draft;
    qint64 expectedRevision = 0;
    QString requestId;

private:
    friend class ScriptedIdentityGateway;
    struct State {
        bool settled = false;
        std::optional<PersonaSnapshot> snapshot;
        std::exception_ptr error;
        std::function<void()> wake;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One opened persona watch; the test plays the server through its handlers.
struct ScriptedPersonaWatch {
    ProfileIdentityScope scope;
    qint64 afterRevision = 0;
    PersonaWatchHandlers handlers;
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

class ScriptedIdentityGateway final : public ProfileIdentityGateway {
public:
    QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) override;
    QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) override;
    QCoro::Task<PersonaSnapshot> getPersona(ProfileIdentityScope scope) override;
    QCoro::Task<PersonaSnapshot> updatePersona(ProfileIdentityScope scope, PersonaDraft draft,
        qint64 expectedRevision, QString requestId) override;
    std::unique_ptr<PersonaWatch> watchPersona(ProfileIdentityScope scope, qint64 afterRevision,
        PersonaWatchHandlers handlers) override;

    std::deque<PendingIdentityCall> gets;
    std::deque<PendingIdentityCall> sets;
    std::deque<PendingPersonaCall> personaGets;
    std::deque<PendingPersonaCall> personaUpdates;
    std::deque<ScriptedPersonaWatch> watches;

    // Fails every call still waiting, so that no caller stays suspended past the test (a call
    // left unanswered keeps its caller's coroutine alive for good). Call it while the callers live.
    void failUnanswered();

private:
    static QCoro::Task<ActiveSpaceSnapshot> answer(std::shared_ptr<PendingIdentityCall::State> state);
    static QCoro::Task<PersonaSnapshot> answerPersona(std::shared_ptr<PendingPersonaCall::State> state);
};

} // namespace tolvane::test
