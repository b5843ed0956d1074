#pragma once

// Submits the user's chosen files or folders as one import: at most two attempts, one after the
// other, with the same operation id so that the node agent recognises a repeat. Never throws:
// every outcome, failures included, is an UploadResult. The folder walk runs on a worker, lazily.
//
//   ImportUploadService upload(KBIngestGrpcService::instance());
//   auto result = co_await upload.streamSubmitDirectory({folder}, kbId, operationId);

#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"
#include "features/knowledge/data/upload/pending_file.h"
#include "features/knowledge/data/upload/upload_result.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <string>
#include <vector>

namespace tolvane {

class ImportUploadService {
public:
    static constexpr int kAttempts = 2;

    explicit ImportUploadService(const KBIngestGrpcService& ingest) : ingest_(ingest) {}

    QCoro::Task<UploadResult> submitFiles(std::vector<PendingFile> files, std::string knowledgeBaseId,
        std::string operationId) const;
    QCoro::Task<UploadResult> streamSubmitDirectory(QStringList directoryPaths, std::string knowledgeBaseId,
        std::string operationId) const;

private:
    const KBIngestGrpcService& ingest_;
};

} // namespace tolvane
