#include "core/services/app_grpc_client_interceptor.h"

#include "core/services/grpc_auth_required_events.h"

#include <array>
#include <memory>
#include <string_view>

namespace tolvane {

namespace {

// Calls on which UNAUTHENTICATED is an ordinary answer rather than a lapsed sign-in.
constexpr std::array<std::string_view, 13> kExemptMethods = {
    "/brivanta.facade.models.BuiltinModelService/ListBuiltinModels",
    "/brivanta.facade.models.BuiltinModelService/InstallBuiltinModel",
    "/brivanta.facade.auth.AuthFacadeService/CreateAuthCaptcha",
    "/brivanta.facade.auth.AuthFacadeService/Register",
    "/brivanta.facade.auth.AuthFacadeService/Login",
    "/brivanta.facade.auth.AuthFacadeService/LoginWithProgress",
    "/brivanta.facade.auth.AuthFacadeService/ResendEmailVerification",
    "/brivanta.facade.auth.AuthFacadeService/RequestPasswordReset",
    "/brivanta.facade.auth.AuthFacadeService/CompletePasswordReset",
    "/brivanta.facade.auth.AuthFacadeService/GetAuthStatus",
    "/brivanta.facade.auth.AuthFacadeService/ListProfiles",
    "/brivanta.facade.auth.AuthFacadeService/SwitchProfile",
    "/brivanta.facade.auth.AuthFacadeService/DeleteLocalProfile",
};

} // namespace

bool isAuthExemptMethod(const std::string& methodPath)
{
    for (auto exempt : kExemptMethods) {
        if (exempt == methodPath)
            return true;
    }
    return false;
}

void dispatchGrpcAccessEvent(const grpc::Status& status, const std::string& methodPath)
{
    if (status.ok() || isAuthExemptMethod(methodPath))
        return;
    if (status.error_code() == grpc::StatusCode::UNAUTHENTICATED)
        GrpcAuthRequiredEvents::notify();
}

void AppGrpcClientInterceptor::onFinish(const CallInfo& call, const grpc::Status& status)
{
    dispatchGrpcAccessEvent(status, call.method);
}

const CallInterceptors& appGrpcClientInterceptors()
{
    static const CallInterceptors list = {std::make_shared<AppGrpcClientInterceptor>()};
    return list;
}

} // namespace tolvane
