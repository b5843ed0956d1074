/*
 * Defines the providers that hand out the chat engine's gateways. Each callback ignores its Ref
 * and returns a pointer to a part of the single LLMGrpcService, so readers do not own what they
 * get and must not delete it. Reading one may build that service, if nothing has asked for its
 * instance before.
 */
#include "features/chat/engine/llm_gateway_providers.h"

#include "features/chat/engine/llm_grpc_service.h"

namespace tolvane {

const Provider<ProjectGateway*> projectGatewayProvider{
    "projectGatewayProvider", [](Ref&) -> ProjectGateway* { return &LLMGrpcService::instance().projects(); }};

const Provider<ThreadGateway*> threadGatewayProvider{
    "threadGatewayProvider", [](Ref&) -> ThreadGateway* { return &LLMGrpcService::instance().threads(); }};

const Provider<ProjectInboxGateway*> projectInboxGatewayProvider{"projectInboxGatewayProvider",
    [](Ref&) -> ProjectInboxGateway* { return &LLMGrpcService::instance().projectInbox(); }};

const Provider<PermissionProfileGateway*> permissionProfileGatewayProvider{"permissionProfileGatewayProvider",
    [](Ref&) -> PermissionProfileGateway* { return &LLMGrpcService::instance().permissionProfiles(); }};

// Points into the same object as projectGatewayProvider, seen through another interface:
// approvalReviewer() and projects() both return projects_.
const Provider<ApprovalReviewerCompatibilityGateway*> approvalReviewerCompatibilityGatewayProvider{
    "approvalReviewerCompatibilityGatewayProvider",
    [](Ref&) -> ApprovalReviewerCompatibilityGateway* { return &LLMGrpcService::instance().approvalReviewer(); }};

const Provider<ThreadCollaborationGateway*> threadCollaborationGatewayProvider{"threadCollaborationGatewayProvider",
    [](Ref&) -> ThreadCollaborationGateway* { return &LLMGrpcService::instance().threadCollaborationGateway(); }};

// goals() returns the concrete LlmGoalService, so the callback's declared return type is what
// converts the pointer to the gateway interface.
const Provider<GoalGateway*> goalGatewayProvider{
    "goalGatewayProvider", [](Ref&) -> GoalGateway* { return &LLMGrpcService::instance().goals(); }};

const Provider<ConnectorGateway*> connectorGatewayProvider{
    "connectorGatewayProvider", [](Ref&) -> ConnectorGateway* { return &LLMGrpcService::instance().connectors(); }};

const Provider<RemoteControlGateway*> remoteControlGatewayProvider{"remoteControlGatewayProvider",
    [](Ref&) -> RemoteControlGateway* { return &LLMGrpcService::instance().remoteControl(); }};

} // namespace tolvane
