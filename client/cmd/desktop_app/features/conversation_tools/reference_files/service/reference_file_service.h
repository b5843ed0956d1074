#pragma once

// The two file actions under a cited answer: where a cited file lies on this computer, and the
// download of a LAN peer's file into a chosen path. Both go through the thread service.
//
//   const QString path = co_await ReferenceFileService::instance().resolveLocal(file, messageId, threadId);
//   auto stream = ReferenceFileService::instance().downloadLAN(path, file, messageId, threadId, transferId,
//       overwriteExisting);

#include "features/conversation_tools/reference_files/record/reference_file.h"
#include "features/conversation_tools/reference_files/service/p2p_file_download_stream.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

namespace tolvane {

class ThreadGrpcService;

class ReferenceFileService {
public:
    static ReferenceFileService& instance();
    // `threads` must outlive the service.
    explicit ReferenceFileService(const ThreadGrpcService& threads) : threads_(threads) {}
    virtual ~ReferenceFileService() = default;

    static constexpr std::chrono::seconds kResolveTimeout{30};

    // The protocol form with exactly one source; throws LlmRequestError for a record without one.
    static brivanta::facade::llm::ReferenceFile toProto(const ReferenceFile& file);

    // The path of the file on this computer for this message, or empty when there is none.
    virtual QCoro::Task<QString> resolveLocal(ReferenceFile file, QString messageId, QString threadId) const;
    // Nothing is sent before the stream is listened to; refusals arrive as its error.
    // `overwriteExisting`: the user agreed to replace the file already at the destination.
    virtual std::unique_ptr<P2PFileDownloadStream> downloadLAN(QString destinationPath, ReferenceFile file,
        QString messageId, QString threadId, QString transferId, bool overwriteExisting) const;

private:
    const ThreadGrpcService& threads_;
};

} // namespace tolvane
