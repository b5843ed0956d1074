#pragma once

// One transfer audit record: its facts (never editable), reconciliation and content-governance
// state, the local note, tags and archive flag, export to a ".pb" file, a deletion request and,
// for a sender whose sharing is restricted, a counter-notice. Answers the record the list shows
// in its place (the saved one, or the working one on cancel), or none when dismissed.
//
//   std::optional<lan::P2PFileTransferAuditRecord> shown = co_await showP2PTransferAuditEditor(this, context, record);

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;

using PickExportPath = std::function<QCoro::Task<std::optional<QString>>(QString suggestedName)>;

struct TransferAuditContext {
    QString spaceId;
    const P2PFileDownloadService* service = nullptr;
    PickExportPath pickExportPath;
    AppFeedbackNotifier* feedback = nullptr;
    std::function<QString()> newOperationId;  // a random UUID unless a test sets one
};

// Splits at ",", trims each piece and drops empty ones; order and repeats stay.
QStringList auditTagsFromText(const QString& text);
// Sender only, while the known directive is under review, temporarily blocked or taken down.
bool canSubmitCounterNotice(const lan::P2PFileTransferAuditRecord& record,
    const std::optional<brivanta::common::P2PFileContentGovernanceDirective>& directive);
brivanta::common::P2PFileContentGovernanceSubject contentGovernanceSubject(const lan::P2PFileTransferAuditRecord& record);

QCoro::Task<std::optional<lan::P2PFileTransferAuditRecord>> showP2PTransferAuditEditor(QWidget* parent,
    TransferAuditContext context, lan::P2PFileTransferAuditRecord record);

} // namespace tolvane
