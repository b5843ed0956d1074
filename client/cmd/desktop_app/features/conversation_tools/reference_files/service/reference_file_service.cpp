/*
 * Makes a cited file available through the chat thread's service: resolveLocal() asks for the path
 * of a file, and downloadLAN() streams one from a LAN peer to a destination. Both name the thread
 * and message the file belongs to and send the record through toProto(), which refuses one without
 * a usable source. Failures take different routes: resolveLocal() throws when awaited, while
 * downloadLAN() returns a stream that reports them, bad arguments included, through onError.
 */
#include "features/conversation_tools/reference_files/service/reference_file_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/threads/thread_grpc_service.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// Passing the size keeps zero bytes, which a SHA-256 may contain: for the bytes 12 00 34, the
// pointer alone would give a string of length 1.
std::string bytesOf(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

ReferenceFileService& ReferenceFileService::instance()
{
    static ReferenceFileService service(ThreadGrpcService::instance());
    return service;
}

llm::ReferenceFile ReferenceFileService::toProto(const ReferenceFile& file)
{
    if (!file.isLocal() && !file.isLAN() && !file.isRemote())
        throw LlmRequestError("引用文件需要互斥且完整的来源身份");
    llm::ReferenceFile proto;
    proto.set_file_name(file.fileName.toStdString());
    for (const auto& peer : file.providerPeerIds)
        proto.add_provider_peer_ids(peer.toStdString());
    proto.set_space_id(file.spaceId.toStdString());
    // A usable record has exactly one source, so the first one found here is the source. Local
    // comes last because it consists of plain fields, with no optional to test.
    if (file.lanShared) {
        *proto.mutable_lan_shared() = *file.lanShared;
    } else if (file.lan) {
        *proto.mutable_lan() = *file.lan;
    } else if (file.knowledgeBaseRouteId && file.fileContentRouteId) {
        *proto.mutable_remote()->mutable_knowledge_base_route_id() = *file.knowledgeBaseRouteId;
        *proto.mutable_remote()->mutable_file_content_route_id() = *file.fileContentRouteId;
    } else {
        auto* local = proto.mutable_local();
        local->set_knowledge_base_id(file.knowledgeBaseId.toStdString());
        local->set_file_id(file.fileId.toStdString());
        local->set_file_sha256(bytesOf(file.fileSha256));
        local->set_size_bytes(file.sizeBytes);
    }
    return proto;
}

QCoro::Task<QString> ReferenceFileService::resolveLocal(ReferenceFile file, QString messageId, QString threadId) const
{
    // The coroutine holds this exception in its task, so the caller meets it at co_await and not
    // at the call.
    if (threadId.isEmpty() || messageId.isEmpty())
        throw LlmRequestError("文件操作需要持久会话及消息身份");
    llm::ResolveThreadReferenceFileRequest request;
    request.set_thread_id(threadId.toStdString());
    request.set_message_id(messageId.toStdString());
    *request.mutable_file() = toProto(file);
    auto call = threads_.resolveThreadReferenceFile(std::move(request), kResolveTimeout);
    const auto response = co_await call;
    co_return QString::fromStdString(response.local_path());
}

std::unique_ptr<P2PFileDownloadStream> ReferenceFileService::downloadLAN(QString destinationPath, ReferenceFile file,
    QString messageId, QString threadId, QString transferId, bool overwriteExisting) const
{
    // The closures below keep this reference and not a copy, so the thread service has to outlive
    // the streams made here.
    const ThreadGrpcService& threads = threads_;
    return std::make_unique<P2PFileDownloadStream>(
        [&threads, destinationPath, file = std::move(file), messageId, threadId, transferId, overwriteExisting](
            P2PFileDownloadStream::Handlers handlers) -> std::function<void()> {
            // Runs inside listen(), which turns the throw into onError; a stream that is never
            // listened to never reports it.
            if (!file.isLAN() || threadId.isEmpty() || messageId.isEmpty())
                throw LlmRequestError("LAN 下载需要持久消息及完整文件身份");
            llm::DownloadThreadLANReferenceFileRequest request;
            request.set_thread_id(threadId.toStdString());
            request.set_message_id(messageId.toStdString());
            *request.mutable_file() = toProto(file);
            request.set_destination_path(destinationPath.toStdString());
            request.set_transfer_id(transferId.toStdString());
            request.set_overwrite_existing(overwriteExisting);
            StreamHandlers<llm::ThreadReferenceFileDownloadEvent> events;
            events.onMessage = [onProgress = handlers.onProgress, destinationPath](
                                   const llm::ThreadReferenceFileDownloadEvent& event) {
                // The path is the one that was asked for, so a report names the destination even
                // while bytes are on their way or after a failure.
                onProgress(P2PFileDownloadProgress::fromLanEvent(event, destinationPath));
            };
            events.onFinished = [&threads, handlers](const CallStatus& end) {
                if (end.ok())
                    handlers.onDone();
                else
                    handlers.onError(std::make_exception_ptr(threads.handleGrpcError(end.status)));
            };
            std::shared_ptr call = threads.downloadThreadLANReferenceFile(std::move(request), std::move(events));
            return [call] { call->cancel(); };
        });
}

} // namespace tolvane
