#pragma once

// The short texts the market card and the install audit card give the market's enumerations, with
// the colour family and glyph of an audit outcome. Pure functions; the texts come from the i18n
// tables.

#include "features/mcp/data/mcp_market_models.h"

#include <QString>

namespace tolvane {

enum class AuditTone { success, warning, error, neutral };

// The entry's transports, " / " between them; "未知传输" when it lists none.
QString marketTransportsLabel(const MCPMarketEntry& entry);
// An upgrade's success and no-op read differently from an install's.
QString auditOutcomeLabel(const MCPInstallAuditRecord& record);
QString auditReasonLabel(MCPInstallAuditReason reason);
AuditTone auditOutcomeTone(MCPInstallAuditOutcome outcome);
QString auditOutcomeGlyph(MCPInstallAuditOutcome outcome);
// Local "MM-dd HH:mm".
QString auditTimeLabel(const QDateTime& time);

} // namespace tolvane
