/*
 * Shows the credit balance and a filterable, paged list of ledger entries in two panels. The load
 * coroutines write the page's fields, then the render functions emit stateChanged, and the bound
 * widgets re-read the fields on that signal; a change of a field without the signal stays
 * invisible. Balance and ledger load independently, each with a generation number that lets an
 * answer be dropped once a newer load has replaced it. The first show starts both, and the refresh
 * button, the retry buttons, the direction filter and "load more" start them again.
 */
#include "features/credits/presentation/credit_ledger_page.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/keyed_widgets.h"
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

// Page width, in pixels, from which the panels stand side by side.
constexpr int kWideFrom = 1200;
constexpr int kGap = 16;

}  // namespace

// The empty space id asks for the entries of all spaces. The license service is read once, so the
// page keeps this instance for its whole life. Tiles are keyed by entry id, which is why
// loadLedger lets no id into the list twice.
CreditLedgerPage::CreditLedgerPage(ProviderContainer& scope, Push push, QWidget* parent)
    : SettingsSubPage(t("settings.credit_ledger.title", "积分明细"), parent), scope_(scope), push_(std::move(push)),
      dataSource_(QString(), scope.read(licenseServiceProvider)),
      tiles_({.keyOf = [](const lic::CreditLedgerEntryView& entry) { return QString::fromStdString(entry.entry_id()); },
              .make = [this](const lic::CreditLedgerEntryView& entry) { return makeTile(entry); }})
{
    setObjectName(QStringLiteral("credit_ledger_page"));
    scrollArea()->setObjectName(QStringLiteral("credit_ledger_list"));

    QToolButton* earn = appIconButton(IconButtonVariant::standard, QStringLiteral("card_giftcard"),
                                      tolvane::tr(QStringLiteral("earn.title")), MCPDebugKeys::navRoute(QStringLiteral("/earn-credits")));
    connect(earn, &QToolButton::clicked, this, [this] { push_(QStringLiteral("/earn-credits")); });
    actions()->addWidget(earn);
    // Has to exist before render(), which sets its enabled state.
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
    // Both builders come before render(): they create the metrics layout and the entries column
    // that it works on.
    buildBalance();
    buildLedger();
    render();
}

// A widget gets a show event each time it reappears; `started_` limits the automatic load to the
// first. The timer is tied to the page, so it does not fire if the page is destroyed before.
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

// Acts only when the width crosses the threshold, so the balance panel keeps the width it got at
// the crossing. At 1200 that is 312 (26 percent), at 1600 the cap of 320. Going back to narrow
// lifts both limits again, or the panel would stay at its fixed width in the stacked layout.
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
    // Top alignment keeps the balance card at its own height beside a long ledger.
    panels_->setAlignment(balancePanel_, wide ? Qt::AlignTop : Qt::Alignment());
}

// Raises both loading flags before the first render, so the refresh button stays disabled until
// the slower of the two loads is done.
QCoro::Task<void> CreditLedgerPage::reload()
{
    QPointer<CreditLedgerPage> self(this);
    balanceLoading_ = true;
    ledgerLoading_ = true;
    balanceFailed_ = false;
    ledgerFailed_ = false;
    render();
    // A QCoro task starts running when it is created, so both requests are under way before the
    // first is awaited. Awaiting each call directly would run them one after the other.
    QCoro::Task<void> balance = loadBalance();
    QCoro::Task<void> ledger = loadLedger(true);
    co_await std::move(balance);
    co_await std::move(ledger);
}

// Reads the balance and publishes it. None and an exception both count as failure, and then the
// balance shown before is kept. Also run on its own by the retry button.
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
    // The page may have been destroyed during the wait, so `self` is tested before any member is
    // touched. An outdated answer returns without changing the flags, which by then belong to the
    // newer load.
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

