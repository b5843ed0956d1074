#pragma once

// The body of the transfer audit dialog: the filter row and the records, loaded a page at a time.
// A filter change or a retry starts over at once; "加载更多" appends the next page; a load that
// ends after the dialog closed changes nothing. Its views are built once, and each record keeps
// its row (by its audit id) while the dialog is open: a filter hides the rows of the records it
// leaves out and shows them again, set to the record as last read, when they are listed again.

#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_editor.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AuditRecordRow;

class P2PTransferAuditList : public QWidget {
    Q_OBJECT
public:
    P2PTransferAuditList(TransferAuditContext context, QWidget* parent = nullptr);
    ~P2PTransferAuditList() override;

    // Starts over (`reset`) or appends the next page; a second append while one runs is ignored.
    QCoro::Task<void> load(bool reset);
    const QList<lan::P2PFileTransferAuditRecord>& records() const { return records_; }

signals:
    // Each time the list shows another state.
    void changed();

private:
    void render();
    void buildBody(QVBoxLayout* body);
    // Takes `record` as the one last read of its audit id.
    void remember(const lan::P2PFileTransferAuditRecord& record);
    QCoro::Task<void> openRecord(lan::P2PFileTransferAuditRecord record);

    TransferAuditContext context_;
    QWidget* spinner_ = nullptr;
    QWidget* errorState_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* listed_ = nullptr;
    QWidget* inlineError_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QPushButton* more_ = nullptr;
    // Every record read since the dialog opened, by its audit id, in the order first read.
    QList<lan::P2PFileTransferAuditRecord> seen_;
    std::unique_ptr<KeyedWidgets<lan::P2PFileTransferAuditRecord, AuditRecordRow>> kept_;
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
