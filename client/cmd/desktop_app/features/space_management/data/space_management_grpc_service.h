#pragma once

// The space-management facade: the account's quotas, its spaces with members and invitations,
// and its bound machines. Every answer is judged the same way: an `error` record is a failure
// (even beside `success`), then `success` is the answer, else an internal failure; transport
// failures become the public failure of the connection.
//
//   auto overview = co_await service.getOverview(status.nodeId);
//   co_await service.deleteSpace(spaceId);   // throws the public failure

#include "core/services/base_grpc_service.h"
#include "core/state/provider.h"

#include "brivanta/facade/space_management/space_management.pb.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

namespace spaces_pb = brivanta::facade::space_management;

class SpaceManagementGrpcService : public BaseGrpcService {
public:
    // Every invitation is single-use and runs out after a week.
    static constexpr int kInviteMaxUses = 1;
    static constexpr qint64 kInviteExpiresInSeconds = 604800;

    explicit SpaceManagementGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels) {}

    static SpaceManagementGrpcService& instance();

    QCoro::Task<spaces_pb::GetOverviewResponse> getOverview(QString currentNodeId = {}) const;
    QCoro::Task<spaces_pb::SpaceMutationResponse> createSpace(QString name) const;
    QCoro::Task<spaces_pb::SpaceMutationResponse> renameSpace(QString spaceId, QString name) const;
    QCoro::Task<void> deleteSpace(QString spaceId) const;
    QCoro::Task<void> leaveSpace(QString spaceId) const;
    QCoro::Task<QList<spaces_pb::SpaceMember>> listMembers(QString spaceId) const;
    QCoro::Task<void> removeMember(QString spaceId, QString userId) const;
    QCoro::Task<spaces_pb::SpaceMember> updateMemberRole(QString spaceId, QString userId, spaces_pb::SpaceRole role) const;
    QCoro::Task<spaces_pb::SpaceMember> setMemberRemark(QString spaceId, QString userId, QString remark) const;
    QCoro::Task<spaces_pb::CreateInviteResponse> createInvite(QString spaceId) const;
    QCoro::Task<spaces_pb::SpaceMutationResponse> acceptInvite(QString token) const;
    QCoro::Task<void> unbindNode(QString nodeId) const;

protected:
    QString serviceName() const override { return QStringLiteral("SpaceManagementGrpcService"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> call(const char* method, Request request) const;
};

// The one shared service.
extern const Provider<SpaceManagementGrpcService*> spaceManagementServiceProvider;

}  // namespace tolvane
