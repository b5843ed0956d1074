#pragma once

// The page of "/settings/credits": the balance and the ledger of credit movements, filtered by
// direction and loaded page by page. Late answers are dropped by the balance and ledger
// generations and the direction, so an older request never overwrites a newer one.
//
//   auto* page = new CreditLedgerPage(scope, [router](const QString& to) { router->push(to); });
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/credits/data/license_credit_ledger_data_source.h"
#include "features/credits/presentation/credit_ledger_labels.h"

#include "core/settings_rows/settings_sub_page.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>
#include <optional>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class CreditLedgerPage : public SettingsSubPage {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    using Push = std::function<void(const QString& location)>;

    CreditLedgerPage(ProviderContainer& scope, Push push, QWidget* parent = nullptr);

    QCoro::Task<void> reload();
    void selectDirection(lic::CreditLedgerDirection direction);

signals:
    // The balance or the ledger changed: the parts set themselves.
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadBalance();
    QCoro::Task<void> loadLedger(bool reset);
    void retryLedger();
    void render();
    void renderBalance();
    void renderLedger();
    void buildBalance();
    void buildLedger();
    QWidget* makeTile(const lic::CreditLedgerEntryView& entry);
    void arrange();

    ProviderContainer& scope_;
    Push push_;
    LicenseCreditLedgerDataSource dataSource_;
    // One tile per entry, kept by its id while the ledger is loaded page by page.
    KeyedWidgets<lic::CreditLedgerEntryView> tiles_;
    // Every entry loaded, those listed first; the ids of those listed.
    QList<lic::CreditLedgerEntryView> loaded_;
    QSet<QString> listed_;
    std::optional<CreditBalanceView> balance_;
    QList<lic::CreditLedgerEntryView> entries_;
    std::optional<brivanta::common::CreditLedgerCursor> nextCursor_;
    lic::CreditLedgerDirection direction_ = lic::CREDIT_LEDGER_DIRECTION_ALL;
    qint64 total_ = 0;
    bool balanceLoading_ = true;
    bool ledgerLoading_ = true;
    bool loadingMore_ = false;
    bool balanceFailed_ = false;
    bool ledgerFailed_ = false;
    bool lastLoadWasReset_ = true;
    quint64 balanceGeneration_ = 0;
    quint64 ledgerGeneration_ = 0;
    bool started_ = false;

    QToolButton* refresh_ = nullptr;
    QWidget* balancePanel_ = nullptr;
    QVBoxLayout* balanceColumn_ = nullptr;
    QBoxLayout* metrics_ = nullptr;
    QWidget* ledgerPanel_ = nullptr;
    QVBoxLayout* ledgerColumn_ = nullptr;
    QVBoxLayout* entriesColumn_ = nullptr;
    QButtonGroup* filter_ = nullptr;
    QBoxLayout* panels_ = nullptr;
    bool wide_ = false;
};

}  // namespace tolvane
