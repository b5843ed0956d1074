#pragma once

// The buttons beside a cited file in the answer's references. A local file is revealed in the file
// manager; any other file is revealed when a copy for this message exists, otherwise saved where
// the user chooses: with a lawful-use declaration for files from peers, progress, pause and
// resume, the node agent's approval requests and billing notices, and afterwards a report entry.
// Leaving the screen does not cancel a running download.
//
//   auto* action = new RAGReferenceFileAction(ReferenceFile::fromProto(file), threadId, messageId,
//       ReferenceFileActionServices::live(feedback), parent);

#include "features/conversation_tools/reference_files/action/reference_file_action_services.h"
#include "features/conversation_tools/reference_files/service/p2p_file_download_progress.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QToolButton;

namespace tolvane {

class DownloadProgressFace;

class RAGReferenceFileAction : public QWidget {
    Q_OBJECT
public:
    enum class Phase {
        idle,
        checkingLocal,
        revealingLocal,
        selectingPath,
        authorizing,
        downloading,
        waitingApproval,
        paused,
        completed,
        failed,
        cancelled,
    };
    Q_ENUM(Phase)

    RAGReferenceFileAction(ReferenceFile file, QString threadId, QString messageId,
        ReferenceFileActionServices services, QWidget* parent = nullptr);
    ~RAGReferenceFileAction() override;

    // The identity the main button's automation key is made of.
    static QString downloadDebugIdentity(const ReferenceFile& file);
    // The name suggested in the save dialog: no path or reserved characters, never empty.
    static QString safeFileName(const QString& name);

    Phase phase() const { return phase_; }
    bool isBusy() const;
    const std::optional<P2PFileDownloadProgress>& progress() const { return progress_; }
    const QString& destinationPath() const { return destinationPath_; }
    const QString& transferId() const { return transferId_; }
    const std::optional<lan::P2PFileTransferConsent>& transferConsent() const { return transferConsent_; }
    const std::optional<lan::P2PFileDownloadApprovalRequest>& pendingApproval() const { return pendingApproval_; }
    bool hasSubscription() const { return subscription_ != nullptr; }

    QToolButton* mainButton() const { return main_; }

signals:
    void phaseChanged(RAGReferenceFileAction::Phase phase);
    void approvalSettled();

private:
    QCoro::Task<void> startDownload();
    QCoro::Task<void> handleApproval();
    void pressMain();
    void openStream();
    void pauseDownload();
    void onProgress(const P2PFileDownloadProgress& progress);
    void onError(std::exception_ptr error);
    void onDone();
    void publishBillingNotice(const std::optional<lan::P2PFileDownloadBillingNotice>& notice);
    void finishFailed(const QString& message, bool retryable);
    void finishCompleted();
    void cancelSubscription();
    void setPhase(Phase phase);
    void refreshView();
    P2PFileDownloadArgs peerDownloadArgs() const;
    lan::P2PFileTransferConsent consentFrom(const lan::P2PFileLawfulUseDeclaration& declaration) const;
    bool isTransferring() const { return phase_ == Phase::downloading || phase_ == Phase::waitingApproval; }

    ReferenceFile file_;
    QString threadId_;
    QString messageId_;
    ReferenceFileActionServices services_;

    Phase phase_ = Phase::idle;
    std::unique_ptr<P2PFileDownloadStream> subscription_;
    std::optional<P2PFileDownloadProgress> progress_;
    QString destinationPath_;
    // The chosen file existed, so the save dialog asked and the user agreed to replace it.
    bool overwriteChosen_ = false;
    QString transferId_;
    std::optional<lan::P2PFileTransferConsent> transferConsent_;
    QString reportTransferId_;
    QStringList reportPeerIds_;
    std::optional<lan::P2PFileDownloadBillingNoticeKind> lastBillingNoticeKind_;
    std::optional<lan::P2PFileDownloadApprovalRequest> pendingApproval_;
    bool approvalSubmitting_ = false;

    QToolButton* main_ = nullptr;
    DownloadProgressFace* face_ = nullptr;
    QToolButton* report_ = nullptr;
    QToolButton* approval_ = nullptr;
    QWidget* approvalSpinner_ = nullptr;
};

} // namespace tolvane
