/*
 * Fetches the credit balance and single ledger pages with unary gRPC calls and turns each failure
 * into a return value. The balance path reduces a failed call, an unsuccessful reply and a reply
 * without a balance to none, and logs the last two kinds itself. The ledger path answers with a
 * response in the server's own shape, so the failure text travels in the field a server message
 * would use. The provider at the end builds the instance the app shares, on the node agent's
 * channel.
 */
#include "features/credits/data/license_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/log_error.h"
#include "core/services/public_error_message.h"

namespace tolvane {

namespace lic = brivanta::facade::license;

namespace {

constexpr const char* kGetCreditBalance = "/brivanta.facade.license.LicenseFacadeService/GetCreditBalance";
constexpr const char* kGetCreditLedger = "/brivanta.facade.license.LicenseFacadeService/GetCreditLedger";

// Shapes a local failure like a server reply, so the ledger page tests success() alone for a
// refused request and a lost connection.
lic::GetCreditLedgerResponse failedPage(const QString& message)
{
    lic::GetCreditLedgerResponse response;
    response.set_success(false);
    response.set_message(message.toStdString());
    return response;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Built on first use and then shared by the services constructed without a logger.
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
    // Carries the exception out of the handler, so the logging below runs after the catch block
    // has ended.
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
        // The line names the error's type only, not its message.
        logger_->e(QStringLiteral("积分余额读取失败: errorType=") + safeLogErrorType(LogError(failure)));
        co_return std::nullopt;
    }
    // has_balance() tells an unset balance from one whose fields are all 0: the latter is a valid
    // answer and is returned.
    if (!reply->success() || !reply->has_balance()) {
        logger_->w(QStringLiteral("积分余额响应不可用: success=") + flag(reply->success())
            + QStringLiteral(" hasBalance=") + flag(reply->has_balance()));
        co_return std::nullopt;
    }
    co_return reply->balance();
}

// The arguments are taken by value because the coroutine may resume after the caller's own objects
// are gone.
QCoro::Task<lic::GetCreditLedgerResponse> LicenseGrpcService::getCreditLedger(lic::CreditLedgerDirection direction,
    int pageSize, QString spaceId, std::optional<brivanta::common::CreditLedgerCursor> cursor) const
{
    lic::GetCreditLedgerRequest request;
    request.set_space_id(spaceId.toStdString());
    request.set_permission_id(std::string());
    request.set_ability_id(lic::FEATURE_ID_UNSPECIFIED);
    request.set_page_size(pageSize);
    request.set_direction(direction);
    // Without a cursor the field stays unset, which asks for the first page.
    if (cursor) {
        *request.mutable_cursor() = *cursor;
    }
    try {
        auto call = callUnary<lic::GetCreditLedgerRequest, lic::GetCreditLedgerResponse>(kGetCreditLedger,
            std::move(request), createCallOptions(kCreditCallTimeout));
        // Awaited inside the try, since a failed call throws here, on resumption.
        co_return co_await call;
    } catch (const GrpcPublicFailure& failure) {
        co_return failedPage(failure.safeFallbackMessage());
    } catch (...) {
        co_return failedPage(publicErrorMessage(std::current_exception()));
    }
}

const Provider<std::shared_ptr<const LicenseGrpcService>> licenseServiceProvider{
    "licenseServiceProvider", [](Ref&) -> std::shared_ptr<const LicenseGrpcService> {
        return std::make_shared<const LicenseGrpcService>(NodeAgentConnector::instance());
    }};

} // namespace tolvane