// With `reset` it loads the first page of the current direction, otherwise the page after the last
// one loaded. A further page is refused while one is loading or when there is no cursor.
QCoro::Task<void> CreditLedgerPage::loadLedger(bool reset)
{
    if (!reset && (loadingMore_ || !nextCursor_)) {
        co_return;
    }
    QPointer<CreditLedgerPage> self(this);
    // Only a reset starts a new generation. A further page borrows the current one, so a refresh
    // or filter change begun meanwhile makes its late answer void.
    if (reset) {
        ++ledgerGeneration_;
    }
    const quint64 generation = ledgerGeneration_;
    // The direction and cursor are copied before the wait, as the members may change during it.
    const lic::CreditLedgerDirection direction = direction_;
    std::optional<brivanta::common::CreditLedgerCursor> cursor;
    if (reset) {
        ledgerLoading_ = true;
        loadingMore_ = false;
        ledgerFailed_ = false;
        // Without a cursor "load more" cannot run beside the reset. The entries themselves stay
        // until the new page has arrived, so a refresh does not blank the list.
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
    // The entries stay, and after a failed further page so does `nextCursor_`: the retry asks for
    // the same page again.
    if (failed) {
        self->ledgerLoading_ = false;
        self->loadingMore_ = false;
        self->ledgerFailed_ = true;
        self->lastLoadWasReset_ = reset;
    } else {
        if (reset) {
            self->entries_.clear();
        }
        // Pages can overlap when entries are added between two requests. With a and b loaded and a
        // page of b and c, insert() reports b as known and the list becomes a, b, c.
        std::set<std::string> seen;
        for (const auto& entry : self->entries_) {
            seen.insert(entry.entry_id());
        }
        for (const auto& entry : response.entries()) {
            if (seen.insert(entry.entry_id()).second) {
                self->entries_.append(entry);
            }
        }
        // The count the server reports, which can be larger than the number of entries loaded.
        self->total_ = response.total();
        // A reply without a cursor is the last page; clearing the old one hides the "load more"
        // button.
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

// Repeats the kind of load that failed: the first page after a failed reset, the next page
// otherwise.
void CreditLedgerPage::retryLedger()
{
    launchGuarded(loadLedger(lastLoadWasReset_));
}

// Empties the list at once, unlike a refresh, so entries of the old direction do not stand under
// the new filter while it loads. The reset also voids a load still in flight.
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
}

void CreditLedgerPage::renderBalance()
{
    // Side by side once the panel is wide enough for both, as it stands when a balance arrives.
    if (balance_) {
        // In the wide page layout the panel is at most 320 wide, so the two metrics are stacked
        // there.
        metrics_->setDirection(balancePanel_->width() >= 600 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    refresh_->setEnabled(!balanceLoading_ && !ledgerLoading_);
    emit stateChanged();
}

// Brings the tiles in line with `entries_` and then announces the change. `listed_` must be filled
// before the signal, because each tile's visibility is looked up in it. If a, b and c were loaded
// and the filter now lists only b, the order becomes b, a, c with a and c hidden. Ids are not
// removed from `loaded_`, so it grows with what the user has browsed.
void CreditLedgerPage::renderLedger()
{
    // The tiles of entries loaded before (another direction, a page refreshed) stay, out of sight,
    // after those listed: a filter turned back shows them again.
    QList<lic::CreditLedgerEntryView> kept = entries_;
    listed_.clear();
    for (const auto& entry : entries_) {
        listed_.insert(QString::fromStdString(entry.entry_id()));
    }
    for (const auto& entry : std::as_const(loaded_)) {
        if (!listed_.contains(QString::fromStdString(entry.entry_id()))) {
            kept.append(entry);
        }
    }
    loaded_ = kept;
    placeInOrder(entriesColumn_, tiles_.sync(loaded_));
    refresh_->setEnabled(!balanceLoading_ && !ledgerLoading_);
    emit stateChanged();
}

// Creates the panel's widgets once; afterwards the bindings alone show, hide and word them.
void CreditLedgerPage::buildBalance()
{
    const Follow shown(this, &CreditLedgerPage::stateChanged);
    auto* title = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    bindText(title, shown, [] { return t("settings.credit_ledger.balance_title", "积分余额"); });
    balanceColumn_->addWidget(title);
    auto* spinner = announcedSpinner(t("settings.credit_ledger.balance_loading", "正在加载积分余额"));
    // Only while no balance is known: a refresh leaves the old numbers in place without a spinner.
    bindShown(spinner, shown, [this] { return balanceLoading_ && !balance_; });
    balanceColumn_->addWidget(spinner);

    auto* metrics = new QWidget;
    metrics_ = new QBoxLayout(QBoxLayout::TopToBottom, metrics);
    metrics_->setContentsMargins(0, 0, 0, 0);
    metrics_->setSpacing(12);
    // The 0 in the value functions keeps them from reading an empty optional; the whole block is
    // hidden then.
    metrics_->addWidget(balanceMetric(QStringLiteral("account_balance_wallet"), shown,
                                      [] { return t("settings.credit_ledger.available", "可用积分"); },
                                      [this] { return balance_ ? balance_->balance() : 0; },
                                      QStringLiteral("credit_ledger_available_balance")));
    metrics_->addWidget(balanceMetric(QStringLiteral("lock_clock"), shown,
                                      [] { return t("settings.credit_ledger.reserved", "冻结积分"); },
                                      [this] { return balance_ ? balance_->reserved_balance() : 0; },
                                      QStringLiteral("credit_ledger_reserved_balance")));
    bindShown(metrics, shown, [this] { return balance_.has_value(); });
    balanceColumn_->addWidget(metrics);

    // Under the balance last known, or standing for it when none is.
    auto* failure = new InlineFailure(QStringLiteral("credit_ledger_balance_retry"), [this] { launchGuarded(loadBalance()); });
    bindValue(failure, shown, [this] { return balance_.has_value(); }, &InlineFailure::setCompact);
    // With a balance the line appears only after a failed read. Without one it appears as soon as
    // nothing is loading.
    bindShown(failure, shown, [this] { return balance_ ? balanceFailed_ : !balanceLoading_; });
    balanceColumn_->addWidget(failure);
}

void CreditLedgerPage::buildLedger()
{
    const Follow shown(this, &CreditLedgerPage::stateChanged);
    auto* header = new QHBoxLayout;
    auto* title = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    bindText(title, shown, [] { return t("settings.credit_ledger.records", "积分流水"); });
    header->addWidget(title, 1);
    auto* total = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("credit_ledger_total"));
    bindText(total, shown, [this] {
        // Qualified because an unqualified tr in a QObject member finds QObject's own.
        return tolvane::tr(QStringLiteral("settings.credit_ledger.total"), QStringLiteral("共 {count} 条"), {{QStringLiteral("count"), total_}});
    });
    header->addWidget(total);
    ledgerColumn_->addLayout(header);

    auto* segments = new QWidget;
    segments->setObjectName(QStringLiteral("credit_ledger_direction_filter"));
    auto* segmentRow = rowLayout(segments, {0, 0, 0, 0}, 8);
    // A button group is exclusive by default, so clicking the checked segment does not uncheck it.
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
        QPushButton* segment = appButton(ButtonVariant::filterChip, QString(),
                                         QStringLiteral("credit_ledger_filter_") + QLatin1String(choice.name));
        // Captures copies of the literal pointers, as `choices` is gone when this function returns
        // and the binding runs later.
        bindText(segment, shown, [key = choice.key, fallback = choice.fallback] { return t(key, fallback); });
        segment->setCheckable(true);
        filter_->addButton(segment);
        const lic::CreditLedgerDirection direction = choice.direction;
        bindChecked(segment, shown, [this, direction] { return direction == direction_; });
        connect(segment, &QPushButton::clicked, this, [this, direction] { selectDirection(direction); });
        segmentRow->addWidget(segment);
    }
    segmentRow->addStretch(1);
    ledgerColumn_->addWidget(segments);

    // Loading counts as such only with an empty list. The spinner, the empty state and the failure
    // line all build on this test, so no two of them show together.
    const auto loading = [this] { return ledgerLoading_ && entries_.isEmpty(); };
    auto* spinner = announcedSpinner(t("settings.credit_ledger.records_loading", "正在加载积分流水"));
    bindShown(spinner, shown, loading);
    ledgerColumn_->addWidget(spinner);
    auto* empty = ledgerEmptyState(shown, [this] { return direction_; });
    bindShown(empty, shown, [this, loading] { return !loading() && !ledgerFailed_ && entries_.isEmpty(); });
    ledgerColumn_->addWidget(empty);

    auto* entries = new QWidget;
    entriesColumn_ = columnLayout(entries, {0, 0, 0, 0}, 12);
    bindShown(entries, shown, [this] { return !entries_.isEmpty(); });
    ledgerColumn_->addWidget(entries);

    // Under the entries loaded, or standing for them when none are.
    auto* failure = new InlineFailure(QStringLiteral("credit_ledger_list_retry"), [this] { retryLedger(); });
    bindValue(failure, shown, [this] { return !entries_.isEmpty(); }, &InlineFailure::setCompact);
    bindShown(failure, shown, [this, loading] { return !loading() && ledgerFailed_; });
    ledgerColumn_->addWidget(failure);

    QPushButton* more = appButton(ButtonVariant::outlined, QString(), QStringLiteral("credit_ledger_load_more"));
    bindText(more, shown, [] { return t("settings.credit_ledger.load_more", "加载更多"); });
    auto* icon = new ButtonBusyIcon(more, QStringLiteral("expand_more"));
    // The disabled button shows the wait; loadLedger refuses a second further page on its own as
    // well.
    bindValue(more, shown, [this] { return loadingMore_; }, [icon](QPushButton* button, bool busy) {
        icon->setBusy(busy);
        button->setEnabled(!busy);
    });
    // After a failure the retry line takes this button's place.
    bindShown(more, shown, [this] { return !entries_.isEmpty() && !ledgerFailed_ && nextCursor_.has_value(); });
    connect(more, &QPushButton::clicked, this, [this] { launchGuarded(loadLedger(false)); });
    ledgerColumn_->addWidget(more, 0, Qt::AlignHCenter);
}

// Makes the tile of one entry and ties its visibility to `listed_`. The workspace list is read
// once, here. The binding captures the id by value, since `entry` is only a reference and the tile
// outlives this call.
QWidget* CreditLedgerPage::makeTile(const lic::CreditLedgerEntryView& entry)
{
    QWidget* tile = ledgerEntryTile(entry, [this](const QString& location) { push_(location); }, scope_.read(workspaceListProvider));
    bindShown(tile, Follow(this, &CreditLedgerPage::stateChanged),
              [this, id = QString::fromStdString(entry.entry_id())] { return listed_.contains(id); });
    return tile;
}

}  // namespace tolvane
