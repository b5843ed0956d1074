#pragma once

// The market page's card of the latest install records: the number the node agent holds and the
// first three records, each with its outcome, reason and, when any, the tools it found.

#include "features/mcp/presentation/views/mcp_card.h"

namespace tolvane {

struct MCPInstallAuditsState;

class MCPInstallAuditCard : public MCPCard {
    Q_OBJECT
public:
    static constexpr int kShownRecords = 3;

    explicit MCPInstallAuditCard(const MCPInstallAuditsState& state, QWidget* parent = nullptr);
};

} // namespace tolvane
