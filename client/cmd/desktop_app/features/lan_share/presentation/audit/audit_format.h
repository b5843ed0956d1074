#pragma once

// How the compute audit writes a receipt: times, short ids, digests, the signature's word, the
// worker type, the diagnostic summary copied for support, and which receipts the filters keep.
//
//   formatAuditTime(ms);             // "2025-03-07 14:05:09", "—" below 1
//   auditDiagnosticSummary(record);  // 19 "key=value" lines, no trailing line feed

#include "features/lan_share/domain/compute_receipt.h"

#include <QString>

namespace tolvane {

enum class AuditOutcomeFilter { all, succeeded, failed };

QString formatAuditTime(qint64 unixMs);
// With milliseconds, "2025-03-07 14:05:09.042".
QString formatAuditDetailTime(qint64 unixMs);
// Whole below 17 characters, else the first 8, "…" and the last 6.
QString shortAuditId(const QString& id);
// Lower-case hexadecimal, "—" for no bytes.
QString auditHex(const QByteArray& bytes);
QString auditVerificationLabel(LanComputeReceiptVerification verification);
QString auditWorkerTypeLabel(const LanComputeReceiptAuditRecord& record);
QString auditDiagnosticSummary(const LanComputeReceiptAuditRecord& record);
bool matchesAuditFilters(const LanComputeReceiptAuditRecord& record, AuditOutcomeFilter filter, const QString& query);

} // namespace tolvane
