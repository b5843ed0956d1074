#include "features/credits/data/license_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/log_error.h"

namespace tolvane {

namespace lic = brivanta::facade::license;

namespace {

constexpr const char* kGetCreditBalance = "/brivanta.facade.license.LicenseFacadeService/GetCreditBalance";

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::shared_ptr<const TaggedLogger> ownLogger()
{
    static const auto logger = std::make_shared<const TaggedLogger>(QStringLiteral("LicenseGrpc"));
    return logger;
}

} // namespace

LicenseGrpcService::LicenseGrpcService(const ChannelProvider& channels, std::shared_ptr<const TaggedLogger> logger)
    : BaseGrpcService(channels), logger_(logger ? std::move(logger) : ownLogger())
{
}

QCoro::Task<std::optional<CreditBalanceView>> LicenseGrpcService::getCreditBalance() const
{
    std::optional<lic::GetCreditBalanceResponse> reply;
    std::exception_ptr failure;
    try {
        auto call = callUnary<lic::GetCreditBalanceRequest, lic::GetCreditBalanceResponse>(kGetCreditBalance, {},
            createCallOptions(kCreditCallTimeout));
        reply = co_await call;
    } catch (const GrpcPublicFailure&) {
        // handleGrpcError has logged it and raised the sign-in or permission event where due.
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logger_->e(QStringLiteral("积分余额读取失败: errorType=") + safeLogErrorType(LogError(failure)));
        co_return std::nullopt;
    }
    if (!reply->success() || !reply->has_balance()) {
        logger_->w(QStringLiteral("积分余额响应不可用: success=") + flag(reply->success())
            + QStringLiteral(" hasBalance=") + flag(reply->has_balance()));
        co_return std::nullopt;
    }
    co_return reply->balance();
}

const Provider<std::shared_ptr<const LicenseGrpcService>> licenseServiceProvider{
    "licenseServiceProvider", [](Ref&) -> std::shared_ptr<const LicenseGrpcService> {
        return std::make_shared<const LicenseGrpcService>(NodeAgentConnector::instance());
    }};

} // namespace tolvane
