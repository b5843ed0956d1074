#pragma once

// Asked before a new transfer of a file from peers: the legal basis on which the user will use the
// file and four confirmations. "仅本次允许" stays disabled until a basis is chosen and every row is
// ticked; it answers the declaration that travels with the transfer.
//
//   auto asked = showP2PFileLawfulUseDialog(this, fileName);
//   std::optional<lan::P2PFileLawfulUseDeclaration> declaration = co_await asked;   // none: refused

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/lan_share/p2p_file_download.pb.h"

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tolvane {

class P2PFileLawfulUseDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    P2PFileLawfulUseDialog(QWidget* parent, const QString& fileName);

    static constexpr const char* kStatementId = "p2p-file-download-lawful-use";

    // The declaration as it stands now; none until everything is chosen.
    std::optional<brivanta::facade::lan_share::P2PFileLawfulUseDeclaration> declaration() const;
    const std::optional<brivanta::facade::lan_share::P2PFileLawfulUseDeclaration>& answered() const
    {
        return answered_;
    }

private:
    P2PFileLawfulUseDialog(QWidget* parent, const QString& fileName, QWidget* body, QPushButton* reject,
        QPushButton* approve);
    void refresh();

    QComboBox* basis_ = nullptr;
    std::array<QCheckBox*, 4> checks_{};
    QPushButton* approve_ = nullptr;
    std::optional<brivanta::facade::lan_share::P2PFileLawfulUseDeclaration> answered_;
};

QCoro::Task<std::optional<brivanta::facade::lan_share::P2PFileLawfulUseDeclaration>> showP2PFileLawfulUseDialog(
    QWidget* parent, QString fileName);

} // namespace tolvane
