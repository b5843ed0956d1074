#pragma once

// The one overview of the account's spaces, machines and quotas that the space screens share:
// loading, the last GetOverview answer, or the failure of the load. It is loaded again when the
// sign-in status changes, on refresh, after each change made through it, and when a screen
// invalidates spaceOverviewProvider.
//
//   const SpaceOverviewState& overview = scope.read(spaceOverviewProvider).state();
//   co_await scope.read(spaceOverviewProvider).deleteSpace(id);   // throws; refreshes on success

#include "core/router/auth_status.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/space_management/data/space_management_grpc_service.h"

#include <QCoro/QCoroTask>

namespace brivanta::facade::space_management {

bool operator==(const GetOverviewResponse& left, const GetOverviewResponse& right);

}  // namespace brivanta::facade::space_management

namespace tolvane {

using SpaceOverviewState = AsyncValue<spaces_pb::GetOverviewResponse>;

// What the sign-in status allows: wait for it, report its failure, or load for this machine.
struct SpaceOverviewSignIn {
    enum class Kind { waiting, failed, known };
    Kind kind = Kind::waiting;
    std::exception_ptr error;
    QString nodeId;
    bool signedIn = false;

    bool operator==(const SpaceOverviewSignIn&) const = default;
};

class SpaceOverviewNotifier : public Notifier<SpaceOverviewState> {
    Q_OBJECT
public:
    SpaceOverviewNotifier(const SpaceManagementGrpcService& service, SpaceOverviewSignIn signIn);

    // Loading (without the last value), then data or error; never fails.
    QCoro::Task<void> refresh();

    // Each calls the service and then refresh; a failure is thrown and leaves the state alone.
    QCoro::Task<void> createSpace(QString name);
    QCoro::Task<void> renameSpace(QString spaceId, QString name);
    QCoro::Task<void> deleteSpace(QString spaceId);
    QCoro::Task<void> leaveSpace(QString spaceId);
    QCoro::Task<void> unbindNode(QString nodeId);

private:
    QCoro::Task<void> load();

    const SpaceManagementGrpcService& service_;
    SpaceOverviewSignIn signIn_;
    quint64 loads_ = 0;
};

extern const NotifierProvider<SpaceOverviewNotifier> spaceOverviewProvider;

}  // namespace tolvane
