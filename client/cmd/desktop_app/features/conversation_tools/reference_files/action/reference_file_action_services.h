#pragma once

// What the cited-file action calls: the node agent's file services, the platform's save dialog and
// file manager, the transfer dialogs and the report dialog. `live` wires the real ones; tests pass
// scripted ones.

#include "features/conversation_tools/reference_files/dialogs/p2p_file_approval_choice.h"
#include "features/conversation_tools/reference_files/record/reference_file.h"
#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"
#include "features/conversation_tools/reference_files/service/p2p_file_download_stream.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;

struct ReferenceFileActionServices {
    std::function<QCoro::Task<QString>(ReferenceFile file, QString messageId, QString threadId)> resolveLocal;
    std::function<QCoro::Task<bool>(QString path)> revealInExplorer;
    // None when the user cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* parent, QString suggestedName)> pickSavePath;
    std::function<std::unique_ptr<P2PFileDownloadStream>(QString destinationPath, ReferenceFile file,
        QString messageId, QString threadId, QString transferId, bool overwriteExisting)>
        downloadLAN;
    // Throws at once for a bad space id.
    std::function<std::unique_ptr<P2PFileDownloadStream>(P2PFileDownloadArgs args)> downloadPeer;
    std::function<QCoro::Task<void>(lan::P2PFileDownloadApprovalDecision decision,
        lan::P2PFileDownloadApprovalRequest request, QString spaceId, bool locationRiskAcknowledged)>
        decideApproval;
    std::function<QCoro::Task<std::optional<lan::P2PFileLawfulUseDeclaration>>(QWidget* parent, QString fileName)>
        confirmLawfulUse;
    std::function<QCoro::Task<P2PFileApprovalChoice>(QWidget* parent, QString fileName,
        lan::P2PFileDownloadApprovalRequest request)>
        askApproval;
    std::function<void(QWidget* parent, QStringList providerPeerIds, QString transferId)> openReport;
    AppFeedbackNotifier* feedback = nullptr;

    static ReferenceFileActionServices live(AppFeedbackNotifier& feedback);
};

} // namespace tolvane
