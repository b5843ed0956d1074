// The approval policy, completed-download, audit and governance calls of P2PFileDownloadService.

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

#include "features/lan_share/data/lan_reply_failure.h"

#include <QSet>

namespace tolvane {

namespace common = brivanta::common;

namespace {

// Builds the path that gRPC dispatches on, /package.Service/Method, so "ListTransferAudits"
// becomes "/brivanta.facade.lan_share.P2PFileService/ListTransferAudits". The name is plain text
// to the compiler: a misspelt one still builds and fails only when the call is made.
std::string fileRecordsMethod(const char* name)
{
    return std::string("/brivanta.facade.lan_share.P2PFileService/") + name;
}

// Appends a copy of each element, in list order, to a repeated field that the request owns. The
// target is not cleared first, so it should belong to a freshly made request; an empty list adds
// nothing.
template <class Message>
void copyInto(const QList<Message>& from, google::protobuf::RepeatedPtrField<Message>* to)
{
    for (const Message& message : from)
        *to->Add() = message;
}

} // namespace

// The other single-reply calls below follow the same steps: the request is built and moved into
// the call, the reply is awaited, and a copy of the message it exists for is returned. Arguments
// are taken by value because a coroutine can outlive the caller's variables, and a reference could
// dangle across the co_await.
QCoro::Task<lan::P2PFileDownloadApprovalPolicy> P2PFileDownloadService::getApprovalPolicy(QString spaceId) const
{
    lan::GetP2PFileDownloadApprovalPolicyRequest request;
    request.set_space_id(spaceId.toStdString());
    auto pending = callChecked<lan::GetP2PFileDownloadApprovalPolicyRequest,
        lan::GetP2PFileDownloadApprovalPolicyResponse>(fileRecordsMethod("GetDownloadApprovalPolicy"), std::move(request));
    const auto response = co_await std::move(pending);
    // Protobuf answers policy() with a default message when the field is unset, so without this
    // check a missing policy would look like a real one with default settings.
    if (!response.has_policy())
        throw LanReplyFailure(QStringLiteral("下载审批策略未返回"));
    co_return response.policy();
}

QCoro::Task<lan::P2PFileDownloadApprovalPolicy> P2PFileDownloadService::updateApprovalPolicy(
    P2PApprovalPolicyChange change) const
{
    lan::UpdateP2PFileDownloadApprovalPolicyRequest request;
    request.set_space_id(change.spaceId.toStdString());
    request.set_expected_revision(change.expectedRevision);
    request.set_mode(change.mode);
    // Both rule lists go out exactly as the change holds them, with no merging with the stored
    // policy here; an empty list sends no rules.
    copyInto(change.autoApprovalRules, request.mutable_auto_approval_rules());
    copyInto(change.jurisdictionRules, request.mutable_jurisdiction_rules());
    request.set_allow_manual_review_when_location_unknown(change.allowManualReviewWhenLocationUnknown);
    auto pending = callChecked<lan::UpdateP2PFileDownloadApprovalPolicyRequest,
        lan::UpdateP2PFileDownloadApprovalPolicyResponse>(fileRecordsMethod("UpdateDownloadApprovalPolicy"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!response.has_policy())
        throw LanReplyFailure(QStringLiteral("下载审批策略更新后未返回"));
    co_return response.policy();
}

// Follows the page tokens until one is blank or was seen before, with a hard stop at
// kMaxCompletedPages. If the replies carry the tokens a, b, a, it asks for the first page, a and
// b, keeps all three pages and stops at the second a. A failing page throws out of the coroutine
// and the entries collected so far are lost, whereas reaching the cap, 1000 pages of a requested
// 100 entries, returns what was gathered without an error.
QCoro::Task<QList<lan::P2PFileCompletedDownload>> P2PFileDownloadService::listCompletedDownloads() const
{
    QList<lan::P2PFileCompletedDownload> collected;
    QSet<QString> seen;
    QString token;
    for (int page = 0; page < kMaxCompletedPages; ++page) {
        lan::P2PFileCompletedDownloadListRequest request;
        request.set_page_size(kCompletedPageSize);
        request.set_page_token(token.toStdString());
        auto pending = callChecked<lan::P2PFileCompletedDownloadListRequest,
            lan::P2PFileCompletedDownloadListResponse>(fileRecordsMethod("ListCompletedDownloads"), std::move(request));
    const auto response = co_await std::move(pending);
        // Entries are taken before the token is looked at; otherwise the last page, which has no
        // next token, would be dropped.
        for (const auto& download : response.downloads())
            collected.append(download);
        // Trimmed so that a token made of blanks counts as the end. The next request sends the
        // trimmed form.
        const QString next = QString::fromStdString(response.next_page_token()).trimmed();
        if (next.isEmpty() || seen.contains(next))
            break;
        seen.insert(next);
        token = next;
    }
    co_return collected;
}

// Fetches a single page and leaves the looping to the caller, unlike listCompletedDownloads().
// Empty filter lists add nothing to the request. The next token is handed on untrimmed and is not
// compared with earlier ones, so a caller that loops has to notice a repeated token itself.
QCoro::Task<P2PTransferAuditPage> P2PFileDownloadService::listTransferAudits(P2PTransferAuditQuery query) const
{
    lan::ListP2PFileTransferAuditsRequest request;
    request.set_space_id(query.spaceId.toStdString());
    for (auto role : query.roles)
        request.add_roles(role);
    for (auto result : query.results)
        request.add_results(result);
    for (auto state : query.reconciliationStates)
        request.add_reconciliation_states(state);
    request.set_include_archived(query.includeArchived);
    request.set_include_tombstoned(query.includeTombstoned);
    request.set_page_size(kAuditPageSize);
    request.set_page_token(query.pageToken.toStdString());
    auto pending = callChecked<lan::ListP2PFileTransferAuditsRequest,
        lan::ListP2PFileTransferAuditsResponse>(fileRecordsMethod("ListTransferAudits"), std::move(request));
    const auto response = co_await std::move(pending);
    P2PTransferAuditPage page;
    page.audits.reserve(response.audits_size());
    for (const auto& audit : response.audits())
        page.audits.append(audit);
    page.nextPageToken = QString::fromStdString(response.next_page_token());
    co_return page;
}

// The note, the tags and the archived flag are all set from the change, whichever of them the user
// edited. A caller that changes only a tag must fill in the others from the record it read, or an
// empty note and archived = false are sent in their place.
QCoro::Task<lan::P2PFileTransferAuditRecord> P2PFileDownloadService::updateTransferAuditMetadata(
    P2PTransferAuditMetadataChange change) const
{
    lan::UpdateP2PFileTransferAuditMetadataRequest request;
    request.set_space_id(change.spaceId.toStdString());
    request.set_audit_id(change.auditId.toStdString());
    request.set_local_note(change.localNote.toStdString());
    for (const QString& tag : change.tags)
        request.add_tags(tag.toStdString());
    request.set_archived(change.archived);
    // This has to come from the same read as the other fields; a timestamp fetched later would
    // hide an edit made in between.
    request.set_expected_updated_at_unix_ms(change.expectedUpdatedAtUnixMs);
    auto pending = callChecked<lan::UpdateP2PFileTransferAuditMetadataRequest,
        lan::UpdateP2PFileTransferAuditMetadataResponse>(fileRecordsMethod("UpdateTransferAuditMetadata"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!response.has_audit())
        throw LanReplyFailure(QStringLiteral("传输审计更新结果未返回"));
    co_return response.audit();
}

bool P2PFileDownloadService::exportReceiptHolds(const lan::ExportP2PFileTransferAuditsResponse& receipt,
    const QStringList& auditIds)
{
    // The set drops repeats: the ids a, b, a count as 2, so a receipt for 2 records holds and one
    // for 3 does not. An empty id list needs a count of 0.
    const qsizetype distinct = QSet<QString>(auditIds.begin(), auditIds.end()).size();
    // 32 is the length of a raw SHA-256 in bytes, so a digest written as hex text, with 64
    // characters, does not pass.
    return !receipt.exported_path().empty() && receipt.exported_count() == distinct
        && receipt.export_sha256().size() == 32;
}

QCoro::Task<QString> P2PFileDownloadService::exportTransferAudits(QString spaceId, QStringList auditIds,
    QString destinationPath) const
{
    lan::ExportP2PFileTransferAuditsRequest request;
    request.set_space_id(spaceId.toStdString());
    // Repeated ids are sent as given; the receipt check below counts them once.
    for (const QString& id : auditIds)
        request.add_audit_ids(id.toStdString());
    request.set_destination_path(destinationPath.toStdString());
    auto pending = callChecked<lan::ExportP2PFileTransferAuditsRequest,
        lan::ExportP2PFileTransferAuditsResponse>(fileRecordsMethod("ExportTransferAudits"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!exportReceiptHolds(response, auditIds))
        throw LanReplyFailure(QStringLiteral("传输审计导出回执不完整"));
    // The path comes from the receipt and not from destinationPath, so the caller gets the
    // location the node agent reports.
    co_return QString::fromStdString(response.exported_path());
}

// Answers the audit record carried by the reply. A caller should read that record and not take a
// normal return as proof that the entry is gone.
QCoro::Task<lan::P2PFileTransferAuditRecord> P2PFileDownloadService::requestTransferAuditDeletion(QString spaceId,
    QString auditId, lan::P2PFileTransferAuditDeletionReason reason) const
{
    lan::RequestP2PFileTransferAuditDeletionRequest request;
    request.set_space_id(spaceId.toStdString());
    request.set_audit_id(auditId.toStdString());
    request.set_reason(reason);
    auto pending = callChecked<lan::RequestP2PFileTransferAuditDeletionRequest,
        lan::RequestP2PFileTransferAuditDeletionResponse>(fileRecordsMethod("RequestTransferAuditDeletion"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!response.has_audit())
        throw LanReplyFailure(QStringLiteral("传输审计删除请求结果未返回"));
    co_return response.audit();
}

// The subject is the coroutine's own copy, so it can be moved into the request; after the move its
// content must not be relied on.
QCoro::Task<common::P2PFileContentGovernanceDirective> P2PFileDownloadService::getContentGovernance(
    common::P2PFileContentGovernanceSubject subject) const
{
    lan::GetP2PFileContentGovernanceRequest request;
    *request.mutable_subject() = std::move(subject);
    auto pending = callChecked<lan::GetP2PFileContentGovernanceRequest,
        lan::GetP2PFileContentGovernanceResponse>(fileRecordsMethod("GetContentGovernance"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!response.has_directive())
        throw LanReplyFailure(QStringLiteral("内容治理状态未返回"));
    co_return response.directive();
}

// Sends the whole directive the caller holds together with the statement. The operation id is not
// generated here, so a caller that submits again decides whether to reuse the old one.
QCoro::Task<common::P2PFileContentGovernanceDirective> P2PFileDownloadService::submitContentCounterNotice(
    common::P2PFileContentGovernanceDirective currentDirective, QString operationId, QString statement) const
{
    lan::SubmitP2PFileContentCounterNoticeRequest request;
    request.set_operation_id(operationId.toStdString());
    *request.mutable_current_directive() = std::move(currentDirective);
    request.set_statement(statement.toStdString());
    auto pending = callChecked<lan::SubmitP2PFileContentCounterNoticeRequest,
        lan::SubmitP2PFileContentCounterNoticeResponse>(fileRecordsMethod("SubmitContentCounterNotice"), std::move(request));
    const auto response = co_await std::move(pending);
    if (!response.has_directive())
        throw LanReplyFailure(QStringLiteral("反通知处理状态未返回"));
    co_return response.directive();
}

} // namespace tolvane
