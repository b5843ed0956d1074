#pragma once

// The texts of the transfer audit's enumerations, times and hashes, shared by its list and editor.
// Every value outside a table (unspecified included) reads "未知", the governance state "状态无法确认".
//
//   QString title = auditRoleLabel(facts.local_role()) + " · " + auditResultLabel(facts.transfer_result());

#include "brivanta/common/p2p_governance.pb.h"
#include "brivanta/facade/lan_share/p2p_file_governance.pb.h"

#include <QString>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

QString auditRoleLabel(lan::P2PFileTransferAuditRole role);
QString auditResultLabel(lan::P2PFileTransferResult result);
QString auditRouteLabel(lan::TransferRouteKind route);
QString auditReconciliationLabel(lan::P2PFileTransferReconciliationState state);
QString auditComplianceDecisionLabel(brivanta::common::P2PFileTransferCrossBorderDecision decision);
QString auditContentGovernanceLabel(brivanta::common::P2PFileContentGovernanceState state);
// A code as it is; "未知（未作推断）" for an empty one.
QString auditCountryLabel(const QString& code);
// Local "yyyy-MM-dd HH:mm"; "—" below 1.
QString auditFormatTime(qint64 unixMs);
// Lower-case hex without separators; "—" for none.
QString auditHex(const std::string& bytes);
// The export's proposed file name, "p2p-transfer-audit-<id>.pb". The id comes from the node agent:
// anything but ASCII letters, digits, "-" and "_" becomes "_", so it can neither name another
// folder nor hide the extension; at most 64 characters of it are kept.
QString auditExportFileName(const QString& auditId);

} // namespace tolvane
