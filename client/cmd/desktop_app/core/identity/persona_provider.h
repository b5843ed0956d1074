#pragma once

// The assistant persona of the signed-in profile, one state holder per profile identity scope,
// following changes made elsewhere through the persona watch:
//
//   PersonaController& persona = container.read(personaProvider(*scope));
//   connect(&persona, &NotifierBase::changed, view, [&] { show(persona.state()); });
//   auto saving = persona.save(draft.normalized());
//   bool saved = co_await saving;       // never throws; failures land in the state
//
// A holder belongs to its scope: once the scope changes it never writes its state again. The
// watch runs from each successful load until a failure, the server's end or disposal.

#include "core/identity/persona_state.h"
#include "core/identity/persona_watch.h"
#include "core/identity/profile_identity_gateway.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class PersonaController : public Notifier<PersonaState> {
    Q_OBJECT
public:
    // `isCurrent` answers whether the app's present scope is still the holder's.
    PersonaController(ProfileIdentityScope scope, std::shared_ptr<ProfileIdentityGateway> gateway,
        std::function<bool()> isCurrent);
    ~PersonaController() override;

    const ProfileIdentityScope& scope() const { return scope_; }

    // Fetches the persona again and restarts the watch; older loads and their watches are dropped.
    void reload();
    // True when the node agent accepted the draft and the holder is still current. The draft is
    // checked as given (callers normalise); an invalid one or a missing snapshot costs no call.
    QCoro::Task<bool> save(PersonaDraft draft);

    // Called when the holder is disposed: loads are dropped and the watch is cancelled.
    void dispose();

private:
    bool current() const;
    void stopWatch();
    QCoro::Task<void> runReload(quint64 token);
    void acceptWatched(const PersonaSnapshot& incoming, quint64 token);
    void watchFailed(std::exception_ptr failure, quint64 token);

    ProfileIdentityScope scope_;
    std::shared_ptr<ProfileIdentityGateway> gateway_;
    std::function<bool()> isCurrent_;
    bool alive_ = true;
    quint64 loadToken_ = 0;
    std::unique_ptr<PersonaWatch> watch_;
};

// Kept while a page watches it: the next visit loads afresh.
extern const NotifierProviderFamily<PersonaController, ProfileIdentityScope> personaProvider;

} // namespace tolvane
