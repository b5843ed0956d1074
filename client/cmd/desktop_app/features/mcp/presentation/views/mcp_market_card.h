#pragma once

// One market entry: its icon, name, source, whether it can be installed, its description and
// chips, and, when its manifest allows installing, one button for the step the entry is at
// (install plan, upgrade plan, installing, cancel upgrade). The page owns the flow; the card shows
// it and asks for the next step.

#include "features/mcp/data/mcp_market_models.h"
#include "features/mcp/presentation/views/mcp_card.h"

#include <optional>

class QPushButton;

namespace tolvane {

// Where one entry's install or upgrade stands; kept by the page across rebuilds.
struct MCPMarketCardFlow {
    bool preparing = false;
    bool installing = false;
    // The confirmed upgrade that is running, cancelled by its session.
    std::optional<MCPServerUpgradePlan> activeUpgrade;
};

class MCPMarketCard : public MCPCard {
    Q_OBJECT
public:
    static constexpr int kShownTags = 3;

    MCPMarketCard(const MCPMarketEntry& entry, std::optional<QString> installedServerId, const MCPMarketCardFlow& flow,
        QWidget* parent = nullptr);

    // Absent without an actionable manifest.
    QPushButton* actionButton() const { return action_; }

signals:
    void installRequested();
    void upgradeRequested();
    void cancelUpgradeRequested();

private:
    QPushButton* action_ = nullptr;
};

} // namespace tolvane
