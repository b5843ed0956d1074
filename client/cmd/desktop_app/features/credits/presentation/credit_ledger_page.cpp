#include "features/credits/presentation/credit_ledger_page.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/system_info_streams.h"
#include "features/credits/data/credit_balance_notifier.h"
#include "features/credits/presentation/credit_ledger_views.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

namespace tolvane {

namespace {

constexpr int kWideFrom = 1200;
constexpr int kGap = 16;

}  // namespace

CreditLedgerPage::CreditLedgerPage(ProviderContainer& scope, Push push, QWidget* parent)
    : SettingsSubPage(t("settings.credit_ledger.title", "积分明细"), parent), scope_(scope), push_(std::move(push)),
      dataSource_(QString(), scope.read(licenseServiceProvider))
{
    setObjectName(QStringLiteral("credit_ledger_page"));
    scrollArea()->setObjectName(QStringLiteral("credit_ledger_list"));

    QToolButton* earn = appIconButton(IconButtonVariant::standard, QStringLiteral("card_giftcard"),
                                      tolvane::tr(QStringLiteral("earn.title")), MCPDebugKeys::navRoute(QStringLiteral("/earn-credits")));
    connect(earn, &QToolButton::clicked, this, [this] { push_(QStringLiteral("/earn-credits")); });
    actions()->addWidget(earn);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
                             QStringLiteral("credit_ledger_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] { launchGuarded(reload()); });
    actions()->addWidget(refresh_);

    balancePanel_ = ledgerCard(&balanceColumn_, QStringLiteral("credit_ledger_balance_panel"));
    ledgerPanel_ = ledgerCard(&ledgerColumn_, QStringLiteral("credit_ledger_records_panel"));
    auto* holder = new QWidget;
    panels_ = new QBoxLayout(QBoxLayout::TopToBottom, holder);
    panels_->setContentsMargins(0, 0, 0, 0);
    panels_->setSpacing(kGap);
    panels_->addWidget(balancePanel_);
    panels_->addWidget(ledgerPanel_, 1);
    column()->addWidget(holder);
    column()->addStretch(1);
    render();
}

void CreditLedgerPage::showEvent(QShowEvent* event)
{
    SettingsSubPage::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launchGuarded(reload()); });
}

void CreditLedgerPage::resizeEvent(QResizeEvent* event)
{
    SettingsSubPage::resizeEvent(event);
    arrange();
}

void CreditLedgerPage::arrange()
{
    const bool wide = width() >= kWideFrom;
    if (wide == wide_) {
        return;
    }
    wide_ = wide;
    panels_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int side = std::clamp(int(width() * 0.26), 240, 320);
    balancePanel_->setMaximumWidth(wide ? side : QWIDGETSIZE_MAX);
    balancePanel_->setMinimumWidth(wide ? side : 0);
    panels_->setAlignment(balancePanel_, wide ? Qt::AlignTop : Qt::Alignment());
}

QCoro::Task<void> CreditLedgerPage::reload()
{
    QPointer<CreditLedgerPage> self(this);
    balanceLoading_ = true;
    ledgerLoading_ = true;
    balanceFailed_ = false;
    ledgerFailed_ = false;
    render();
    QCoro::Task<void> balance = loadBalance();
    QCoro::Task<void> ledger = loadLedger(true);
    co_await std::move(balance);
    co_await std::move(ledger);
}

QCoro::Task<void> CreditLedgerPage::loadBalance()
{
    QPointer<CreditLedgerPage> self(this);
    const quint64 generation = ++balanceGeneration_;
    std::optional<CreditBalanceView> balance;
    bool threw = false;
    try {
        auto reading = dataSource_.getBalance();
        balance = co_await std::move(reading);
    } catch (...) {
        threw = true;
    }
    if (!self || self->balanceGeneration_ != generation) {
        co_return;
    }
    if (balance) {
        // Every other view of the balance shows the same value.
        self->scope_.read(creditBalanceProvider).applyBalance(*balance);
        self->balance_ = CreditBalanceView(*balance);
    }
    self->balanceLoading_ = false;
    self->balanceFailed_ = threw || !balance;
    self->renderBalance();
    self->refresh_->setEnabled(!self->balanceLoading_ && !self->ledgerLoading_);
}

