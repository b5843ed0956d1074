#pragma once

// The node agent's knowledge bases: create, list (every page, 50 a page), update, delete, and the
// analysis-result conflicts of one knowledge base. Each call has the 30 s default deadline.
//
//   auto bases = co_await KnowledgeBaseGrpcService::instance().listKnowledgeBases();
//   // throws KnowledgeStateError without a channel, CommonPublicFailure for a refused reply,
//   // GrpcPublicFailure for a failed call

#include "features/knowledge/data/common/knowledge_grpc_service.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

// The knowledge bases of every page read; `cutShort` when reading stopped at the page bound with
// further pages announced.
struct KnowledgeBaseListing {
    std::vector<kb::KnowledgeBaseInfo> bases;
    bool cutShort = false;
};

class KnowledgeBaseGrpcService : public KnowledgeGrpcService {
public:
    static KnowledgeBaseGrpcService& instance();
    using KnowledgeGrpcService::KnowledgeGrpcService;

    static constexpr int kListPageSize = 50;
    static constexpr int kConflictPageSize = 50;
    // 10,000 knowledge bases.
    static constexpr int kMaxListPages = 200;

    QCoro::Task<kb::KnowledgeBaseInfo> createKnowledgeBase(kb::CreateKnowledgeBaseRequest request) const;
    // Follows the next-page tokens to the last page (at most kMaxListPages).
    QCoro::Task<KnowledgeBaseListing> listKnowledgeBases() const;
    QCoro::Task<kb::KnowledgeBaseInfo> updateKnowledgeBase(kb::UpdateKnowledgeBaseRequest request) const;
    QCoro::Task<void> deleteKnowledgeBase(std::string knowledgeBaseId) const;

    QCoro::Task<kb::ListAnalysisResultConflictsResponse> listAnalysisResultConflicts(
        std::string knowledgeBaseId) const;
    // `action` is never UNSPECIFIED: callers pass accept, reject or keep-conflict.
    QCoro::Task<void> updateAnalysisResultConflictCandidate(kb::AnalysisResultConflictCandidateAction action,
        const kb::AnalysisResultConflictCandidate& candidate, std::string resultKey,
        std::string userFeedback) const;

protected:
    QString serviceName() const override { return QStringLiteral("KnowledgeBaseGrpcService"); }

private:
    // A create or an update: the knowledge base as the node agent stored it.
    template <class Request, class Response>
    QCoro::Task<kb::KnowledgeBaseInfo> saveKnowledgeBase(const char* rpc, Request request) const;
};

} // namespace tolvane
