/*
 * Declares the state a listing shows and the notifier that replaces it as a whole, when a load
 * starts and again when it ends.
 */
#pragma once

// The latest ten install and upgrade audit records; a failed load keeps the previous ones.

#include "features/mcp/state/mcp_feature_providers.h"
#include "features/mcp/state/mcp_outcome.h"

#include "core/state/notifier.h"

namespace tolvane {

struct MCPInstallAuditsState {
    bool isLoading = false;
    std::vector<MCPInstallAuditRecord> records;
    int total = 0;
    // Cleared when a load starts, then set from its outcome.
    std::optional<MCPFeatureFailure> failure;
    bool operator==(const MCPInstallAuditsState&) const = default;
};

class MCPInstallAuditsNotifier : public Notifier<MCPInstallAuditsState> {
    Q_OBJECT
public:
    static constexpr int kAuditLimit = 10;

    explicit MCPInstallAuditsNotifier(std::shared_ptr<MCPFeatureGateway> gateway);

    QCoro::Task<void> load();

private:
    std::shared_ptr<MCPFeatureGateway> gateway_;
    // Owned by the notifier alone; load holds a weak pointer to it, which expires once the
    // notifier is destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<MCPInstallAuditsNotifier> mcpInstallAuditsProvider;

} // namespace tolvane
