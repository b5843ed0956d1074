#pragma once

// Reports a file received from peers to support: which provider peer (when there are several),
// the reason and a description. For a LAN delivery the signed receipt names the sender and the
// provider field is absent. Closes with true once the report is submitted.
//
//   auto reported = showFileReportDialog(this, feedback, peerIds, transferId);
//   const bool sent = co_await reported;   // false at once without a transfer id or a peer

#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;

class FileReportDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxDetailsLength = 4000;

    FileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QString transferId, QStringList providerPeerIds,
        std::optional<brivanta::facade::lan_share::LANDeliveryReceipt> receipt, const SupportRepository& repository);

    // Trimmed, without blanks and repeats, in their first order.
    static QStringList cleanPeerIds(const QStringList& ids);

    bool isSubmitting() const { return submitting_; }

private:
    FileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QString transferId, QStringList providerPeerIds,
        std::optional<brivanta::facade::lan_share::LANDeliveryReceipt> receipt, const SupportRepository& repository, QWidget* body,
        QPushButton* cancel, QPushButton* submit);
    QCoro::Task<void> submit();
    void setSubmitting(bool submitting);
    void limitDetails();

    AppFeedbackNotifier& feedback_;
    QString transferId_;
    QStringList providerPeerIds_;
    std::optional<brivanta::facade::lan_share::LANDeliveryReceipt> receipt_;
    const SupportRepository& repository_;
    QString providerPeerId_;
    QComboBox* provider_ = nullptr;
    QComboBox* reason_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* submit_ = nullptr;
    bool submitting_ = false;
};

// `repository` defaults to the shared GrpcSupportRepository. Without a usable transfer id and
// provider, or a receipt without its delivery id, nothing is shown and the answer is false.
QCoro::Task<bool> showFileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QStringList providerPeerIds,
    QString transferId, const SupportRepository* repository = nullptr);
QCoro::Task<bool> showLANFileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback,
    brivanta::facade::lan_share::LANDeliveryReceipt receipt, const SupportRepository* repository = nullptr);

} // namespace tolvane
