#pragma once

// Shows one MCP install plan for review: origin, connection, what it may do on the machine, what
// it downloads, the market's risk flags, its tools and the secrets it needs. Confirming hands the
// typed secrets to the caller, which sends them with the plan's digest; cancelling hands nothing.
// The typed secrets are cleared from the fields on confirm and whenever the dialog goes away.
//
//   std::optional<std::vector<MCPInstallSecretInput>> secrets =
//       co_await MCPInstallPlanDialog::ask(this, plan, InstallPlanVariant::market);
//   if (secrets) co_await servers.installServer(plan, std::move(*secrets));

#include "features/mcp/data/mcp_install_plan_review.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tolvane {

class MCPInstallPlanDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    MCPInstallPlanDialog(QWidget* parent, MCPServerInstallPlan plan,
        InstallPlanVariant variant = InstallPlanVariant::standard);
    ~MCPInstallPlanDialog() override;

    // Opens the dialog modally (no dismissal by a click outside) and waits for it to close.
    static QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> ask(QWidget* parent,
        MCPServerInstallPlan plan, InstallPlanVariant variant = InstallPlanVariant::standard);

    // What the user confirmed, once: the typed secrets in plan order.
    std::optional<std::vector<MCPInstallSecretInput>> takeResult();

    QPushButton* confirmButton() const { return confirm_; }

private:
    struct Parts;
    MCPInstallPlanDialog(QWidget* parent, MCPServerInstallPlan plan, Parts parts);
    static Parts buildParts(const MCPServerInstallPlan& plan, InstallPlanVariant variant);

    void refresh();
    void confirmPlan();
    void clearSecrets();

    MCPServerInstallPlan plan_;
    std::map<QString, QLineEdit*> secretFields_;
    QCheckBox* consent_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    std::optional<std::vector<MCPInstallSecretInput>> result_;
};

} // namespace tolvane
