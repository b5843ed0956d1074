#include "core/identity/profile_identity_grpc_gateway.h"

#include "core/identity/active_space_reply.h"
#include "core/identity/identity_reply_log.h"
#include "core/identity/persona_reply.h"

#include <memory>

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

constexpr const char* kGetActiveSpace = "/brivanta.facade.identity.ProfileIdentityService/GetActiveSpace";
constexpr const char* kSetActiveSpace = "/brivanta.facade.identity.ProfileIdentityService/SetActiveSpace";
constexpr const char* kGetPersona = "/brivanta.facade.identity.ProfileIdentityService/GetPersona";
constexpr const char* kUpdatePersona = "/brivanta.facade.identity.ProfileIdentityService/UpdatePersona";
constexpr const char* kWatchPersona = "/brivanta.facade.identity.ProfileIdentityService/WatchPersona";

class GrpcPersonaWatch final : public PersonaWatch {
public:
    void cancel() override
    {
        *ended = true;
        if (call) {
            call->cancel();
        }
    }
    ~GrpcPersonaWatch() override { cancel(); }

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
    id::GetActiveSpaceRequest request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    auto call = callUnary<id::GetActiveSpaceRequest, id::ActiveSpaceResponse>(kGetActiveSpace, std::move(request),
        createCallOptions());
    const id::ActiveSpaceResponse reply = co_await call;
    co_return readLogged(identityLogger(), "GetActiveSpace", [&] { return activeSpaceFromReply(reply, scope); });
}

QCoro::Task<ActiveSpaceSnapshot> ProfileIdentityGrpcGateway::setActiveSpace(ProfileIdentityScope scope,
    QString spaceId, qint64 expectedSpaceRevision, QString requestId)
{
    id::SetActiveSpaceRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    request.set_expected_space_revision(quint64(expectedSpaceRevision));
    request.set_space_id(spaceId.toStdString());
    auto call = callUnary<id::SetActiveSpaceRequest, id::ActiveSpaceResponse>(kSetActiveSpace, std::move(request),
        createCallOptions());
    const id::ActiveSpaceResponse reply = co_await call;
    co_return readLogged(identityLogger(), "SetActiveSpace", [&] { return activeSpaceFromReply(reply, scope); });
}

QCoro::Task<PersonaSnapshot> ProfileIdentityGrpcGateway::getPersona(ProfileIdentityScope scope)
{
    id::GetPersonaRequest request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    auto call = callUnary<id::GetPersonaRequest, id::PersonaResponse>(kGetPersona, std::move(request),
        createCallOptions());
    const id::PersonaResponse reply = co_await call;
    co_return readLogged(identityLogger(), "GetPersona", [&] { return personaFromReply(reply, scope); });
}

QCoro::Task<PersonaSnapshot> ProfileIdentityGrpcGateway::updatePersona(ProfileIdentityScope scope,
    PersonaDraft draft, qint64 expectedRevision, QString requestId)
{
    const PersonaDraft normalized = draft.normalized();
    if (!normalized.validate().isEmpty()) {
        throw IdentityFailure(IdentityFailureReason::invalidArgument);
    }
    id::UpdatePersonaRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    request.set_expected_revision(quint64(expectedRevision));
    request.set_preferred_user_address(normalized.preferredUserAddress.toStdString());
    request.set_assistant_name(normalized.assistantName.toStdString());
    request.set_personality_preset(personalityPresetOf(normalized.preset));
    request.set_custom_instructions(normalized.customInstructions.toStdString());
    auto call = callUnary<id::UpdatePersonaRequest, id::PersonaResponse>(kUpdatePersona, std::move(request),
        createCallOptions());
    const id::PersonaResponse reply = co_await call;
    co_return readLogged(identityLogger(), "UpdatePersona", [&] { return personaFromReply(reply, scope); });
}

std::unique_ptr<PersonaWatch> ProfileIdentityGrpcGateway::watchPersona(ProfileIdentityScope scope,
    qint64 afterRevision, PersonaWatchHandlers handlers)
{
    id::WatchPersonaRequest request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    request.set_after_revision(quint64(afterRevision));

    auto watch = std::make_unique<GrpcPersonaWatch>();
    auto shared = std::make_shared<PersonaWatchHandlers>(std::move(handlers));
    // The stream call is owned by the watch; `ended` stops delivery once a failure ended it.
    auto ended = watch->ended;
    auto* raw = watch.get();
    StreamHandlers<id::PersonaWatchEvent> stream;
    stream.onMessage = [shared, ended, scope, raw](const id::PersonaWatchEvent& event) {
        if (*ended) {
            return;
        }
        try {
            PersonaSnapshot snapshot =
                readLogged(identityLogger(), "WatchPersona", [&] { return personaFromWatchEvent(event, scope); });
            if (shared->onSnapshot) {
                shared->onSnapshot(std::move(snapshot));
            }
        } catch (...) {
            // A failure ends the stream: nothing after it is delivered.
            raw->cancel();
            if (shared->onFailure) {
                shared->onFailure(std::current_exception());
            }
        }
    };
    stream.onFinished = [this, shared, ended](const CallStatus& end) {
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
    watch->call = serverStream<id::WatchPersonaRequest, id::PersonaWatchEvent>(kWatchPersona, std::move(request),
        createCallOptions(kWatchTimeout), std::move(stream));
    return watch;
}

} // namespace tolvane
