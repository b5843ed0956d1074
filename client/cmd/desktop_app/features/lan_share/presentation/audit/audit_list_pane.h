#pragma once

// The list side of the compute audit page: the search field and outcome filter, one tile per
// receipt that passes them, and a footer that loads more, shows its progress or its failure with
// a retry; the empty view when nothing passes. Plus the first page's error view.
//
//   auto* pane = new AuditListPane;          // the filters stay while the list below is redrawn
//   pane->showRecords(state, filtered, selectedId);
//   connect(pane, &AuditListPane::recordChosen, ...);

#include "features/lan_share/presentation/audit/audit_format.h"
#include "features/lan_share/state/lan_compute_audit_notifier.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace tolvane {

class TintedBox;

class AuditRecordTile : public QWidget {
    Q_OBJECT
public:
    AuditRecordTile(const LanComputeReceiptAuditRecord& record, bool selected, QWidget* parent = nullptr);

    bool selected() const { return selected_; }
    void setSelected(bool selected);
    const QString& executionId() const { return executionId_; }

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selected_;
    QString executionId_;
    TintedBox* card_;
};

class AuditListPane : public QWidget {
    Q_OBJECT
public:
    explicit AuditListPane(QWidget* parent = nullptr);

    // Marks the record shown beside the list, among the tiles there are.
    void markShown(const std::optional<QString>& executionId);
    void showRecords(const LanComputeAuditState& state, const QList<LanComputeReceiptAuditRecord>& filtered,
        const std::optional<QString>& selectedId);
    QLineEdit* searchField() const { return search_; }
    AuditOutcomeFilter filter() const { return filter_; }
    void setFilter(AuditOutcomeFilter filter);

signals:
    void queryChanged(const QString& text);
    void queryCleared();
    void filterChosen(AuditOutcomeFilter filter);
    void loadMoreRequested();
    void recordChosen(const LanComputeReceiptAuditRecord& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutFilters();
    QWidget* buildFooter(const LanComputeAuditState& state);

    AuditOutcomeFilter filter_ = AuditOutcomeFilter::all;
    QWidget* filters_;
    QLineEdit* search_;
    QWidget* clear_;
    QWidget* segments_;
    QList<QAbstractButton*> segmentButtons_;
    int filtersCompact_ = -1;
    QVBoxLayout* list_;
};

// The first page failed: an error icon, "执行记录加载失败" and a focused retry button.
QWidget* auditErrorView(std::function<void()> retry);

} // namespace tolvane
