/*
 * Carries one load of the tool list from the gateway to the watchers of the notifier. load() first
 * publishes the old list as loading, then the fetched list or the old list with an error. Both
 * providers below wire this up: one lends the gateway, the other builds the notifier on it.
 */
#include "features/agent_tools/state/available_tools_notifier.h"

#include "features/agent_tools/available_tools_grpc_service.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& toolsLog()
{
    static const TaggedLogger logger(QStringLiteral("AvailableTools"));
    return logger;
}

} // namespace

AvailableToolsNotifier::AvailableToolsNotifier(std::shared_ptr<AvailableToolsGateway> gateway)
    : gateway_(std::move(gateway))
{
}

QCoro::Task<void> AvailableToolsNotifier::load()
{
    // The notifier may be destroyed while the call is pending, so after the await state is touched
    // only if this pointer still holds.
    QPointer<AvailableToolsNotifier> self(this);
    // The coroutine's own share keeps the gateway alive after gateway_ is gone with the notifier.
    auto gateway = gateway_;
    setState(state().copyWith(std::nullopt, true));
    try {
        QCoro::Task<QList<ToolInfo>> listing = gateway->listAvailableTools();
        QList<ToolInfo> tools = co_await listing;
        if (self)
            setState({false, std::move(tools), std::nullopt});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Logged even when the notifier is gone and no state can show the failure.
        toolsLog().w(QStringLiteral("loading the available tools failed; the previous list stays"),
            {.error = LogError(failure)});
        if (self)
            setState(state().copyWith(publicErrorMessage(failure), false));
    }
}

const Provider<std::shared_ptr<AvailableToolsGateway>> availableToolsGatewayProvider{
    "availableToolsGatewayProvider", [](Ref&) -> std::shared_ptr<AvailableToolsGateway> {
        // The service lives for the process; the holder only lends it.
        return std::shared_ptr<AvailableToolsGateway>(&AvailableToolsGrpcService::instance(),
            [](AvailableToolsGateway*) {});
    }};

const NotifierProvider<AvailableToolsNotifier> availableToolsProvider{
    "availableToolsProvider",
    [](Ref& ref) { return std::make_unique<AvailableToolsNotifier>(ref.read(availableToolsGatewayProvider)); },
    {&availableToolsGatewayProvider}};

} // namespace tolvane
