#pragma once

// Asked when the form's network-sharing switch is turned on: four statements to tick one by one;
// "确认并开启" stays disabled until all four are ticked and answers a fresh declaration.
//
//   auto asked = showNetworkSharingDeclarationDialog(this);
//   std::optional<NetworkSharingDeclaration> declaration = co_await asked;   // none: cancelled

#include "features/knowledge/domain/network_sharing_declaration.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class QCheckBox;
class QPushButton;

namespace tolvane {

class NetworkSharingDeclarationDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    explicit NetworkSharingDeclarationDialog(QWidget* parent);

    const std::optional<NetworkSharingDeclaration>& declaration() const { return declaration_; }
    QPushButton* approveButton() const { return approve_; }

private:
    NetworkSharingDeclarationDialog(QWidget* parent, QWidget* body, QPushButton* cancel, QPushButton* approve);
    bool allTicked() const;

    std::array<QCheckBox*, 4> checks_{};
    QPushButton* approve_;
    std::optional<NetworkSharingDeclaration> declaration_;
};

QCoro::Task<std::optional<NetworkSharingDeclaration>> showNetworkSharingDeclarationDialog(QWidget* parent);

} // namespace tolvane
