#include "core/workspace/system_info_streams.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/router/route_sources.h"
#include "core/services/grpc_error.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

const QString kProfileRuntimeReady = QStringLiteral("ready");

// The two inputs that reopen a stream: the connection status and the signed-in flag.
bool watchStreamInputs(Ref& ref)
{
    ref.watch(connectionNotifierProvider, [](const NodeAgentConnectionState& state) { return state.status; });
    return ref.watch(isLoggedInProvider);
}

} // namespace

SystemInfoStreamNotifier::SystemInfoStreamNotifier(const Open& open)
{
    if (!open) {
        return;
    }
    QPointer<SystemInfoStreamNotifier> self(this);
    stream_ = open(
        [self](const SystemInfo& sample) {
            if (self) {
                self->setState(AsyncValue<SystemInfo>::data(sample));
            }
        },
        [self](const grpc::Status& status) {
            if (self && !status.ok()) {
                self->setState(self->state().toError(std::make_exception_ptr(GrpcError(status))));
            }
        });
}

const Provider<const SystemInfoGrpcService*> systemInfoServiceProvider{
    "systemInfoServiceProvider", [](Ref&) -> const SystemInfoGrpcService* { return &SystemInfoGrpcService::instance(); }};

const NotifierProvider<SystemInfoStreamNotifier> systemInfoStreamProvider{
    "systemInfoStreamProvider",
    [](Ref& ref) {
        const bool loggedIn = watchStreamInputs(ref);
        const SystemInfoGrpcService* service = ref.read(systemInfoServiceProvider);
        SystemInfoStreamNotifier::Open open;
        if (loggedIn) {
            open = [service](SystemInfoStreamNotifier::OnSample onSample, SystemInfoStreamNotifier::OnEnd onEnd) {
                return std::shared_ptr<void>(service->watchSystemInfo(std::move(onSample), std::move(onEnd)));
            };
        }
        return std::make_unique<SystemInfoStreamNotifier>(open);
    },
    {&connectionNotifierProvider, &isLoggedInProvider, &systemInfoServiceProvider}};

const NotifierProvider<SystemInfoStreamNotifier> resourceUsageStreamProvider{
    "resourceUsageStreamProvider",
    [](Ref& ref) {
        watchStreamInputs(ref);
        const SystemInfoGrpcService* service = ref.read(systemInfoServiceProvider);
        return std::make_unique<SystemInfoStreamNotifier>(
            [service](SystemInfoStreamNotifier::OnSample onSample, SystemInfoStreamNotifier::OnEnd onEnd) {
                return std::shared_ptr<void>(service->watchResourceUsage(std::move(onSample), std::move(onEnd)));
            });
    },
    {&connectionNotifierProvider, &isLoggedInProvider, &systemInfoServiceProvider}};

const Provider<QList<WorkspaceItem>> workspaceListProvider{
    "workspaceListProvider",
    [](Ref& ref) -> QList<WorkspaceItem> {
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        if (!scope) {
            return {};
        }
        const AsyncValue<SystemInfo>& latest = ref.watch(systemInfoStreamProvider);
        if (!latest.hasValue()) {
            return {};
        }
        const SystemInfo& info = latest.value();
        if (info.activeProfileId != scope->profileId || info.profileRuntimeState != kProfileRuntimeReady) {
            return {};
        }
        return info.workspaces;
    },
    {&profileIdentityScopeProvider, &systemInfoStreamProvider}};

} // namespace tolvane
