#pragma once

// The gateways of the chat engine as providers, so that the task sidebar, the conversation and
// the settings read them from the container (and tests override them) instead of reaching for
// LLMGrpcService::instance() themselves. Each yields a family of that one object.
//
//   ThreadGateway* threads = ref.read(threadGatewayProvider);
//   auto profiles = co_await ref.read(permissionProfileGatewayProvider)->listConfiguredPermissionProfiles();

#include "core/state/provider.h"

namespace tolvane {

class ApprovalReviewerCompatibilityGateway;
class ConnectorGateway;
class GoalGateway;
class PermissionProfileGateway;
class ProjectGateway;
class ProjectInboxGateway;
class RemoteControlGateway;
class ThreadCollaborationGateway;
class ThreadGateway;

extern const Provider<ProjectGateway*> projectGatewayProvider;
extern const Provider<ThreadGateway*> threadGatewayProvider;
extern const Provider<ProjectInboxGateway*> projectInboxGatewayProvider;
extern const Provider<PermissionProfileGateway*> permissionProfileGatewayProvider;
extern const Provider<ApprovalReviewerCompatibilityGateway*> approvalReviewerCompatibilityGatewayProvider;
extern const Provider<ThreadCollaborationGateway*> threadCollaborationGatewayProvider;
extern const Provider<GoalGateway*> goalGatewayProvider;
extern const Provider<ConnectorGateway*> connectorGatewayProvider;
extern const Provider<RemoteControlGateway*> remoteControlGatewayProvider;

} // namespace tolvane
