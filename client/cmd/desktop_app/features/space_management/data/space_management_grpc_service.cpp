/*
 * Wraps the space management gRPC facade in typed coroutines. Each method fills a request and
 * passes it with its method name to call(), which waits for the response and throws unless it
 * reports success. Callers therefore handle failure as an exception and otherwise get the whole
 * response, the members taken from it, or nothing for plain operations.
 */
#include "features/space_management/data/space_management_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Builds the full gRPC path of service and method, so "GetOverview" becomes the part after the
// last slash. The compiler does not check the name: a misspelt one only fails when the call is
// made.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.space_management.SpaceManagementFacadeService/") + name;
}

std::string utf8(const QString& text)
{
    // Protobuf string fields must hold UTF-8, and toStdString() encodes to it on every platform.
    return text.toStdString();
}

}  // namespace

SpaceManagementGrpcService& SpaceManagementGrpcService::instance()
{
    // Built on the first call, which C++ makes thread-safe for a local static, and shared by all
    // later callers.
    static SpaceManagementGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The template body is visible only in this file, so new request and response pairs belong here
// too. The response type must offer has_error(), error() and success().
template <class Request, class Response>
QCoro::Task<Response> SpaceManagementGrpcService::call(const char* name, Request request) const
{
    auto calling = callUnary<Request, Response>(method(name), std::move(request), createCallOptions());
    Response response = co_await std::move(calling);
    // Checked before success(), because the error carries details that the plain failure below
    // would lose.
    if (response.has_error()) {
        throw handleCommonError(&response.error());
    }
    // Catches a failure sent without an error. An unset success field reads as false, so an empty
    // response does not pass for a success.
    if (!response.success()) {
        throw handleCommonError(nullptr);
    }
    co_return response;
}

// The parameters of these methods are taken by value, so the coroutine frame holds its own copies
// for as long as it is suspended.
QCoro::Task<spaces_pb::GetOverviewResponse> SpaceManagementGrpcService::getOverview(QString currentNodeId) const
{
    spaces_pb::GetOverviewRequest request;
    request.set_current_node_id(utf8(currentNodeId));
    co_return co_await call<spaces_pb::GetOverviewRequest, spaces_pb::GetOverviewResponse>("GetOverview", request);
}

QCoro::Task<spaces_pb::SpaceMutationResponse> SpaceManagementGrpcService::createSpace(QString name) const
{
    spaces_pb::CreateSpaceRequest request;
    request.set_name(utf8(name));
    co_return co_await call<spaces_pb::CreateSpaceRequest, spaces_pb::SpaceMutationResponse>("CreateSpace", request);
}

QCoro::Task<spaces_pb::SpaceMutationResponse> SpaceManagementGrpcService::renameSpace(QString spaceId,
                                                                                      QString name) const
{
    spaces_pb::RenameSpaceRequest request;
    request.set_space_id(utf8(spaceId));
    request.set_name(utf8(name));
    co_return co_await call<spaces_pb::RenameSpaceRequest, spaces_pb::SpaceMutationResponse>("RenameSpace", request);
}

QCoro::Task<void> SpaceManagementGrpcService::deleteSpace(QString spaceId) const
{
    spaces_pb::DeleteSpaceRequest request;
    request.set_space_id(utf8(spaceId));
    // The response is dropped on purpose: call() has thrown if the operation failed, so getting
    // past this line is the success. The other methods that return nothing work the same way.
    co_await call<spaces_pb::DeleteSpaceRequest, spaces_pb::OperationResponse>("DeleteSpace", request);
}

QCoro::Task<void> SpaceManagementGrpcService::leaveSpace(QString spaceId) const
{
    spaces_pb::LeaveSpaceRequest request;
    request.set_space_id(utf8(spaceId));
    co_await call<spaces_pb::LeaveSpaceRequest, spaces_pb::OperationResponse>("LeaveSpace", request);
}

QCoro::Task<QList<spaces_pb::SpaceMember>> SpaceManagementGrpcService::listMembers(QString spaceId) const
{
    spaces_pb::ListMembersRequest request;
    request.set_space_id(utf8(spaceId));
    const spaces_pb::ListMembersResponse response
        = co_await call<spaces_pb::ListMembersRequest, spaces_pb::ListMembersResponse>("ListMembers", request);
    // Copied into a list of its own, because the response and its repeated field end with this
    // coroutine.
    co_return QList<spaces_pb::SpaceMember>(response.members().begin(), response.members().end());
}

QCoro::Task<void> SpaceManagementGrpcService::removeMember(QString spaceId, QString userId) const
{
    spaces_pb::RemoveMemberRequest request;
    request.set_space_id(utf8(spaceId));
    request.set_user_id(utf8(userId));
    co_await call<spaces_pb::RemoveMemberRequest, spaces_pb::OperationResponse>("RemoveMember", request);
}

QCoro::Task<spaces_pb::SpaceMember> SpaceManagementGrpcService::updateMemberRole(QString spaceId, QString userId,
                                                                                 spaces_pb::SpaceRole role) const
{
    spaces_pb::UpdateMemberRoleRequest request;
    request.set_space_id(utf8(spaceId));
    request.set_user_id(utf8(userId));
    // The role is passed on as given; nothing here checks whether the user may grant it.
    request.set_role(role);
    const spaces_pb::MemberMutationResponse response
        = co_await call<spaces_pb::UpdateMemberRoleRequest, spaces_pb::MemberMutationResponse>("UpdateMemberRole",
                                                                                              request);
    // Answers the member as the server now holds it, so the caller need not list the members
    // again. If the response left it unset, this would be a default SpaceMember, not an error.
    co_return response.member();
}

QCoro::Task<spaces_pb::SpaceMember> SpaceManagementGrpcService::setMemberRemark(QString spaceId, QString userId,
                                                                                QString remark) const
{
    spaces_pb::SetMemberRemarkRequest request;
    request.set_space_id(utf8(spaceId));
    request.set_user_id(utf8(userId));
    // Sent as typed, without trimming or a length check, and an empty remark is not refused here.
    request.set_remark(utf8(remark));
    const spaces_pb::MemberMutationResponse response
        = co_await call<spaces_pb::SetMemberRemarkRequest, spaces_pb::MemberMutationResponse>("SetMemberRemark",
                                                                                             request);
    co_return response.member();
}

QCoro::Task<spaces_pb::CreateInviteResponse> SpaceManagementGrpcService::createInvite(QString spaceId) const
{
    spaces_pb::CreateInviteRequest request;
    request.set_space_id(utf8(spaceId));
    // Both limits are constants, not parameters, so every invite made through this method has the
    // same number of uses and the same lifetime.
    request.set_max_uses(kInviteMaxUses);
    request.set_expires_in_seconds(kInviteExpiresInSeconds);
    co_return co_await call<spaces_pb::CreateInviteRequest, spaces_pb::CreateInviteResponse>("CreateInvite", request);
}

// The token alone identifies the invite, so the caller need not know the space before joining it.
QCoro::Task<spaces_pb::SpaceMutationResponse> SpaceManagementGrpcService::acceptInvite(QString token) const
{
    spaces_pb::AcceptInviteRequest request;
    request.set_token(utf8(token));
    co_return co_await call<spaces_pb::AcceptInviteRequest, spaces_pb::SpaceMutationResponse>("AcceptInvite", request);
}

QCoro::Task<void> SpaceManagementGrpcService::unbindNode(QString nodeId) const
{
    spaces_pb::UnbindNodeRequest request;
    request.set_node_id(utf8(nodeId));
    co_await call<spaces_pb::UnbindNodeRequest, spaces_pb::OperationResponse>("UnbindNode", request);
}

// The value is a plain pointer to the static instance: readers share it and must not delete it.
const Provider<SpaceManagementGrpcService*> spaceManagementServiceProvider{
    "spaceManagementServiceProvider", [](Ref&) { return &SpaceManagementGrpcService::instance(); }};

}  // namespace tolvane
