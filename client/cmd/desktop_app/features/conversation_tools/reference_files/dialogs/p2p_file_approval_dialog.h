#pragma once

// Shown when the node agent stops a peer transfer for the user's explicit approval: the facts of
// the transfer, and, when the locations cannot be established, the risk the user must accept
// before approving.
//
//   auto asked = showP2PFileApprovalDialog(this, fileName, request);
//   const P2PFileApprovalChoice choice = co_await asked;

#include "features/conversation_tools/reference_files/dialogs/p2p_file_approval_choice.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QCheckBox;
class QPushButton;

namespace tolvane {

class P2PFileApprovalDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    P2PFileApprovalDialog(QWidget* parent, const QString& fileName,
        const brivanta::facade::lan_share::P2PFileDownloadApprovalRequest& request);

    // The refusal until the user approves.
    P2PFileApprovalChoice choice() const { return choice_; }
    bool requiresManualApproval() const { return manual_; }

private:
    P2PFileApprovalDialog(QWidget* parent, const QString& fileName,
        const brivanta::facade::lan_share::P2PFileDownloadApprovalRequest& request, QWidget* body,
        QPushButton* deny, QPushButton* approve);

    bool manual_ = false;
    QCheckBox* acknowledgement_ = nullptr;
    P2PFileApprovalChoice choice_;
};

QCoro::Task<P2PFileApprovalChoice> showP2PFileApprovalDialog(QWidget* parent, QString fileName,
    brivanta::facade::lan_share::P2PFileDownloadApprovalRequest request);

} // namespace tolvane
