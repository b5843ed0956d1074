#pragma once

// The app's one service over the node agent's KnowledgeSearchService: a page of a local or LAN
// search, the LAN knowledge bases that may be searched, and a LAN hit's document and chunk. Every
// call runs inside the caller's SearchRpcScope with a 15 s limit and deadline, so a slow call
// cancels its whole family.
//
//   SearchRpcScope scope;
//   SearchPageResult page = co_await SearchGrpcService::instance().search(&scope, params);
//   LanSearchCatalog catalog = co_await service.listLanTargets(scope);
//   LanSearchDetail detail = co_await service.getLanDetail(hit, scope, [&] { return stillCurrent(); });

#include "features/search/data/search_records.h"

#include "core/search_rpc/search_rpc_scope.h"
#include "core/services/base_grpc_service.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace tolvane {

class SearchGrpcService : public BaseGrpcService {
public:
    static SearchGrpcService& instance();
    using BaseGrpcService::BaseGrpcService;

    static constexpr std::chrono::seconds kCallLimit{15};

    // A page of the search. Transport failures and a cancelled scope throw the public failure of
    // handleGrpcError; a refusal with an error record its common public failure; every rule
    // failure SearchStateError. `scope` null runs the call in a private scope.
    QCoro::Task<SearchPageResult> search(SearchRpcScope* scope, SearchParams params) const;

    // The rule failures throw SearchStateError; a transport failure passes on as GrpcError.
    QCoro::Task<LanSearchCatalog> listLanTargets(SearchRpcScope& scope) const;
    // `isCurrent` is asked between the document and the chunk call.
    QCoro::Task<LanSearchDetail> getLanDetail(SearchResult hit, SearchRpcScope& scope,
        std::function<bool()> isCurrent) const;

protected:
    QString serviceName() const override { return QStringLiteral("SearchGrpcService"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> call(SearchRpcScope& scope, const char* method, Request request) const;
};

} // namespace tolvane
