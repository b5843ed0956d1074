#pragma once

// The pieces of the credit ledger page and the credit summary card: cards, metrics, an entry's
// tile with its chips and badge, the empty state and the inline failure with its retry.

#include "features/credits/presentation/credit_ledger_labels.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class Follow;
class TintedBox;

// A card of the page: rounded, outlined, with 20 of padding; `column` receives its rows.
TintedBox* ledgerCard(QVBoxLayout** column, const QString& key = {});
// A label over a large bold value on the primary container at 35 %, both set again on each change
// `follow` tells.
QWidget* balanceMetric(const QString& glyph, const Follow& follow, std::function<QString()> label, std::function<qint64()> value,
                       const QString& key = {});
QWidget* effectChip(const EffectSpec& spec);
QWidget* settlementBadge(lic::CreditLedgerSettlementStatus status);
// `openRecord` opens a referral record by its binding id; `spaces` name the entry's space.
QWidget* ledgerEntryTile(const lic::CreditLedgerEntryView& entry, std::function<void(const QString&)> openRecord,
                         const QList<WorkspaceItem>& spaces = {});
// What the ledger shows with no entries, worded for the direction `direction` gives.
QWidget* ledgerEmptyState(const Follow& follow, std::function<lic::CreditLedgerDirection()> direction);

// "积分数据加载失败" with a retry button carrying `key`: on a line of its own under what was
// loaded (compact), or standing for it.
class InlineFailure : public QWidget {
    Q_OBJECT
public:
    InlineFailure(const QString& key, std::function<void()> retry, QWidget* parent = nullptr);
    void setCompact(bool compact);

private:
    QBoxLayout* layout_;
};
// A spinner announced with `label`.
QWidget* announcedSpinner(const QString& label);

}  // namespace tolvane
