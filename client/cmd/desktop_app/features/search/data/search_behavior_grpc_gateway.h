#pragma once

// The search behaviour settings and click reports over the node agent's SearchBehaviorService.
// Every answer is checked against the profile identity it was asked for; a settings answer for
// another profile, generation or revision is refused with "search behavior protocol violation".
//
//   auto gateway = std::make_shared<SearchBehaviorGrpcGateway>(NodeAgentConnector::instance());
//   SearchBehaviorSnapshot now = co_await gateway->get(scope);
//   co_await gateway->recordClick(impressionId, newRequestId, scope);   // throws on any failure

#include "core/search_behavior/search_behavior_gateway.h"
#include "core/services/base_grpc_service.h"

#include "brivanta/facade/search/search_behavior.pb.h"

#include <stdexcept>

namespace tolvane {

namespace sbp = brivanta::facade::search;

inline constexpr const char* kBehaviorIncomplete = "search behavior response is incomplete";
inline constexpr const char* kBehaviorViolation = "search behavior protocol violation";
inline constexpr const char* kBehaviorClearFailed = "search behavior clear failed";
inline constexpr const char* kInvalidClickReference = "invalid search click reference";
inline constexpr const char* kClickIncomplete = "search click response is incomplete";

// A draft or click reference refused before anything is sent.
class SearchBehaviorArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

bool isValidDraft(const SearchBehaviorDraft& draft);
SearchBehaviorSnapshot mapSearchBehaviorResponse(const sbp::SearchBehaviorSettingsResponse& response,
    const ProfileIdentityScope& scope);
sbp::RecordSearchClickRequest buildRecordSearchClickRequest(const QString& impressionId, const QString& requestId,
    const ProfileIdentityScope& scope);
void validateRecordSearchClickResponse(const sbp::RecordSearchBehaviorResponse& response);

class SearchBehaviorGrpcGateway final : public SearchBehaviorGateway, public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<SearchBehaviorSnapshot> get(ProfileIdentityScope scope) override;
    QCoro::Task<SearchBehaviorSnapshot> update(ProfileIdentityScope scope, SearchBehaviorDraft draft,
        qint64 expectedRevision, QString requestId) override;
    QCoro::Task<void> clear(ProfileIdentityScope scope, QString requestId) override;
    QCoro::Task<void> recordClick(QString impressionId, QString requestId, ProfileIdentityScope scope);

protected:
    QString serviceName() const override { return QStringLiteral("SearchBehaviorGrpcGateway"); }
};

} // namespace tolvane
