#pragma once

// The account service calls the shell relies on. Failures are thrown; callers turn them into
// public messages. Until the sign-in subsystem is built the stand-in answers: nobody is signed
// in, no local profiles and no trust statuses, and every account change fails.
//
//   ProviderContainer scope({authGatewayProvider.overrideWithValue(std::make_shared<MyGateway>())});

#include "core/neighbours/auth/auth_types.h"
#include "core/router/route_sources.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class AuthGateway {
public:
    virtual ~AuthGateway() = default;

    virtual QCoro::Task<AuthStatus> readAuthStatus() = 0;
    // False when the service declined.
    virtual QCoro::Task<bool> signOut(LogoutMode mode, bool removeCertificates) = 0;
    virtual QCoro::Task<AuthActionResult> unbindCurrentDevice() = 0;
    virtual QCoro::Task<AuthActionResult> deleteLocalProfile(QString profileId) = 0;
    virtual QCoro::Task<QList<LocalProfileSummary>> listLocalProfiles() = 0;
    virtual QCoro::Task<CertificateSyncResult> syncCertificates() = 0;
    virtual QCoro::Task<OsTrustStatusMap> listOsTrustStatuses(QStringList spaceIds) = 0;
};

class StandInAuthGateway : public AuthGateway {
public:
    QCoro::Task<AuthStatus> readAuthStatus() override;
    QCoro::Task<bool> signOut(LogoutMode mode, bool removeCertificates) override;
    QCoro::Task<AuthActionResult> unbindCurrentDevice() override;
    QCoro::Task<AuthActionResult> deleteLocalProfile(QString profileId) override;
    QCoro::Task<QList<LocalProfileSummary>> listLocalProfiles() override;
    QCoro::Task<CertificateSyncResult> syncCertificates() override;
    QCoro::Task<OsTrustStatusMap> listOsTrustStatuses(QStringList spaceIds) override;
};

extern const Provider<std::shared_ptr<AuthGateway>> authGatewayProvider;

}  // namespace tolvane
