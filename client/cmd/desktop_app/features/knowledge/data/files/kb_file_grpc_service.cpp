/*
 * Turns plain arguments into admin service requests and sends them through callChecked, so a
 * missing channel, a failed call or a refused reply surfaces as an exception when the task is
 * awaited. The full file listing loops over pages itself; the pool and chunk listings return one
 * page and leave the token to the caller. The service holds no state between calls.
 */
#include "features/knowledge/data/files/kb_file_grpc_service.h"

#include "core/services/page_cursor.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <QString>

namespace tolvane {

KBFileGrpcService& KBFileGrpcService::instance()
{
    static KBFileGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<kb::ListKnowledgeBaseFilesResponse> KBFileGrpcService::listKnowledgeBaseFiles(
    std::string knowledgeBaseId) const
{
    // The first page's reply carries the counts; later pages add their files to it.
    kb::ListKnowledgeBaseFilesResponse all;
    // With 45 files the replies hold 20, 20 and 5: the first becomes `all`, the other two append
    // 25 files to it. An error on a later page throws and discards the pages already read, so a
    // caller gets no partial list that looks complete.
    PageCursor cursor(kMaxFilePages);
    bool first = true;
    std::string next;
    // The body runs before the cursor is asked, so an empty knowledge base still costs one request
    // and returns that reply with its counts.
    do {
        kb::ListKnowledgeBaseFilesRequest request;
        // Copied, not moved: the next page's request needs the id again.
        request.set_knowledge_base_id(knowledgeBaseId);
        request.set_page_size(kFilePageSize);
        request.set_page_token(cursor.token());
        auto listing = callChecked<kb::ListKnowledgeBaseFilesRequest, kb::ListKnowledgeBaseFilesResponse>(
            adminMethod("ListKnowledgeBaseFiles"), std::move(request));
        kb::ListKnowledgeBaseFilesResponse page = co_await std::move(listing);
        // Taken before the page is moved into `all` below, and declared outside the loop because
        // both the loop condition and the cut-short check read it.
        next = page.next_page_token();
        if (first) {
            all = std::move(page);
            first = false;
        } else {
            for (auto& file : *page.mutable_files())
                *all.add_files() = std::move(file);
        }
    } while (cursor.advance(next));
    // The token stays only where files were left unread, so that the list can say it is cut short.
    if (cursor.cutShort())
        all.set_next_page_token(next);
    else
        all.clear_next_page_token();
    co_return all;
}

QCoro::Task<kb::ListKBFileRecordsResponse> KBFileGrpcService::listFileRecords(
    std::optional<std::string> pageToken, std::string query, kb::FileReferenceFilter filter, int pageSize) const
{
    kb::ListKBFileRecordsRequest request;
    request.set_page_size(pageSize);
    // Without a token the field stays unset, which asks for the first page.
    if (pageToken)
        request.set_page_token(std::move(*pageToken));
    // The detour through QString trims Unicode white space at both ends and keeps inner spaces: "
    // annual report " is sent as "annual report".
    request.set_query(QString::fromStdString(query).trimmed().toStdString());
    request.set_reference_filter(filter);
    co_return co_await callChecked<kb::ListKBFileRecordsRequest, kb::ListKBFileRecordsResponse>(
        adminMethod("ListKBFileRecords"), std::move(request));
}

QCoro::Task<int> KBFileGrpcService::deleteKnowledgeBaseFiles(
    std::string knowledgeBaseId, std::vector<std::string> fileRecordIds) const
{
    // Removes files from one knowledge base, whereas deleteFileRecords names no knowledge base and
    // addresses the pool's records.
    kb::DeleteKnowledgeBaseFilesRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    for (auto& id : fileRecordIds)
        request.add_file_record_ids(std::move(id));
    auto reply = co_await callChecked<kb::DeleteKnowledgeBaseFilesRequest, kb::DeleteKnowledgeBaseFilesResponse>(
        adminMethod("DeleteKnowledgeBaseFiles"), std::move(request));
    // This is the node agent's count, which may differ from the number of ids sent; compare the
    // two to notice a partial deletion.
    co_return reply.deleted_count();
}

QCoro::Task<int> KBFileGrpcService::deleteFileRecords(std::vector<std::string> fileRecordIds) const
{
    kb::DeleteKBFileRecordsRequest request;
    for (auto& id : fileRecordIds)
        request.add_file_record_ids(std::move(id));
    auto reply = co_await callChecked<kb::DeleteKBFileRecordsRequest, kb::DeleteKBFileRecordsResponse>(
        adminMethod("DeleteKBFileRecords"), std::move(request));
    co_return reply.deleted_count();
}

QCoro::Task<kb::GetFileProcessingDetailResponse> KBFileGrpcService::getFileProcessingDetail(
    std::string knowledgeBaseId, std::string fileRecordId) const
{
    kb::GetFileProcessingDetailRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    request.set_file_record_id(std::move(fileRecordId));
    co_return co_await callChecked<kb::GetFileProcessingDetailRequest, kb::GetFileProcessingDetailResponse>(
        adminMethod("GetFileProcessingDetail"), std::move(request));
}

QCoro::Task<void> KBFileGrpcService::submitKGQualityFeedback(
    kb::KGQualityFeedbackTargetKind kind, std::string targetId, double score, std::string reason) const
{
    kb::SubmitKGQualityFeedbackRequest request;
    request.set_target_kind(kind);
    request.set_target_id(std::move(targetId));
    request.set_score(score);
    request.set_reason(std::move(reason));
    // The reply has no content for the caller, but awaiting it still matters: a refusal is thrown
    // from here.
    co_await callChecked<kb::SubmitKGQualityFeedbackRequest, kb::SubmitKGQualityFeedbackResponse>(
        adminMethod("SubmitKGQualityFeedback"), std::move(request));
}

QCoro::Task<kb::ListFileChunksResponse> KBFileGrpcService::listFileChunks(std::string knowledgeBaseId,
    std::string fileRecordId, int pageSize, std::optional<std::string> pageToken) const
{
    kb::ListFileChunksRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    request.set_file_record_id(std::move(fileRecordId));
    request.set_page_size(pageSize);
    if (pageToken)
        request.set_page_token(std::move(*pageToken));
    co_return co_await callChecked<kb::ListFileChunksRequest, kb::ListFileChunksResponse>(
        adminMethod("ListFileChunks"), std::move(request));
}

} // namespace tolvane
