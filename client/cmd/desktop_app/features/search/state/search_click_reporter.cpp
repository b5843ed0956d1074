/*
 * Reports an opened search hit through a sender function and turns each outcome into a bool, so
 * callers get no exception from a failed send. The providers below supply the gRPC gateway as that
 * sender and the watched profile scope as the check before sending.
 */
#include "features/search/state/search_click_reporter.h"

#include "core/async/error_text.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/state/ref.h"

#include <QUuid>

namespace tolvane {

SearchClickReporterImpl::SearchClickReporterImpl(std::function<std::optional<ProfileIdentityScope>()> currentScope,
    ClickSender send)
    : currentScope_(std::move(currentScope)), send_(std::move(send))
{
}

QCoro::Task<bool> SearchClickReporterImpl::record(ProfileIdentityScope scope, QString impressionId)
{
    // An id with outer spaces is refused rather than trimmed: " a1" returns false and nothing is
    // sent.
    if (impressionId.isEmpty() || impressionId != impressionId.trimmed())
        co_return false;
    if (currentScope_() != std::optional(scope))
        co_return false;
    try {
        // Each call makes a fresh request id, so two clicks on one hit go out as separate
        // requests.
        auto sending = send_(impressionId, QUuid::createUuid().toString(QUuid::WithoutBraces), scope);
        co_await std::move(sending);
        co_return true;
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("SearchClick"));
        const std::exception_ptr error = std::current_exception();
        log.w(QStringLiteral("知识库搜索点击上报失败: ") + describeError(error), {.error = LogError(error)});
    }
    co_return false;
}

const Provider<std::shared_ptr<SearchBehaviorGrpcGateway>> searchBehaviorGrpcGatewayProvider{
    "searchBehaviorGrpcGatewayProvider", [](Ref&) {
        return std::make_shared<SearchBehaviorGrpcGateway>(NodeAgentConnector::instance());
    }};

const Provider<std::shared_ptr<SearchClickReporter>> searchClickReporterProvider{"searchClickReporterProvider",
    [](Ref& ref) -> std::shared_ptr<SearchClickReporter> {
        std::shared_ptr<SearchBehaviorGrpcGateway> gateway = ref.read(searchBehaviorGrpcGatewayProvider);
        const std::optional<ProfileIdentityScope> scope = ref.watch(profileIdentityScopeProvider);
        // The scope is captured by value. Because it is watched, a profile change makes the
        // provider build a new reporter around the new scope. The captured shared pointer keeps
        // the gateway alive as long as the sender.
        return std::make_shared<SearchClickReporterImpl>([scope] { return scope; },
            [gateway](QString impressionId, QString requestId, ProfileIdentityScope current) {
                return gateway->recordClick(std::move(impressionId), std::move(requestId), std::move(current));
            });
    },
    {&searchBehaviorGrpcGatewayProvider, &profileIdentityScopeProvider}};

} // namespace tolvane
