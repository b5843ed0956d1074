#pragma once

// The base of the profile identity facade's gateways: a call goes to the facade with the default
// 30 s deadline, and its reply is read strictly, a refusal logged under the facade method's name
// before it goes on (readLogged).
//
//   auto call = callAndRead<id::GetPersonaRequest, id::PersonaResponse>("GetPersona", std::move(request),
//       logger, [scope](const id::PersonaResponse& reply) { return personaFromReply(reply, scope); });
//   co_return co_await call;

#include "core/identity/identity_reply_log.h"
#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"

#include <QCoro/QCoroTask>

#include <string>
#include <type_traits>
#include <utility>

namespace tolvane {

class IdentityFacadeGrpcService : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

protected:
    // `rpc` names the facade method: it is the call's path and the name in the log.
    template <class Request, class Response, class Read>
    QCoro::Task<std::invoke_result_t<Read&, const Response&>> callAndRead(const char* rpc, Request request,
        const TaggedLogger& logger, Read read) const
    {
        auto call = callUnary<Request, Response>(std::string("/brivanta.facade.identity.ProfileIdentityService/") + rpc,
            std::move(request), createCallOptions());
        const Response reply = co_await call;
        co_return readLogged(logger, rpc, [&] { return read(reply); });
    }
};

} // namespace tolvane
