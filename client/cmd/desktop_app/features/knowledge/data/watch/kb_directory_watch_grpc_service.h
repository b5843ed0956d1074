#pragma once

// The node agent's folder watches of a knowledge base: storage detection, the first page of
// watches, creation with the fixed policy, deletion and an immediate reconciliation. Every request
// that changes something carries a fresh version-4 UUID, so a repeated user action is a new request.
//
//   auto watch = co_await KBDirectoryWatchGrpcService::instance().put(true, kbId,
//       kb::DIRECTORY_SYNC_MODE_AUTOMATIC, path);
//   // without a channel: ChannelNotInitializedError; a reply without `success` fails

#include "features/knowledge/data/common/knowledge_grpc_service.h"

#include "brivanta/facade/knowledge/kb_watch.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <string>
#include <vector>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

class KBDirectoryWatchGrpcService : public KnowledgeGrpcService {
public:
    static KBDirectoryWatchGrpcService& instance();
    using KnowledgeGrpcService::KnowledgeGrpcService;

    static constexpr unsigned kListPageSize = 100;
    static constexpr std::chrono::seconds kReconcileTimeout{120};

    // What every created watch is limited to; only the delete-missing-files flag is the caller's.
    static kb::DirectoryWatchPolicy fixedPolicy(bool deleteMissingFiles);

    QCoro::Task<kb::DirectoryStorageDetection> detect(std::string directoryPath) const;
    QCoro::Task<std::vector<kb::KnowledgeDirectoryWatch>> list(std::string knowledgeBaseId) const;
    QCoro::Task<kb::KnowledgeDirectoryWatch> put(bool deleteMissingFiles, std::string knowledgeBaseId,
        kb::DirectorySyncMode mode, std::string directoryPath) const;
    QCoro::Task<void> remove(const kb::KnowledgeDirectoryWatch& watch) const;
    QCoro::Task<void> reconcile(const kb::KnowledgeDirectoryWatch& watch) const;

protected:
    QString serviceName() const override { return QStringLiteral("KBDirectoryWatchGrpcService"); }
    void requireChannel() const override { channel(); }
};

} // namespace tolvane
