/*
 * Loads the voice model directory for one fixed routing scope by joining the cloud routing
 * candidates with the LLM providers. Construction starts the first load, and each refresh cancels
 * the outstanding listing before handing a new task to the base class. A finished load counts only
 * if the notifier is still alive and the scope in force is still the one it asked for. The
 * provider at the end builds the notifier and ties its disposal to the Ref.
 */
#include "features/voice/state/voice_model_directory_notifier.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/log/tagged_logger.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/routing_service_provider.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("VoiceModelDirectory"));
    return log;
}

// Delivers the error through a task, so a missing scope becomes the load's result instead of an
// exception thrown out of refresh() or the constructor. The unreachable co_return is what makes
// this function a coroutine.
QCoro::Task<VoiceModelDirectory> failWith(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return VoiceModelDirectory{};
}

} // namespace

VoiceModelDirectoryNotifier::VoiceModelDirectoryNotifier(std::optional<CapabilityRoutingScope> scope,
    std::shared_ptr<const RoutingService> routing, std::shared_ptr<ProviderGateway> providers,
    std::function<std::optional<CapabilityRoutingScope>()> currentScope)
    : scope_(std::move(scope)), routing_(std::move(routing)), providers_(std::move(providers)),
      currentScope_(std::move(currentScope))
{
    refresh();
}

// A suspended loadFor may resume after destruction; it holds its own reference to this flag and
// can see that the members are gone.
VoiceModelDirectoryNotifier::~VoiceModelDirectoryNotifier()
{
    *alive_ = false;
    dispose();
}

void VoiceModelDirectoryNotifier::refresh()
{
    if (disposed_) {
        return;
    }
    // The member is emptied before the call, so a cancel function is run at most once, even if
    // cancelling leads back here.
    if (auto cancel = std::exchange(cancelActive_, {})) {
        cancel();
    }
    if (!scope_) {
        load(failWith(std::make_exception_ptr(StateError(QStringLiteral("语音模型目录缺少完整范围")))));
        return;
    }
    load(loadFor(*scope_));
}

QCoro::Task<VoiceModelDirectory> VoiceModelDirectoryNotifier::loadFor(CapabilityRoutingScope scope)
{
    const std::shared_ptr<bool> alive = alive_;
    RoutingRequest<QList<RoutingCandidate>> listing = routing_->candidates(scope);
    cancelActive_ = listing.cancel;
    // Requested before the first await, so the provider request does not wait for the cloud
    // listing to finish.
    auto providing = providers_->listProviders(ProviderCapability::llm);
    QList<RoutingCandidate> listed;
    try {
        listed = co_await std::move(listing.future);
    } catch (...) {
        logger().w(QStringLiteral("云端语音候选读取失败"));
        throw;
    }
    const QList<ProviderDetail> providers = co_await std::move(providing);
    // The order matters: *alive is tested first because disposed_ and currentScope_ are members
    // and may no longer exist. An empty current scope also compares unequal, so losing the scope
    // during the load fails it as well.
    if (!*alive || disposed_ || !currentScope_ || currentScope_() != scope) {
        throw StateError(QStringLiteral("语音模型目录范围已变化"));
    }
    cancelActive_ = {};
    co_return VoiceModelDirectory{scope, voiceCloudCandidatesOf(listed), voiceLlmCandidatesOf(providers)};
}

// The flag is set before cancelling, so a load that resumes because of the cancel already finds
// the notifier disposed. A second call, as from the destructor after onDispose, finds nothing left
// to cancel.
void VoiceModelDirectoryNotifier::dispose()
{
    disposed_ = true;
    if (auto cancel = std::exchange(cancelActive_, {})) {
        cancel();
    }
}

const NotifierProvider<VoiceModelDirectoryNotifier> voiceModelDirectoryProvider{
    "voiceModelDirectoryProvider",
    [](Ref& ref) {
        // The scope and the gateway are watched, so a change of either builds a new notifier; that
        // is why scope_ can stay fixed for a notifier's lifetime.
        std::optional<CapabilityRoutingScope> scope = ref.watch(capabilityRoutingScopeProvider);
        std::shared_ptr<ProviderGateway> providers = ref.watch(providerGatewayProvider);
        // Read only while the directory is mounted: dispose() runs before this Ref goes.
        auto notifier = std::make_unique<VoiceModelDirectoryNotifier>(std::move(scope), ref.read(routingServiceProvider),
            std::move(providers), [ref]() mutable { return ref.read(capabilityRoutingScopeProvider); });
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&capabilityRoutingScopeProvider, &providerGatewayProvider, &routingServiceProvider}};

} // namespace tolvane
