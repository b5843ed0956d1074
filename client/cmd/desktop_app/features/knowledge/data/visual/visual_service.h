#pragma once

// The visual index of knowledge bases as its callers see it; GrpcVisualService is the one
// implementation, tests put their own in its place. Every operation runs inside the caller's
// SearchRpcScope and is bound to the visual authority.

#include "features/knowledge/data/visual/visual_records.h"

#include "core/search_rpc/search_rpc_scope.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

class VisualService {
public:
    virtual ~VisualService() = default;

    virtual QCoro::Task<VisualConfigurationSnapshot> configuration(
        VisualAuthority authority, SearchRpcScope& scope, std::string knowledgeBaseId) const = 0;
    virtual QCoro::Task<VisualConfigurationSnapshot> configure(VisualAuthority authority, SearchRpcScope& scope,
        VisualConfiguration loaded, bool enabled, std::string modelKey) const = 0;
    virtual QCoro::Task<std::vector<VisualFileStatus>> files(VisualAuthority authority, SearchRpcScope& scope,
        std::string knowledgeBaseId, std::vector<std::string> fileRecordIds) const = 0;
    virtual QCoro::Task<VisualSearchResult> search(VisualAuthority authority, SearchRpcScope& scope,
        std::vector<std::string> knowledgeBaseIds, std::string modelKey, VisualQuery query) const = 0;
    virtual QCoro::Task<QByteArray> preview(
        VisualAuthority authority, SearchRpcScope& scope, VisualAssetLocator locator) const = 0;
    virtual QCoro::Task<std::vector<KnowledgeBaseCatalogEntry>> knowledgeBases(
        VisualAuthority authority, SearchRpcScope& scope) const = 0;
};

} // namespace tolvane
