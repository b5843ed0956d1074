#pragma once

// Tells the node agent which impression of a hit the user opened. Best effort: nothing is sent
// for a padded impression id or after the profile changed, and a failure is only logged.
//
//   launchGuarded(container.read(searchClickReporterProvider)->record(*state.profile, hit.impressionId));

#include "features/search/data/search_behavior_grpc_gateway.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class SearchClickReporter {
public:
    virtual ~SearchClickReporter() = default;
    // True once the node agent acknowledged the click.
    virtual QCoro::Task<bool> record(ProfileIdentityScope scope, QString impressionId) = 0;
};

using ClickSender = std::function<QCoro::Task<void>(QString impressionId, QString requestId, ProfileIdentityScope)>;

class SearchClickReporterImpl final : public SearchClickReporter {
public:
    SearchClickReporterImpl(std::function<std::optional<ProfileIdentityScope>()> currentScope, ClickSender send);
    QCoro::Task<bool> record(ProfileIdentityScope scope, QString impressionId) override;

private:
    std::function<std::optional<ProfileIdentityScope>()> currentScope_;
    ClickSender send_;
};

// The gateway that clicks and the settings go through; production puts the gRPC one in place.
extern const Provider<std::shared_ptr<SearchBehaviorGrpcGateway>> searchBehaviorGrpcGatewayProvider;
extern const Provider<std::shared_ptr<SearchClickReporter>> searchClickReporterProvider;

} // namespace tolvane
