#pragma once

// Files of a knowledge base and the shared file pool, a file's processing detail, feedback on its
// knowledge graph, and its chunks. Each call has the 30 s default deadline.
//
//   auto page = co_await KBFileGrpcService::instance().listFileChunks(kbId, fileId);
//   // throws KnowledgeStateError without a channel, CommonPublicFailure for a refused reply,
//   // GrpcPublicFailure for a failed call

#include "features/knowledge/data/common/knowledge_grpc_service.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

class KBFileGrpcService : public KnowledgeGrpcService {
public:
    static KBFileGrpcService& instance();
    using KnowledgeGrpcService::KnowledgeGrpcService;

    static constexpr int kFilePageSize = 20;
    static constexpr int kPoolPageSize = 50;
    static constexpr int kChunkPageSize = 50;
    // 20,000 files: far beyond what one knowledge base is built for, and a bound on a server that
    // keeps handing out new tokens.
    static constexpr int kMaxFilePages = 1000;

    // Every page: the files of all pages, the counts of the first. The reply keeps a next-page
    // token only when reading stopped at kMaxFilePages with files left unread.
    QCoro::Task<kb::ListKnowledgeBaseFilesResponse> listKnowledgeBaseFiles(std::string knowledgeBaseId) const;
    // `query` is sent trimmed; an absent token reads the first page.
    QCoro::Task<kb::ListKBFileRecordsResponse> listFileRecords(std::optional<std::string> pageToken,
        std::string query, kb::FileReferenceFilter filter, int pageSize = kPoolPageSize) const;
    // The number the node agent reports deleted.
    QCoro::Task<int> deleteKnowledgeBaseFiles(std::string knowledgeBaseId, std::vector<std::string> fileRecordIds) const;
    QCoro::Task<int> deleteFileRecords(std::vector<std::string> fileRecordIds) const;

    QCoro::Task<kb::GetFileProcessingDetailResponse> getFileProcessingDetail(
        std::string knowledgeBaseId, std::string fileRecordId) const;
    QCoro::Task<void> submitKGQualityFeedback(kb::KGQualityFeedbackTargetKind kind, std::string targetId,
        double score, std::string reason) const;

    QCoro::Task<kb::ListFileChunksResponse> listFileChunks(std::string knowledgeBaseId, std::string fileRecordId,
        int pageSize = kChunkPageSize, std::optional<std::string> pageToken = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("KBFileGrpcService"); }
};

} // namespace tolvane
