/*
 * Answers the queries with empty values and lets the account changes fail with one shared
 * StateError. Both kinds are coroutines, so callers meet the result or the exception when they
 * await.
 */
#include "core/neighbours/auth/auth_gateway.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace {
[[noreturn]] void unavailable()
{
    throw StateError(QStringLiteral("账号服务尚不可用"));
}
}  // namespace

QCoro::Task<AuthStatus> StandInAuthGateway::readAuthStatus()
{
    co_return AuthStatus{};
}

QCoro::Task<bool> StandInAuthGateway::signOut(LogoutMode, bool)
{
    // The throw happens inside the coroutine, so it is kept in the task and surfaces at co_await.
    // The co_return below is never reached, but it is what makes this function a coroutine.
    unavailable();
    co_return false;
}

QCoro::Task<AuthActionResult> StandInAuthGateway::unbindCurrentDevice()
{
    unavailable();
    co_return AuthActionResult{};
}

QCoro::Task<AuthActionResult> StandInAuthGateway::deleteLocalProfile(QString)
{
    unavailable();
    co_return AuthActionResult{};
}

QCoro::Task<QList<LocalProfileSummary>> StandInAuthGateway::listLocalProfiles()
{
    co_return QList<LocalProfileSummary>{};
}

QCoro::Task<CertificateSyncResult> StandInAuthGateway::syncCertificates()
{
    unavailable();
    co_return CertificateSyncResult{};
}

QCoro::Task<OsTrustStatusMap> StandInAuthGateway::listOsTrustStatuses(QStringList)
{
    co_return OsTrustStatusMap{};
}

const Provider<std::shared_ptr<AuthGateway>> authGatewayProvider{
    "authGatewayProvider", [](Ref&) -> std::shared_ptr<AuthGateway> {
        return std::make_shared<StandInAuthGateway>();
    }};

}  // namespace tolvane
