#pragma once

// The body of the transfer audit dialog: the filter row and the records, loaded a page at a time.
// A filter change or a retry starts over at once; "加载更多" appends the next page; a load that
// ends after the dialog closed changes nothing.

#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_editor.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class P2PTransferAuditList : public QWidget {
    Q_OBJECT
public:
    P2PTransferAuditList(TransferAuditContext context, QWidget* parent = nullptr);

    // Starts over (`reset`) or appends the next page; a second append while one runs is ignored.
    QCoro::Task<void> load(bool reset);
    const QList<lan::P2PFileTransferAuditRecord>& records() const { return records_; }

private:
    void render();
    QWidget* recordRow(const lan::P2PFileTransferAuditRecord& record);
    QCoro::Task<void> openRecord(lan::P2PFileTransferAuditRecord record);

    TransferAuditContext context_;
    QVBoxLayout* body_ = nullptr;
    QList<lan::P2PFileTransferAuditRecord> records_;
    std::optional<lan::P2PFileTransferAuditRole> role_;
    std::optional<lan::P2PFileTransferResult> result_;
    bool includeArchived_ = false;
    bool includeTombstoned_ = false;
    bool loading_ = true;
    quint64 generation_ = 0;
    QString nextPageToken_;
    std::optional<QString> error_;
};

} // namespace tolvane
