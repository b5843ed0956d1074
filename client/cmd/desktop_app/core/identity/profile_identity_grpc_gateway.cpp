/*
 * Carries the active space and persona calls to the node agent over gRPC. The four single calls
 * share one path: build a request from the scope, fill in its fields, and let callAndRead send it
 * and pass the reply to a strict reader bound to that scope. The persona watch is a server stream
 * instead, whose callbacks and watch object share one `ended` flag. Whichever of cancellation,
 * failure or the stream's end sets that flag first silences the rest.
 */
#include "core/identity/profile_identity_grpc_gateway.h"

#include "core/identity/active_space_reply.h"
#include "core/identity/identity_reply_log.h"
#include "core/identity/identity_scoped_request.h"
#include "core/identity/persona_reply.h"

#include <memory>

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

// The stream call takes the full method path, while callAndRead is given the bare method name.
constexpr const char* kWatchPersona = "/brivanta.facade.identity.ProfileIdentityService/WatchPersona";

class GrpcPersonaWatch final : public PersonaWatch {
public:
    // The flag is set before the call is cancelled, so a finish reported because of the
    // cancellation finds it set and reaches no handler. `call` is still null until the stream has
    // been started.
    void cancel() override
    {
        *ended = true;
        if (call) {
            call->cancel();
        }
    }
    ~GrpcPersonaWatch() override { cancel(); }

    // Shared with the stream callbacks, so they can still read it after the watch itself is
    // destroyed.
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    StreamCallPtr<id::WatchPersonaRequest, id::PersonaWatchEvent> call;
};

const TaggedLogger& identityLogger()
{
    static const TaggedLogger logger(QStringLiteral("ProfileIdentity"));
    return logger;
}

} // namespace

QCoro::Task<ActiveSpaceSnapshot> ProfileIdentityGrpcGateway::getActiveSpace(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<id::GetActiveSpaceRequest>(scope);
    // The reader holds its own copy of the scope, so the reply is checked against the scope the
    // request was made for.
    auto call = callAndRead<id::GetActiveSpaceRequest, id::ActiveSpaceResponse>("GetActiveSpace", std::move(request),
        identityLogger(), [scope](const id::ActiveSpaceResponse& reply) { return activeSpaceFromReply(reply, scope); });
    co_return co_await call;
}

QCoro::Task<ActiveSpaceSnapshot> ProfileIdentityGrpcGateway::setActiveSpace(ProfileIdentityScope scope,
    QString spaceId, qint64 expectedSpaceRevision, QString requestId)
{
    auto request = scopedIdentityChange<id::SetActiveSpaceRequest>(requestId, scope);
    // The revision must not be negative: the cast would turn -1 into 18446744073709551615.
    request.set_expected_space_revision(quint64(expectedSpaceRevision));
    request.set_space_id(spaceId.toStdString());
    auto call = callAndRead<id::SetActiveSpaceRequest, id::ActiveSpaceResponse>("SetActiveSpace", std::move(request),
        identityLogger(), [scope](const id::ActiveSpaceResponse& reply) { return activeSpaceFromReply(reply, scope); });
    co_return co_await call;
}

QCoro::Task<PersonaSnapshot> ProfileIdentityGrpcGateway::getPersona(ProfileIdentityScope scope)
{
    auto request = scopedIdentityRequest<id::GetPersonaRequest>(scope);
    auto call = callAndRead<id::GetPersonaRequest, id::PersonaResponse>("GetPersona", std::move(request),
        identityLogger(), [scope](const id::PersonaResponse& reply) { return personaFromReply(reply, scope); });
    co_return co_await call;
}

QCoro::Task<PersonaSnapshot> ProfileIdentityGrpcGateway::updatePersona(ProfileIdentityScope scope,
    PersonaDraft draft, qint64 expectedRevision, QString requestId)
{
    // Only the normalised draft is validated and sent. personaFromPayload relies on this, as it
    // validates what comes back without normalising it.
    const PersonaDraft normalized = draft.normalized();
    if (!normalized.validate().isEmpty()) {
        throw IdentityFailure(IdentityFailureReason::invalidArgument);
    }
    auto request = scopedIdentityChange<id::UpdatePersonaRequest>(requestId, scope);
    request.set_expected_revision(quint64(expectedRevision));
    request.set_preferred_user_address(normalized.preferredUserAddress.toStdString());
    request.set_assistant_name(normalized.assistantName.toStdString());
    request.set_personality_preset(personalityPresetOf(normalized.preset));
    request.set_custom_instructions(normalized.customInstructions.toStdString());
    auto call = callAndRead<id::UpdatePersonaRequest, id::PersonaResponse>("UpdatePersona", std::move(request),
        identityLogger(), [scope](const id::PersonaResponse& reply) { return personaFromReply(reply, scope); });
    co_return co_await call;
}

std::unique_ptr<PersonaWatch> ProfileIdentityGrpcGateway::watchPersona(ProfileIdentityScope scope,
    qint64 afterRevision, PersonaWatchHandlers handlers)
{
    auto request = scopedIdentityRequest<id::WatchPersonaRequest>(scope);
    request.set_after_revision(quint64(afterRevision));

    auto watch = std::make_unique<GrpcPersonaWatch>();
    // One handler set serves both callbacks below, and they keep it alive independently of the
    // watch.
    auto shared = std::make_shared<PersonaWatchHandlers>(std::move(handlers));
    // The stream call is owned by the watch; `ended` stops delivery once a failure ended it.
    auto ended = watch->ended;
    // A plain pointer, because the watch owns the call that is given these callbacks. Destroying
    // the watch sets `ended`, which is tested before the pointer is used.
    auto* raw = watch.get();
    StreamHandlers<id::PersonaWatchEvent> stream;
    stream.onMessage = [shared, ended, scope, raw](const id::PersonaWatchEvent& event) {
        if (*ended) {
            return;
        }
        // The handler runs inside the try as well, so an exception thrown by onSnapshot ends the
        // watch just as an unreadable event does.
        try {
            PersonaSnapshot snapshot =
                readLogged(identityLogger(), "WatchPersona", [&] { return personaFromWatchEvent(event, scope); });
            if (shared->onSnapshot) {
                shared->onSnapshot(std::move(snapshot));
            }
        } catch (...) {
            // A failure ends the stream: nothing after it is delivered.
            raw->cancel();
            // Called last, after the watch is cancelled: the handler may destroy the watch, and
            // nothing here touches it afterwards.
            if (shared->onFailure) {
                shared->onFailure(std::current_exception());
            }
        }
    };
    stream.onFinished = [this, shared, ended](const CallStatus& end) {
        // Tests and sets the flag in one step: an already ended watch stays silent, and otherwise
        // no later message is delivered.
        if (std::exchange(*ended, true)) {
            return;
        }
        if (end.ok()) {
            if (shared->onEnd) {
                shared->onEnd();
            }
        } else if (shared->onFailure) {
            shared->onFailure(std::make_exception_ptr(handleGrpcError(end.status)));
        }
    };
    // Started last, once the flag and both callbacks are in place. A stream that runs out of its
    // time limit finishes with an error status, so it reaches onFailure and not onEnd.
    watch->call = serverStream<id::WatchPersonaRequest, id::PersonaWatchEvent>(kWatchPersona, std::move(request),
        createCallOptions(kWatchTimeout), std::move(stream));
    return watch;
}

} // namespace tolvane
