/*
 * Loads a profile's persona, follows later changes through a watch and saves edits, publishing
 * each step as a PersonaState. A reload reads the persona first and then starts the watch from the
 * revision it got. loadToken_ ties a load and its watch to the latest reload, and results with an
 * older token are dropped. The coroutines may outlive the controller, so after waiting they go on
 * only through a QPointer and a check of current().
 */
#include "core/identity/persona_provider.h"

#include "core/async/guarded_launch.h"
#include "core/identity/identity_failure.h"
#include "core/identity/profile_space_provider.h"
#include "core/state/ref.h"

#include <QPointer>
#include <QUuid>

namespace tolvane {

PersonaController::PersonaController(ProfileIdentityScope scope, std::shared_ptr<ProfileIdentityGateway> gateway,
    std::function<bool()> isCurrent)
    : Notifier<PersonaState>(PersonaState{}), scope_(std::move(scope)), gateway_(std::move(gateway)),
      isCurrent_(std::move(isCurrent))
{
    reload();
}

PersonaController::~PersonaController()
{
    dispose();
}

// Without an isCurrent_ callback only alive_ decides. Once dispose() has run this stays false, and
// loads, watch events and saves no longer touch the state.
bool PersonaController::current() const
{
    return alive_ && (!isCurrent_ || isCurrent_());
}

// Runs from the provider's onDispose and again from the destructor, so it must stay harmless when
// repeated.
void PersonaController::dispose()
{
    ++loadToken_;
    alive_ = false;
    stopWatch();
}

void PersonaController::stopWatch()
{
    // Cancelling is immediate: no handler of the old watch runs after this.
    if (auto watch = std::move(watch_)) {
        watch->cancel();
    }
}

void PersonaController::reload()
{
    // The token rises before the check below, so a load still under way is outdated even when no
    // new one starts.
    const quint64 token = ++loadToken_;
    stopWatch();
    if (!current()) {
        return;
    }
    setState(PersonaState{});
    launchGuarded(runReload(token));
}

QCoro::Task<void> PersonaController::runReload(quint64 token)
{
    QPointer<PersonaController> self(this);
    // This copy keeps the gateway alive across the wait, even if the controller is destroyed
    // meanwhile.
    auto gateway = gateway_;
    std::optional<PersonaSnapshot> loaded;
    try {
        auto call = gateway->getPersona(scope_);
        loaded = co_await call;
    } catch (...) {
        // The failure of an outdated load is dropped, as the state by then belongs to a newer
        // reload.
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({PersonaPhase::failed, std::nullopt, std::current_exception()});
        }
        co_return;
    }
    if (!self || !self->current() || self->loadToken_ != token) {
        co_return;
    }
    // Published before the watch starts, so that acceptWatched() has a revision to compare with
    // and a watch that fails to start leaves the loaded snapshot in place.
    self->setState({PersonaPhase::ready, *loaded, nullptr});

    PersonaWatchHandlers handlers;
    handlers.onSnapshot = [self, token](PersonaSnapshot incoming) {
        if (self) {
            self->acceptWatched(incoming, token);
        }
    };
    handlers.onFailure = [self, token](std::exception_ptr failure) {
        if (self) {
            self->watchFailed(std::move(failure), token);
        }
    };
    try {
        self->watch_ = gateway->watchPersona(scope_, loaded->revision, std::move(handlers));
    } catch (...) {
        self->watchFailed(std::current_exception(), token);
    }
}

// Revisions decide what a watched snapshot does. With 7 held, a 6 is dropped as late and an 8
// replaces it. Another 7 is ignored when equal, but one with different content is a protocol
// violation, and the held snapshot stays.
void PersonaController::acceptWatched(const PersonaSnapshot& incoming, quint64 token)
{
    if (!current() || token != loadToken_) {
        return;
    }
    const std::optional<PersonaSnapshot>& held = state().snapshot;
    if (held && incoming.revision < held->revision) {
        return;
    }
    if (!held || incoming.revision != held->revision) {
        // Another writer moved on; this also ends a saving, conflict or failed phase.
        setState({PersonaPhase::ready, incoming, nullptr});
        return;
    }
    if (incoming == *held) {
        return;
    }
    setState({PersonaPhase::failed, held,
        std::make_exception_ptr(IdentityFailure(IdentityFailureReason::protocolViolation))});
}

// Keeps the last snapshot beside the failure, so there is still something to show and to save
// against.
void PersonaController::watchFailed(std::exception_ptr failure, quint64 token)
{
    if (!current() || token != loadToken_) {
        return;
    }
    setState({PersonaPhase::failed, state().snapshot, std::move(failure)});
}

// Expects a normalised draft and returns false without a state change when the draft is invalid or
// no snapshot is held. True means the gateway returned the saved persona and it was published.
QCoro::Task<bool> PersonaController::save(PersonaDraft draft)
{
    if (!current() || !state().snapshot || !draft.validate().isEmpty()) {
        co_return false;
    }
    QPointer<PersonaController> self(this);
    // Copied because a watch event may replace the state's snapshot while the update is under way.
    const PersonaSnapshot held = *state().snapshot;
    auto gateway = gateway_;
    setState({PersonaPhase::saving, held, nullptr});

    std::optional<PersonaSnapshot> saved;
    std::exception_ptr failure;
    try {
        // The held revision tells which version the draft was based on, and each call makes a new
        // request id, so a second attempt counts as a new request.
        auto call = gateway->updatePersona(scope_, draft, held.revision,
            QUuid::createUuid().toString(QUuid::WithoutBraces));
        saved = co_await call;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->current()) {
        co_return false;
    }
    if (!failure) {
        self->setState({PersonaPhase::ready, *saved, nullptr});
        co_return true;
    }
    // The snapshot the page edits against is the one held now, which the watch may have moved.
    const std::optional<PersonaSnapshot> kept = self->state().snapshot;
    try {
        std::rethrow_exception(failure);
    } catch (const IdentityFailure& refused) {
        // A generation mismatch means the snapshot belongs to a past generation of the profile, so
        // it is dropped and save() refuses until another one arrives. The other failures keep it.
        if (refused.reason() == IdentityFailureReason::profileGenerationMismatch) {
            self->setState({PersonaPhase::failed, std::nullopt, failure});
        } else if (refused.reason() == IdentityFailureReason::revisionConflict) {
            self->setState({PersonaPhase::conflict, kept, failure});
        } else {
            self->setState({PersonaPhase::failed, kept, failure});
        }
    } catch (...) {
        self->setState({PersonaPhase::failed, kept, failure});
    }
    co_return false;
}

const NotifierProviderFamily<PersonaController, ProfileIdentityScope> personaProvider{
    "personaProvider",
    [](Ref& ref, const ProfileIdentityScope& scope) {
        auto gateway = ref.read(profileIdentityGatewayProvider);
        // Reading the scope makes this holder go with it: any change of scope disposes it.
        const bool madeForPresentScope = ref.read(profileIdentityScopeProvider) == std::optional(scope);
        // The comparison was made once and its result is stored. A controller built for a scope
        // other than the present one is therefore never current, and its reload() returns before
        // any call to the gateway.
        auto controller = std::make_unique<PersonaController>(scope, std::move(gateway),
            [madeForPresentScope] { return madeForPresentScope; });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&profileIdentityGatewayProvider, &profileIdentityScopeProvider}, ProviderLife::whileWatched};

} // namespace tolvane
