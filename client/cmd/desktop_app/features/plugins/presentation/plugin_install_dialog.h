#pragma once

// The install plan dialog: the device preference, the verified plan for it (download sizes,
// planned runtime and device, layers, model download) and, when the plan carries them, the GPU
// runtime terms with their digests. Terms that require consent keep "安装" disabled until the
// box is ticked; every preference change fetches a new plan and unticks it.
//
//   openPluginInstallDialog(page, entry,
//       [ops](PluginDevicePreference p) { return ops->getInstallPlan(entry, p); },
//       [ops](PluginDevicePreference p, auto consent) { launch(ops->installMarketPluginWithConfirmation(entry, p, consent)); });

#include "features/plugins/domain/plugin_info.h"
#include "features/plugins/domain/plugin_install_plan.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ResponsiveDialog;

using PluginPlanLoader = std::function<QCoro::Task<PluginInstallPlan>(PluginDevicePreference)>;
using PluginInstallAction = std::function<void(PluginDevicePreference, std::optional<PluginGPUInstallConfirmation>)>;

// One line of a layer: "↔"/"✓"/"↓", the type, the size, the id, the device, the shared archive.
QString pluginLayerSummary(const PluginInstallPlanLayer& layer);

class PluginInstallDialogContent : public QWidget {
    Q_OBJECT
public:
    PluginInstallDialogContent(MarketPlugin plugin, PluginPlanLoader loadPlan, PluginDevicePreference initial,
        std::function<std::int64_t()> nowMicros);

    QPushButton* installButton() const { return install_; }
    QComboBox* preferenceField() const { return preference_; }
    bool isLoading() const { return loading_; }
    // The consent box of the terms, when the shown plan requires one.
    QWidget* consentBox() const { return consent_; }
    void setConsent(bool ticked);
    // What "安装" hands on: the preference and the confirmation of the shown plan's terms.
    std::pair<PluginDevicePreference, std::optional<PluginGPUInstallConfirmation>> choice() const;

    void attachInstallButton(QPushButton* install);

signals:
    // The spinner, failure or plan took the body's place; the dialog fits itself again.
    void bodyChanged();

private:
    void load();
    void showBody();
    QWidget* planSection(const PluginInstallPlan& plan);
    QWidget* termsSection(const PluginGPUInstallAcceptance& terms);
    void updateInstallEnabled();

    MarketPlugin plugin_;
    PluginPlanLoader loadPlan_;
    std::function<std::int64_t()> nowMicros_;
    PluginDevicePreference preferenceValue_;
    std::optional<PluginInstallPlan> plan_;
    bool failed_ = false;
    bool loading_ = true;
    bool gpuConsent_ = false;
    std::uint64_t loadGeneration_ = 0;
    QComboBox* preference_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* consent_ = nullptr;
    QPushButton* install_ = nullptr;
};

ResponsiveDialog* openPluginInstallDialog(QWidget* parent, MarketPlugin plugin, PluginPlanLoader loadPlan,
    PluginInstallAction onInstall, PluginDevicePreference initial = PluginDevicePreference::automatic,
    std::function<std::int64_t()> nowMicros = {});

} // namespace tolvane
