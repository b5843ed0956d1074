/*
 * Builds the market page and runs its install, upgrade and cancel flows. The constructor lays out
 * the fixed parts once; rebuild() empties and refills body_ whenever one of the three notifiers
 * reports a change or setFlow() stores a new flow. Cards send their button presses back to
 * coroutines here, which note their progress in flows_, so it is still there when a card is
 * replaced. The page can be destroyed while a dialog or request is open, so the coroutines check a
 * QPointer to it before they touch a member after a wait.
 */
#include "features/mcp/presentation/views/mcp_market_page.h"

#include "features/mcp/data/mcp_market_installed.h"
#include "features/mcp/presentation/views/mcp_install_audit_card.h"
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/state/mcp_install_audits_notifier.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/lazy_scroll_slot.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// About one card's height, held by a card not built yet.
constexpr int kCardPlaceholderHeight = 150;

QWidget* experimentalNotice()
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        QColor fill = theme.colorScheme.tertiaryContainer;
        return TintedBox::Look{fill, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    box->setObjectName(QStringLiteral("mcp_market_experimental_notice"));
    auto* line = rowLayout(box, {14, 12, 14, 12}, 10);
    const ColorFn ink = [](const ThemeData& theme) { return theme.colorScheme.onTertiaryContainer; };
    line->addWidget(glyphLabel(QStringLiteral("science"), 20, ink), 0, Qt::AlignTop);
    auto* text = columnLayout(2);
    text->addWidget(themedLabel(t("settings.mcp.market_experimental_title", "实验能力"),
        styleLook(&TextTheme::titleSmall, ink, 1.0, QFont::Bold)));
    text->addWidget(themedLabel(t("settings.mcp.market_experimental_desc",
                                    "第三方 MCP 服务不属于 V1 默认承诺；安装前请核对来源、权限与数据范围。"),
        styleLook(&TextTheme::bodySmall, ink)));
    line->addLayout(text, 1);
    return box;
}