QCoro::Task<void> CreditLedgerPage::loadLedger(bool reset)
{
    if (!reset && (loadingMore_ || !nextCursor_)) {
        co_return;
    }
    QPointer<CreditLedgerPage> self(this);
    if (reset) {
        ++ledgerGeneration_;
    }
    const quint64 generation = ledgerGeneration_;
    const lic::CreditLedgerDirection direction = direction_;
    std::optional<brivanta::common::CreditLedgerCursor> cursor;
    if (reset) {
        ledgerLoading_ = true;
        loadingMore_ = false;
        ledgerFailed_ = false;
        nextCursor_.reset();
    } else {
        loadingMore_ = true;
        cursor = nextCursor_;
    }
    renderLedger();
    lic::GetCreditLedgerResponse response;
    bool failed = false;
    try {
        auto reading = dataSource_.getLedger(cursor, direction, kPageSize);
        response = co_await std::move(reading);
        failed = !response.success();
    } catch (...) {
        failed = true;
    }
    if (!self || self->ledgerGeneration_ != generation || self->direction_ != direction) {
        co_return;
    }
    if (failed) {
        self->ledgerLoading_ = false;
        self->loadingMore_ = false;
        self->ledgerFailed_ = true;
        self->lastLoadWasReset_ = reset;
    } else {
        if (reset) {
            self->entries_.clear();
        }
        std::set<std::string> seen;
        for (const auto& entry : self->entries_) {
            seen.insert(entry.entry_id());
        }
        for (const auto& entry : response.entries()) {
            if (seen.insert(entry.entry_id()).second) {
                self->entries_.append(entry);
            }
        }
        self->total_ = response.total();
        self->nextCursor_.reset();
        if (response.has_next_cursor()) {
            self->nextCursor_ = response.next_cursor();
        }
        self->ledgerLoading_ = false;
        self->loadingMore_ = false;
        self->ledgerFailed_ = false;
        self->lastLoadWasReset_ = reset;
    }
    self->renderLedger();
    self->refresh_->setEnabled(!self->balanceLoading_ && !self->ledgerLoading_);
}

void CreditLedgerPage::retryLedger()
{
    launchGuarded(loadLedger(lastLoadWasReset_));
}

void CreditLedgerPage::selectDirection(lic::CreditLedgerDirection direction)
{
    if (direction == direction_) {
        return;
    }
    direction_ = direction;
    entries_.clear();
    nextCursor_.reset();
    total_ = 0;
    launchGuarded(loadLedger(true));
}

void CreditLedgerPage::render()
{
    renderBalance();
    renderLedger();
    refresh_->setEnabled(!balanceLoading_ && !ledgerLoading_);
}

