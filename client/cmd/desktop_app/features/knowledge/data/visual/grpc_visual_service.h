#pragma once

// The visual index over the node agent's KnowledgeVisualService. Each call runs through the
// caller's scope with a 120 s limit and deadline; a reply counts only with `success` and no error
// code, then passes every rule of visual_conversions.h. Transport failures reach the caller as
// GrpcError, unmapped; rule failures as VisualFormatError; refusals as CommonPublicFailure.
//
//   SearchRpcScope scope;
//   auto snapshot = co_await GrpcVisualService::instance().configuration(authority, scope, kbId);

#include "features/knowledge/data/visual/visual_service.h"

#include "core/services/base_grpc_service.h"

#include <chrono>

namespace tolvane {

class GrpcVisualService final : public VisualService, public BaseGrpcService {
public:
    static GrpcVisualService& instance();
    using BaseGrpcService::BaseGrpcService;

    static constexpr std::chrono::seconds kCallLimit{120};
    static constexpr std::size_t kMaxFileIds = 1000;
    static constexpr std::size_t kMaxSearchBases = 16;
    static constexpr int kSearchTopK = 20;
    static constexpr qsizetype kMaxQueryImageBytes = 32 * 1024 * 1024;
    static constexpr std::size_t kMaxPreviewBytes = 8 * 1024 * 1024;
    static constexpr int kCatalogPageSize = 100;

    QCoro::Task<VisualConfigurationSnapshot> configuration(
        VisualAuthority authority, SearchRpcScope& scope, std::string knowledgeBaseId) const override;
    QCoro::Task<VisualConfigurationSnapshot> configure(VisualAuthority authority, SearchRpcScope& scope,
        VisualConfiguration loaded, bool enabled, std::string modelKey) const override;
    QCoro::Task<std::vector<VisualFileStatus>> files(VisualAuthority authority, SearchRpcScope& scope,
        std::string knowledgeBaseId, std::vector<std::string> fileRecordIds) const override;
    QCoro::Task<VisualSearchResult> search(VisualAuthority authority, SearchRpcScope& scope,
        std::vector<std::string> knowledgeBaseIds, std::string modelKey, VisualQuery query) const override;
    QCoro::Task<QByteArray> preview(
        VisualAuthority authority, SearchRpcScope& scope, VisualAssetLocator locator) const override;
    QCoro::Task<std::vector<KnowledgeBaseCatalogEntry>> knowledgeBases(
        VisualAuthority authority, SearchRpcScope& scope) const override;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcVisualService"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> call(SearchRpcScope& scope, std::string path, Request request) const;
};

} // namespace tolvane
