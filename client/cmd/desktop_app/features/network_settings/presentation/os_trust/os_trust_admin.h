#pragma once

// Installs or removes a space's CA in the operating system's trust store for the current user.
// The trust tile asks through osTrustAdminProvider, so a test can answer in its place.
//
//   OsTrustStatusInfo after = co_await scope.read(osTrustAdminProvider)->install(spaceId);

#include "features/auth/data/auth_operations.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

class OsTrustAdmin {
public:
    virtual ~OsTrustAdmin() = default;
    virtual QCoro::Task<OsTrustStatusInfo> install(QString spaceId) = 0;
    virtual QCoro::Task<OsTrustStatusInfo> remove(QString spaceId) = 0;
};

class GrpcOsTrustAdmin final : public OsTrustAdmin {
public:
    explicit GrpcOsTrustAdmin(std::shared_ptr<AuthOperations> auth) : auth_(std::move(auth)) {}
    QCoro::Task<OsTrustStatusInfo> install(QString spaceId) override { return auth_->installSpaceTrustAnchor(std::move(spaceId)); }
    QCoro::Task<OsTrustStatusInfo> remove(QString spaceId) override { return auth_->removeSpaceTrustAnchor(std::move(spaceId)); }

private:
    std::shared_ptr<AuthOperations> auth_;
};

extern const Provider<std::shared_ptr<OsTrustAdmin>> osTrustAdminProvider;

} // namespace tolvane