void CreditLedgerPage::renderBalance()
{
    clearLayout(balanceColumn_);
    balanceColumn_->addWidget(themedLabel(t("settings.credit_ledger.balance_title", "积分余额"),
                                          styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    const auto retry = [this] { launchGuarded(loadBalance()); };
    if (balanceLoading_ && !balance_) {
        balanceColumn_->addWidget(announcedSpinner(t("settings.credit_ledger.balance_loading", "正在加载积分余额")));
        return;
    }
    if (!balance_) {
        balanceColumn_->addWidget(inlineFailure(QStringLiteral("credit_ledger_balance_retry"), retry, false));
        return;
    }
    const bool sideBySide = balancePanel_->width() >= 600;
    auto* metrics = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    metrics->setSpacing(12);
    metrics->addWidget(balanceMetric(QStringLiteral("account_balance_wallet"),
                                     t("settings.credit_ledger.available", "可用积分"), balance_->balance(),
                                     QStringLiteral("credit_ledger_available_balance")));
    metrics->addWidget(balanceMetric(QStringLiteral("lock_clock"), t("settings.credit_ledger.reserved", "冻结积分"),
                                     balance_->reserved_balance(), QStringLiteral("credit_ledger_reserved_balance")));
    balanceColumn_->addLayout(metrics);
    if (balanceFailed_) {
        balanceColumn_->addWidget(inlineFailure(QStringLiteral("credit_ledger_balance_retry"), retry, true));
    }
}

void CreditLedgerPage::renderLedger()
{
    clearLayout(ledgerColumn_);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(t("settings.credit_ledger.records", "积分流水"),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
                      1);
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("settings.credit_ledger.total"), QStringLiteral("共 {count} 条"),
                                     {{QStringLiteral("count"), total_}}),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                  QStringLiteral("credit_ledger_total")));
    ledgerColumn_->addLayout(header);

    auto* segments = new QWidget;
    segments->setObjectName(QStringLiteral("credit_ledger_direction_filter"));
    auto* segmentRow = rowLayout(segments, {0, 0, 0, 0}, 8);
    filter_ = new QButtonGroup(segments);
    const struct {
        lic::CreditLedgerDirection direction;
        const char* key;
        const char* fallback;
        const char* name;
    } choices[] = {
        {lic::CREDIT_LEDGER_DIRECTION_ALL, "settings.credit_ledger.filter_all", "全部", "all"},
        {lic::CREDIT_LEDGER_DIRECTION_INCOME, "settings.credit_ledger.filter_income", "收入", "income"},
        {lic::CREDIT_LEDGER_DIRECTION_SPEND, "settings.credit_ledger.filter_spend", "支出", "spend"},
    };
    for (const auto& choice : choices) {
        QPushButton* segment = appButton(ButtonVariant::filterChip, t(choice.key, choice.fallback),
                                         QStringLiteral("credit_ledger_filter_") + QLatin1String(choice.name));
        segment->setCheckable(true);
        segment->setChecked(choice.direction == direction_);
        filter_->addButton(segment);
        const lic::CreditLedgerDirection direction = choice.direction;
        connect(segment, &QPushButton::clicked, this, [this, direction] { selectDirection(direction); });
        segmentRow->addWidget(segment);
    }
    segmentRow->addStretch(1);
    ledgerColumn_->addWidget(segments);

    const auto retry = [this] { retryLedger(); };
    if (ledgerLoading_ && entries_.isEmpty()) {
        ledgerColumn_->addWidget(announcedSpinner(t("settings.credit_ledger.records_loading", "正在加载积分流水")));
        return;
    }
    if (ledgerFailed_ && entries_.isEmpty()) {
        ledgerColumn_->addWidget(inlineFailure(QStringLiteral("credit_ledger_list_retry"), retry, false));
        return;
    }
    if (entries_.isEmpty()) {
        ledgerColumn_->addWidget(ledgerEmptyState(direction_));
        return;
    }
    const auto open = [this](const QString& location) { push_(location); };
    const QList<WorkspaceItem> spaces = scope_.read(workspaceListProvider);
    for (const auto& entry : entries_) {
        ledgerColumn_->addWidget(ledgerEntryTile(entry, open, spaces));
    }
    if (ledgerFailed_) {
        ledgerColumn_->addWidget(inlineFailure(QStringLiteral("credit_ledger_list_retry"), retry, true));
    } else if (nextCursor_) {
        QPushButton* more = appButton(ButtonVariant::outlined, t("settings.credit_ledger.load_more", "加载更多"),
                                      QStringLiteral("credit_ledger_load_more"));
        auto* icon = new ButtonBusyIcon(more, QStringLiteral("expand_more"));
        icon->setBusy(loadingMore_);
        more->setEnabled(!loadingMore_);
        connect(more, &QPushButton::clicked, this, [this] { launchGuarded(loadLedger(false)); });
        ledgerColumn_->addWidget(more, 0, Qt::AlignHCenter);
    }
}

}  // namespace tolvane
