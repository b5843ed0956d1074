#pragma once

// The signed-in user's GPU runtime acceptance records (revoked and invalidated ones included),
// one card each with its digests, and the revoke of an accepted one after a danger confirmation.
// Nothing is cached: it loads when opened, on retry and after each revoke.
//
//   openPluginGPUAcceptanceAuditDialog(page,
//       [ops](QString pluginId) { return ops->listGPUAcceptances(pluginId); },
//       [ops](PluginGPUAcceptanceAuditRecord r) { return ops->revokeGPUAcceptance(r); });

#include "features/plugins/domain/plugin_gpu_acceptance.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class ResponsiveDialog;

using PluginAcceptanceLoader = std::function<QCoro::Task<std::vector<PluginGPUAcceptanceAuditRecord>>(QString)>;
using PluginAcceptanceRevoker = std::function<QCoro::Task<bool>(PluginGPUAcceptanceAuditRecord)>;

QString pluginGPUAcceptanceStatusText(PluginGPUAcceptanceStatus status);

class PluginGPUAcceptanceAuditContent : public QWidget {
    Q_OBJECT
public:
    PluginGPUAcceptanceAuditContent(PluginAcceptanceLoader load, PluginAcceptanceRevoker revoke);

    const std::optional<std::vector<PluginGPUAcceptanceAuditRecord>>& records() const { return records_; }
    bool hasFailed() const { return failed_; }
    const std::optional<QString>& revokingId() const { return revokingId_; }

    void reload();
    QCoro::Task<void> revoke(PluginGPUAcceptanceAuditRecord record);

private:
    QCoro::Task<void> load();
    void showBody();
    QWidget* card(const PluginGPUAcceptanceAuditRecord& record);

    PluginAcceptanceLoader load_;
    PluginAcceptanceRevoker revoke_;
    std::optional<std::vector<PluginGPUAcceptanceAuditRecord>> records_;
    bool failed_ = false;
    std::optional<QString> revokingId_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};

ResponsiveDialog* openPluginGPUAcceptanceAuditDialog(QWidget* parent, PluginAcceptanceLoader load, PluginAcceptanceRevoker revoke);

} // namespace tolvane