QWidget* emptyMarket()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mcp_market_empty"));
    auto* column = columnLayout(box, {0, 48, 0, 48}, 12);
    column->addWidget(glyphLabel(QStringLiteral("extension_off"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(t("settings.mcp.market_empty", "暂无 MCP 广场缓存"),
                          styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
    return box;
}

// A count below 1 gets the plain wording, so an install that found nothing does not announce 0
// tools; a count of 3 is put in place of {count}.
QString installedText(int tools)
{
    if (tools < 1)
        return t("settings.mcp.market.install_done", "安装完成。");
    return tolvane::tr(QStringLiteral("settings.mcp.market.install_done_tools"), QStringLiteral("安装完成，已发现 {count} 个工具。"),
        {{QStringLiteral("count"), tools}});
}

} // namespace

// The notifiers are held as references, so they have to outlive the page. The header widgets and
// body_ must exist before the first rebuild(), which writes to them.
MCPMarketPage::MCPMarketPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
    , market_(scope.read(mcpMarketProvider))
    , audits_(scope.read(mcpInstallAuditsProvider))
    , servers_(scope.read(mcpServersProvider))
    , feedback_(scope.read(appFeedbackProvider))
{
    setObjectName(QStringLiteral("mcp_market_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    QVBoxLayout* column = addScrollingColumn(outer, 12, {24, 12, 24, 24});

    auto* header = rowLayout(12);
    header->addWidget(glyphLabel(QStringLiteral("storefront"), 28, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(t("settings.mcp.market_title", "MCP 广场"),
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, QFont::Bold)));
    // Starts empty; rebuild() fills in the count from the market state.
    count_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("mcp_market_installable_count"));
    titles->addWidget(count_);
    header->addLayout(titles, 1);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("mcp_market_refresh"));
    refreshBusy_ = new ButtonBusyIcon(refresh_, QStringLiteral("refresh"));
    connect(refresh_, &QToolButton::clicked, this, &MCPMarketPage::load);
    header->addWidget(refresh_);
    column->addLayout(header);

    column->addWidget(experimentalNotice());

    auto* searchRow = rowLayout(8);
    searchRow->addWidget(glyphLabel(QStringLiteral("search"), 20, onSurfaceVariant()));
    auto* field = new ThemedTextField(t("settings.mcp.market_search_hint", "搜索名称、描述或来源"),
        QStringLiteral("mcp_market_search"));
    search_ = field->lineEdit();
    auto* clear = new QAction(t("common.clear", "清除"), this);
    themedGlyphIcon(search_, clear, QStringLiteral("close"), 20, onSurfaceVariant(), [clear](const QIcon& icon) { clear->setIcon(icon); });
    clear->setObjectName(QStringLiteral("mcp_market_search_clear"));
    clear->setToolTip(clear->text());
    search_->addAction(clear, QLineEdit::TrailingPosition);
    // Set by hand because textChanged reports changes only, and the field starts empty.
    clear->setVisible(false);
    connect(search_, &QLineEdit::textChanged, clear, [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    connect(search_, &QLineEdit::returnPressed, this, &MCPMarketPage::load);
    // The field is emptied first because load() reads its text; emptying it also hides this action
    // through textChanged.
    connect(clear, &QAction::triggered, this, [this] {
        search_->clear();
        load();
    });
    searchRow->addWidget(field, 1);
    column->addLayout(searchRow);

    // The changing part has a layout of its own, so a rebuild leaves the header and the search
    // field, with what is being typed in it, untouched.
    body_ = columnLayout(12);
    column->addLayout(body_, 1);

    // All three states feed the same list: a card needs its market entry, and the install records
    // and configured servers together tell whether that entry is installed. The loads may finish
    // in any order, and each one redraws.
    connect(&market_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    connect(&audits_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    connect(&servers_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    rebuild();
    // Runs once control is back in the event loop, after the constructor has returned. With the
    // page as context the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] {
        launchGuarded(market_.load());
        launchGuarded(audits_.load());
        // The configured servers tell which entries are installed already.
        launchGuarded(servers_.load());
    });
}

// A search text of "  git " is sent as "git", and blanks alone as an empty text. The configured
// servers are not loaded again here.
void MCPMarketPage::load()
{
    launchGuarded(market_.load(search_->text().trimmed()));
    launchGuarded(audits_.load());
}

// Replaces the whole stored flow and redraws at once, before returning. The card whose button
// started the flow is taken out of the list by that redraw, so callers must not rely on it
// afterwards.
void MCPMarketPage::setFlow(const QString& marketId, MCPMarketCardFlow flow)
{
    flows_[marketId] = std::move(flow);
    rebuild();
}

// Goes through three waits: the plan, the user's answer in the dialog, and the install. The entry
// is taken by value because the coroutine runs on after the lambda that started it has returned
// and the card has been replaced.
QCoro::Task<void> MCPMarketPage::prepareAndInstall(MCPMarketEntry entry)
{
    // Becomes null when the page is destroyed. Locals stay usable after a wait, members only once
    // this has been checked.
    QPointer<MCPMarketPage> self = this;
    // A working copy that setFlow() writes back whole at each step. An id not seen before gets a
    // default flow here.
    MCPMarketCardFlow flow = flows_[entry.marketId];
    flow.preparing = true;
    setFlow(entry.marketId, flow);
    QCoro::Task<MCPOutcome<MCPServerInstallPlan>> preparing = market_.prepareInstall(entry);
    const MCPOutcome<MCPServerInstallPlan> prepared = co_await std::move(preparing);
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so a failed plan and an open dialog both leave the
    // card out of its preparing state.
    flow.preparing = false;
    setFlow(entry.marketId, flow);
    const auto* plan = std::get_if<MCPServerInstallPlan>(&prepared);
    if (!plan) {
        feedback_.error(t("settings.mcp.market.prepare_install_failed", "无法生成安装计划，请刷新广场后重试。"));
        co_return;
    }
    QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
        MCPInstallPlanDialog::ask(this, *plan, InstallPlanVariant::market);
    std::optional<std::vector<MCPInstallSecretInput>> secrets = co_await std::move(asking);
    // This tests the optional, not the list in it: no answer ends the flow silently, with nothing
    // to undo, while an answer with an empty list still goes on to the install.
    if (!self || !secrets)
        co_return;
    flow.installing = true;
    setFlow(entry.marketId, flow);
    // The secrets are moved on, so they must not be read here again.
    QCoro::Task<MCPOutcome<MCPInstallResult>> installing = servers_.installServer(*plan, std::move(*secrets));
    const MCPOutcome<MCPInstallResult> installed = co_await std::move(installing);
    if (!self)
        co_return;
    flow.installing = false;
    setFlow(entry.marketId, flow);
    const auto* result = std::get_if<MCPInstallResult>(&installed);
    if (!result) {
        feedback_.error(t("settings.mcp.market.install_failed", "安装未完成，配置和工具目录保持不变。"));
        co_return;
    }
    feedback_.success(installedText(result->toolsDiscovered));
    // Brings in the record of the new install, which rebuild() uses to match entries with servers.
    // Nothing touches the page after this wait, so no further check is needed.
    co_await audits_.load();
}

// Takes the same steps as prepareAndInstall(), but the flow keeps the whole upgrade plan while it
// runs, because cancelUpgrade() needs the session id in it. The dialog is shown the target plan
// only; the server notifier gets the full upgrade plan.
QCoro::Task<void> MCPMarketPage::prepareAndUpgrade(MCPMarketEntry entry, QString serverId)
{
    QPointer<MCPMarketPage> self = this;
    MCPMarketCardFlow flow = flows_[entry.marketId];
    flow.preparing = true;
    setFlow(entry.marketId, flow);
    QCoro::Task<MCPOutcome<MCPServerUpgradePlan>> preparing = market_.prepareUpgrade(entry, serverId);
    const MCPOutcome<MCPServerUpgradePlan> prepared = co_await std::move(preparing);
    if (!self)
        co_return;
    flow.preparing = false;
    setFlow(entry.marketId, flow);
    const auto* plan = std::get_if<MCPServerUpgradePlan>(&prepared);
    if (!plan) {
        feedback_.error(t("settings.mcp.market.prepare_upgrade_failed", "无法生成升级计划，请刷新广场后重试。"));
        co_return;
    }
    QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
        MCPInstallPlanDialog::ask(this, plan->targetPlan, InstallPlanVariant::market);
    std::optional<std::vector<MCPInstallSecretInput>> secrets = co_await std::move(asking);
    if (!self || !secrets)
        co_return;
    // Stored before the upgrade starts, so a cancel pressed while it runs finds its session.
    flow.activeUpgrade = *plan;
    setFlow(entry.marketId, flow);
    QCoro::Task<MCPOutcome<MCPInstallResult>> upgrading = servers_.upgradeServer(*plan, std::move(*secrets));
    const MCPOutcome<MCPInstallResult> upgraded = co_await std::move(upgrading);
    if (!self)
        co_return;
    // Reset whatever the outcome was; from here on cancelUpgrade() returns without asking.
    flow.activeUpgrade.reset();
    setFlow(entry.marketId, flow);
    // Every attempt leaves a record, a failed or cancelled one too.
    co_await audits_.load();
    // The reload was one more wait, so the page is checked again before the message is shown.
    if (!self)
        co_return;
    const auto* result = std::get_if<MCPInstallResult>(&upgraded);
    if (!result) {
        feedback_.error(t("settings.mcp.market.upgrade_failed", "升级未完成，旧配置和工具目录已恢复。"));
        co_return;
    }
    feedback_.success(tolvane::tr(QStringLiteral("settings.mcp.market.upgrade_done"), QStringLiteral("升级完成，已发现 {count} 个工具。"),
        {{QStringLiteral("count"), result->toolsDiscovered}}));
}

QCoro::Task<void> MCPMarketPage::cancelUpgrade(QString marketId)
{
    // Looks the id up with find() rather than [], so a cancel for an unknown id adds no flow.
    const auto found = flows_.find(marketId);
    if (found == flows_.end() || !found->second.activeUpgrade)
        co_return;
    QPointer<MCPMarketPage> self = this;
    // The running upgrade clears the flow when it returns; each press asks once more.
    const bool requested = co_await servers_.cancelUpgrade(found->second.activeUpgrade->sessionId);
    if (!self)
        co_return;
    // True means the request was taken, not that the upgrade has ended. The running
    // prepareAndUpgrade() still reports its own outcome.
    if (requested)
        feedback_.success(t("settings.mcp.market.cancel_requested", "已请求取消升级，正在恢复旧配置。"));
    else
        feedback_.error(t("settings.mcp.market.cancel_refused", "升级已结束或暂时无法取消。"));
}

// The card gets the flow as it stands now; a later change reaches the screen through a new card.
// The handlers copy the entry and the server id, since a press comes long after the caller's
// references are gone.
QWidget* MCPMarketPage::card(const MCPMarketEntry& entry, const std::optional<QString>& installed)
{
    auto* card = new MCPMarketCard(entry, installed, flows_[entry.marketId]);
    connect(card, &MCPMarketCard::installRequested, this, [this, entry] { launchGuarded(prepareAndInstall(entry)); });
    // An upgrade needs the id of the installed server, so without one the press is ignored.
    connect(card, &MCPMarketCard::upgradeRequested, this, [this, entry, installed] {
        if (installed)
            launchGuarded(prepareAndUpgrade(entry, *installed));
    });
    connect(card, &MCPMarketCard::cancelUpgradeRequested, this,
        [this, id = entry.marketId] { launchGuarded(cancelUpgrade(id)); });
    return card;
}

void MCPMarketPage::rebuild()
{
    const MCPMarketState& market = market_.state();
    const MCPInstallAuditsState& audits = audits_.state();

    // The number is the market's total, not the length of the entry list below.
    count_->setText(tolvane::tr(QStringLiteral("settings.mcp.market_installable_count"), QStringLiteral("{count} 个可安装服务"),
        {{QStringLiteral("count"), market.total}}));
    refresh_->setEnabled(!market.isLoading);
    refreshBusy_->setBusy(market.isLoading);

    clearLayout(body_);
    // Does not return: entries still held from an earlier load stay listed under the message.
    if (market.failure) {
        QLabel* failure = themedLabel(tolvane::tr(mcpFeatureFailureKey(*market.failure),
                                          QStringLiteral("暂时无法读取 MCP 广场缓存，请稍后重试。")),
            styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.error; }),
            QStringLiteral("mcp_market_failure"));
        body_->addWidget(failure);
    }
    if (audits.isLoading || !audits.records.empty())
        body_->addWidget(new MCPInstallAuditCard(audits));
    // An empty list counts as an empty market only when no load is running, so a first load does
    // not show this text.
    if (market.entries.empty() && !market.isLoading) {
        body_->addWidget(emptyMarket(), 1);
        return;
    }
    const std::vector<MCPServer>& servers = servers_.state().servers;
    for (const MCPMarketEntry& entry : market.entries) {
        // Worked out anew on each rebuild, so an entry turns into an installed one as soon as the
        // records and servers say so.
        const std::optional<QString> installed = installedServerId(entry, audits.records, servers);
        // The slot may build its card much later, when it scrolls into view, so it holds copies of
        // the entry and the id rather than references into the notifiers' states.
        auto* slot = new LazyScrollSlot([this, entry, installed] { return card(entry, installed); }, kCardPlaceholderHeight);
        // Ids are only added, so a card seen before a search is also built at once when a later
        // search brings its entry back.
        connect(slot, &LazyScrollSlot::built, this, [this, id = entry.marketId] { builtCards_.insert(id); });
        // A card the user has seen is built again at once, so the list does not shift under them.
        if (builtCards_.contains(entry.marketId))
            slot->ensureBuilt();
        body_->addWidget(slot);
    }
    // Takes the spare height, so a short list stays at the top.
    body_->addStretch(1);
}

} // namespace tolvane
