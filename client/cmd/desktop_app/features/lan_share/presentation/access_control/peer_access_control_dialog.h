#pragma once

// The editor of one access rule: node id (at most 128 characters), IP address (IPv4 or IPv6,
// checked on save), deny or allow, and a note (at most 200 characters). It saves through the
// repository and stays open with its input when saving fails.
//
//   std::optional<bool> saved = co_await showPeerAccessControlDialog(this, scope, label, rule, peer.peerId);

#include "features/lan_share/domain/peer_access_control_record.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class QLineEdit;
class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

constexpr int kAccessNodeIdMaxLength = 128;
constexpr int kAccessNoteMaxLength = 200;

// Empty or blank text passes; otherwise the trimmed text must be an IPv4 or IPv6 address.
bool isAcceptableAccessAddress(const QString& text);

class PeerAccessControlForm : public QWidget {
    Q_OBJECT
public:
    PeerAccessControlForm(const QString& peerLabel, const std::optional<PeerAccessControlRecord>& record,
        const QString& initialNodeId, QWidget* parent = nullptr);

    QLineEdit* nodeIdField() const { return nodeId_; }
    QLineEdit* ipField() const { return ip_; }
    QLineEdit* noteField() const { return note_; }
    QPushButton* denyButton() const { return deny_; }
    QPushButton* allowButton() const { return allow_; }
    QLabel* ipError() const { return ipError_; }
    PeerAccessMode mode() const { return mode_; }
    void setMode(PeerAccessMode mode);
    // Shows the address message and answers false when the address is not acceptable.
    bool validate();

private:
    QLineEdit* nodeId_;
    QLineEdit* ip_;
    QLineEdit* note_;
    QLabel* ipError_;
    QPushButton* deny_;
    QPushButton* allow_;
    PeerAccessMode mode_ = PeerAccessMode::deny;
};

// True when a rule was saved; none when cancelled or dismissed.
QCoro::Task<std::optional<bool>> showPeerAccessControlDialog(QWidget* parent, ProviderContainer& scope, QString peerLabel,
    std::optional<PeerAccessControlRecord> record, QString initialNodeId = QString());

} // namespace tolvane
