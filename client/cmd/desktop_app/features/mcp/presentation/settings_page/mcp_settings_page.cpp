/*
 * Shows the configured MCP servers, their tools with the web search card, and optionally a market,
 * as tabs over one stack. The lists live in notifiers read from the scope: a change there makes
 * the page sync its keyed rows, while bound widgets switch between progress, failure, empty text
 * and rows. Switches, dialogs and card actions start coroutines that call a notifier and report a
 * failure on the page. These can outlast the page, so they check a QPointer to it after waiting
 * and keep what else they need as copies or parameters.
 */
#include "features/mcp/presentation/settings_page/mcp_settings_page.h"

#include "features/mcp/presentation/import_dialog/mcp_json_import_dialog.h"
#include "features/mcp/presentation/removal_impact/mcp_removal_analysis.h"
#include "features/mcp/presentation/removal_impact/mcp_removal_impact_dialog.h"
#include "features/mcp/presentation/server_dialogs/mcp_server_dialog.h"
#include "features/mcp/presentation/web_search/web_search_card.h"
#include "features/mcp/state/web_search_config_notifier.h"
#include "features/mcp/presentation/views/mcp_card.h"
#include "features/mcp/presentation/views/mcp_failure_message.h"
#include "features/mcp/presentation/views/mcp_market_page.h"
#include "features/mcp/presentation/views/mcp_server_card.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/mcp/state/mcp_tools_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/underline_tab_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* sectionTitle(const QString& glyph, const QString& title)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 8, 0, 0}, 8);
    line->addWidget(glyphLabel(glyph, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    line->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, QFont::Bold)), 1);
    return row;
}

// A scrolling column for one tab.
QWidget* scrollingTab(QVBoxLayout*& column)
{
    auto* scroll = framelessScrollArea();
    // Neither the viewport nor the content fills its background, so the page's theme surface shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    // Set before setWidget, since a scroll area needs its content to have a layout by then. The
    // reference hands the column to the caller to fill.
    column = columnLayout(content, {24, 12, 24, 24}, 12);
    scroll->setWidget(content);
    return scroll;
}

QWidget* centredProgress(const QColor& color)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->addStretch(1);
    row->addWidget(new CircularProgress(28, 3, color));
    row->addStretch(1);
    return box;
}

QString toolSubtitle(const MCPTool& tool)
{
    return tool.serverName + QStringLiteral(" · ") + tool.description;
}

QLabel* mutedText(const QString& text, const QString& key = {})
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The scope and the notifiers are held by reference, so they must outlive the page. The functions
// given to serverRows_ and toolRows_ are for the syncs in showServers and showTools, which run
// once the columns for the rows exist.
MCPSettingsPage::MCPSettingsPage(ProviderContainer& scope, bool showMarket, QWidget* parent)
    : QWidget(parent), scope_(scope), showMarket_(showMarket), servers_(scope.read(mcpServersProvider)),
      tools_(scope.read(mcpToolsProvider)), webSearchConfig_(scope.read(webSearchConfigProvider)), tabs_(new QTabBar),
      stack_(new QStackedWidget),
      serverRows_({.keyOf = [](const MCPServer& server) { return server.serverId; },
                   .make = [this](const MCPServer& server) { return makeServerCard(server); },
                   .update = [](MCPServerCard* card, const MCPServer& server) { card->setServer(server); }}),
      toolRows_({.keyOf = [](const MCPTool& tool) { return tool.toolId; },
                 .make = [this](const MCPTool& tool) { return makeToolRow(tool); },
                 .update = [](SwitchSettingTile* row, const MCPTool& tool) { setToolRow(row, tool); }})
{
    setObjectName(QStringLiteral("mcp_settings_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 16, 0, 0}, 4);
    auto* header = rowLayout({24, 0, 24, 0});
    header->addWidget(themedLabel(t("settings.mcp.center", "MCP 中心"), styleLook(&TextTheme::titleLarge, onSurface())), 1);
    QToolButton* reload = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh", "刷新"),
        QStringLiteral("mcp_settings_reload"));
    connect(reload, &QToolButton::clicked, this, &MCPSettingsPage::refresh);
    header->addWidget(reload);
    outer->addLayout(header);

    tabs_->setObjectName(QStringLiteral("mcp_settings_tabs"));
    applyUnderlineTabLook(tabs_);
    const auto tab = [this](const char* glyph, const QString& label) {
        setTabGlyph(tabs_, tabs_->addTab(label), QString::fromLatin1(glyph), 18, onSurfaceVariant());
    };
    // The tabs must be added in the same order as the pages of stack_, because selectTab uses one
    // index for both.
    tab("dns", t("settings.mcp.servers_tab", "服务器"));
    tab("build", t("settings.mcp.tools_and_web", "工具与联网"));
    if (showMarket_) {
        tab("science", t("settings.mcp.market_experimental", "广场（实验）"));
        // Index 2 is right only while the market is the third tab, after the two added above.
        tabs_->setTabData(2, QStringLiteral("mcp_market_experimental_tab"));
    }
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    outer->addLayout(tabRow);
    outer->addWidget(stack_, 1);

    QVBoxLayout* serversTab = nullptr;
    stack_->addWidget(scrollingTab(serversTab));
    serversTab->addWidget(sectionTitle(QStringLiteral("dns"), t("settings.mcp.servers", "MCP 服务器")));
    serverColumn_ = columnLayout(8);
    serversTab->addLayout(serverColumn_);
    serversTab->addStretch(1);

    QVBoxLayout* toolsTab = nullptr;
    stack_->addWidget(scrollingTab(toolsTab));
    toolsTab->addWidget(sectionTitle(QStringLiteral("build"), t("settings.mcp.tools", "MCP 工具")));
    toolColumn_ = new QVBoxLayout;
    toolsTab->addLayout(toolColumn_);
    toolsTab->addWidget(sectionTitle(QStringLiteral("explore"), t("settings.mcp.web_search", "联网检索")));
    webSearch_ = new WebSearchCard(scope, this);
    toolsTab->addWidget(webSearch_);
    toolsTab->addStretch(1);

    // Without the market tab market_ stays null, which refresh tests before loading the market.
    if (showMarket_) {
        market_ = new MCPMarketPage(scope);
        stack_->addWidget(market_);
    }

    // Placed below the stack and not inside the first tab, so the buttons do not scroll away with
    // the servers. They are visible at first because the page opens on tab 0; selectTab hides them
    // for the other tabs.
    floatingActions_ = new QWidget;
    auto* actions = rowLayout(floatingActions_, {24, 8, 24, 16});
    actions->addStretch(1);
    QPushButton* importJson = appButton(ButtonVariant::tonal, t("settings.mcp.import_json", "导入 JSON"),
        QStringLiteral("mcp_settings_import_json"));
    setButtonGlyph(importJson, QStringLiteral("file_open"));
    connect(importJson, &QPushButton::clicked, this, [this] { showMcpJsonImportDialog(this, servers_); });
    actions->addWidget(importJson);
    QPushButton* add = appButton(ButtonVariant::filled, t("settings.mcp.add_server", "添加 MCP 服务器"),
        QStringLiteral("mcp_settings_add_server"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &MCPSettingsPage::showAddServerDialog);
    actions->addWidget(add);
    outer->addWidget(floatingActions_);

    // No first call to selectTab is needed: QTabBar selects the first tab added, QStackedWidget
    // shows the first page added, and tabIndex_ starts at 0 to match.
    connect(tabs_, &QTabBar::currentChanged, this, &MCPSettingsPage::selectTab);
    // Both builders come before the connections and the first showServers and showTools, which
    // place rows in the serverCards_ and toolCard_ created here.
    buildServers();
    buildTools();
    connect(&servers_, &NotifierBase::changed, this, &MCPSettingsPage::showServers);
    connect(&tools_, &NotifierBase::changed, this, &MCPSettingsPage::showTools);
    showServers();
    showTools();
    // Put off to the event loop, so the constructor finishes before a load can change any state.
    // With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        launchGuarded(servers_.load());
        launchGuarded(tools_.load());
        launchGuarded(webSearchConfig_.load());
    });
}

void MCPSettingsPage::selectTab(int index)
{
    if (index == tabIndex_)
        return;
    tabIndex_ = index;
    stack_->setCurrentIndex(index);
    floatingActions_->setVisible(index == 0);
}

void MCPSettingsPage::refresh()
{
    launchGuarded(servers_.load());
    launchGuarded(tools_.load());
    launchGuarded(webSearchConfig_.load());
    // The market has its own notifier, which is read here only when its tab exists.
    if (market_)
        launchGuarded(scope_.read(mcpMarketProvider).load());
}

// An empty optional means success, so callers can pass their result on untested. This touches the
// page itself, so a coroutine must check its QPointer before calling it.
void MCPSettingsPage::publish(const std::optional<MCPFeatureFailure>& failure)
{
    if (failure)
        ScaffoldMessengerX::showError(this, mcpFailureMessage(*failure));
}

// Puts progress, failure, empty text and cards into one column, each shown by its own condition on
// the notifier's state. Loading counts only while the list is empty: a first load shows the
// progress, but a reload with two servers listed leaves their cards in view.
void MCPSettingsPage::buildServers()
{
    const Follow shown(servers_);
    const auto loading = [this] { return servers_.state().isLoading && servers_.state().servers.empty(); };
    auto* progress = centredProgress(themeOf(this).colorScheme.primary);
    bindShown(progress, shown, loading);
    serverColumn_->addWidget(progress);
    auto* failure = mutedText(QString(), QStringLiteral("mcp_servers_failure"));
    bindText(failure, shown, [this] {
        const MCPServersState& state = servers_.state();
        // Named in full because inside a QObject class a plain tr would find the class's own
        // static function.
        return state.failure ? tolvane::tr(mcpFeatureFailureKey(*state.failure), QStringLiteral("暂时无法加载 MCP 服务器，请稍后重试。"))
                             : QString();
    });
    // A failure still held in the state stays hidden while a load from nothing runs, so that the
    // progress stands alone.
    bindShown(failure, shown, [this, loading] { return !loading() && servers_.state().failure.has_value(); });
    serverColumn_->addWidget(failure);
    auto* none = new MCPCard;
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(QStringLiteral("dns"), 24, onSurfaceVariant()));
    auto* noneText = mutedText(QString(), QStringLiteral("mcp_no_servers"));
    bindText(noneText, shown, [] { return t("settings.mcp.no_servers", "暂无 MCP 服务器"); });
    row->addWidget(noneText, 1);
    none->column()->addLayout(row);
    bindShown(none, shown, [this, loading] { return !loading() && !servers_.state().failure && servers_.state().servers.empty(); });
    serverColumn_->addWidget(none);
    auto* cards = new QWidget;
    serverCards_ = columnLayout(cards, {0, 0, 0, 0}, 8);
    // An empty list passes this test too; the container is then shown along with the empty text,
    // but holds no cards.
    bindShown(cards, shown, [this, loading] { return !loading() && !servers_.state().failure; });
    serverColumn_->addWidget(cards);
}

// After a failure the rows are left as they are, and the binding in buildServers hides their
// container. With three cards listed, a failed reload hides all three, and the next successful one
// syncs against them.
void MCPSettingsPage::showServers()
{
    const MCPServersState& state = servers_.state();
    // A load that starts from nothing shows its progress: the rows wait for the list it brings.
    if (!state.failure && !(state.isLoading && state.servers.empty())) {
        const QList<MCPServer> listed(state.servers.begin(), state.servers.end());
        placeInOrder(serverCards_, serverRows_.sync(listed));
    }
}

MCPServerCard* MCPSettingsPage::makeServerCard(const MCPServer& server)
{
    auto* card = new MCPServerCard(server);
    // The handlers keep the id and not the whole server, because the same card is given newer
    // values through setServer while its id, the key of the row, stays the same.
    const QString id = server.serverId;
    // The card may be gone before an update ends even though the page is still there, so the two
    // are checked separately.
    QPointer<MCPServerCard> kept(card);
    connect(card, &MCPServerCard::enabledChanged, this, [this, id, kept](bool on) {
        // This lambda captures nothing on purpose. The lambda object is gone once the launching
        // statement ends, and its captures would go with it, while parameters are kept in the
        // coroutine's frame across the wait.
        launchGuarded([](QPointer<MCPSettingsPage> self, QPointer<MCPServerCard> card, MCPServersNotifier* servers, QString id,
                          bool on) -> QCoro::Task<void> {
            // Only the id and the enabled state are set, so the update carries nothing else that
            // was typed or shown.
            auto updating = servers->updateServer({.serverId = id, .isEnabled = on});
            const auto failure = co_await std::move(updating);
            if (self && failure) {
                self->publish(failure);
            }
            if (card && failure) {
                // The switch goes back to what the node agent keeps.
                card->setServer(card->server());
            }
        }(this, kept, &servers_, id, on));
    });
    connect(card, &MCPServerCard::refreshToolsRequested, this, [this, id] { launchGuarded(refreshServerTools(id)); });
    connect(card, &MCPServerCard::actionChosen, this, [this, kept](const QString& action) {
        if (kept) {
            // The server is read from the card at the moment of the choice, so an edit starts from
            // the values last given to the card and not from those it was made with.
            handleServerAction(kept->server(), action);
        }
    });
    return card;
}

// Follows the scheme of buildServers, except that the card also needs a list with something in it.
// Exactly one of the four parts is therefore shown in any state.
void MCPSettingsPage::buildTools()
{
    const Follow shown(tools_);
    const auto loading = [this] { return tools_.state().isLoading && tools_.state().tools.empty(); };
    auto* progress = centredProgress(themeOf(this).colorScheme.primary);
    bindShown(progress, shown, loading);
    toolColumn_->addWidget(progress);
    auto* failure = mutedText(QString(), QStringLiteral("mcp_tools_failure"));
    bindText(failure, shown, [this] {
        const MCPToolsState& state = tools_.state();
        return state.failure ? tolvane::tr(mcpFeatureFailureKey(*state.failure), QStringLiteral("暂时无法加载 MCP 工具，请稍后重试。"))
                             : QString();
    });
    bindShown(failure, shown, [this, loading] { return !loading() && tools_.state().failure.has_value(); });
    toolColumn_->addWidget(failure);
    auto* none = mutedText(QString(), QStringLiteral("mcp_no_tools"));
    bindText(none, shown, [] { return t("settings.mcp.no_tools", "暂无工具"); });
    bindShown(none, shown, [this, loading] { return !loading() && !tools_.state().failure && tools_.state().tools.empty(); });
    toolColumn_->addWidget(none);
    toolCard_ = new MCPCard;
    bindShown(toolCard_, shown, [this, loading] { return !loading() && !tools_.state().failure && !tools_.state().tools.empty(); });
    toolColumn_->addWidget(toolCard_);
}

// Runs on each change of the notifier, and also after a failed switch, when the state may not have
// changed and no signal would bring the row back.
void MCPSettingsPage::showTools()
{
    const MCPToolsState& state = tools_.state();
    // A load that starts from nothing shows its progress: the rows wait for the list it brings.
    if (!state.failure && !(state.isLoading && state.tools.empty())) {
        const QList<MCPTool> listed(state.tools.begin(), state.tools.end());
        placeInOrder(toolCard_->column(), toolRows_.sync(listed));
    }
}

SwitchSettingTile* MCPSettingsPage::makeToolRow(const MCPTool& tool)
{
    const QString id = tool.toolId;
    // No pointer to the row is kept, unlike for a server card: a failure syncs the whole list
    // again, so it does not matter whether this row still exists.
    auto* row = new SwitchSettingTile(tool.name, toolSubtitle(tool), tool.isEnabled, [this, id](bool on) {
        launchGuarded([](QPointer<MCPSettingsPage> self, MCPToolsNotifier* tools, QString id, bool on) -> QCoro::Task<void> {
            const auto failure = co_await tools->setToolEnabled(id, on);
            if (self && failure) {
                self->publish(failure);
                // The switch goes back to what the node agent keeps.
                self->showTools();
            }
        }(this, &tools_, id, on));
    });
    // Row and switch both carry a slug of the tool id, so each can be found by name for one tool.
    row->setObjectName(QStringLiteral("mcp_tool_row_") + MCPDebugKeys::_slug(id));
    row->toggle()->setObjectName(QStringLiteral("mcp_tool_enabled_") + MCPDebugKeys::_slug(id));
    return row;
}

// Sets the same three values that makeToolRow gives a new row; another value shown in the row has
// to be added in both places.
void MCPSettingsPage::setToolRow(SwitchSettingTile* row, const MCPTool& tool)
{
    row->setTitle(tool.name);
    row->setSubtitle(toolSubtitle(tool));
    row->setValue(tool.isEnabled);
}

void MCPSettingsPage::showAddServerDialog()
{
    QPointer<MCPSettingsPage> self(this);
    // The notifier is captured apart from the page, so an addition already started does not need
    // the page to finish. If the page closes meanwhile, only the failure message is lost.
    showMcpServerDialog(this, std::nullopt, [self, servers = &servers_](MCPServerFormValues values) {
        // The dialog already holds back a blank name; the test below keeps the later dereference
        // valid whatever the form function decides.
        std::optional<MCPServerDraft> draft = mcpServerDraftFrom(values);
        if (!draft)
            return;
        launchGuarded([](QPointer<MCPSettingsPage> self, MCPServersNotifier* servers, MCPServerDraft draft) -> QCoro::Task<void> {
            const auto failure = co_await servers->addServer(std::move(draft));
            if (self)
                self->publish(failure);
        }(self, servers, std::move(*draft)));
    });
}

void MCPSettingsPage::showEditServerDialog(const MCPServer& server)
{
    QPointer<MCPSettingsPage> self(this);
    // The server is copied as it was when the dialog opened, and the change is worked out against
    // that copy. If only the name is edited, the endpoint is not sent, so an endpoint changed
    // elsewhere in the meantime is not overwritten by the old one.
    showMcpServerDialog(this, server, [self, servers = &servers_, server](MCPServerFormValues values) {
        std::optional<MCPServerChange> change = mcpServerChangeFrom(server, values);
        if (!change)
            return;
        launchGuarded([](QPointer<MCPSettingsPage> self, MCPServersNotifier* servers, MCPServerChange change) -> QCoro::Task<void> {
            const auto failure = co_await servers->updateServer(std::move(change));
            if (self)
                self->publish(failure);
        }(self, servers, std::move(*change)));
    });
}

// The reference only has to last for this call: the edit dialog's handler copies the server, and
// the removal takes it by value. Any other action is ignored.
void MCPSettingsPage::handleServerAction(const MCPServer& server, const QString& action)
{
    if (action == QLatin1String("edit"))
        showEditServerDialog(server);
    else if (action == QLatin1String("delete"))
        launchGuarded(removeServerWithDependencyImpact(server));
}

// Takes the id by value, because a reference could dangle once the coroutine has suspended and its
// caller has moved on.
QCoro::Task<void> MCPSettingsPage::refreshServerTools(QString serverId)
{
    QPointer<MCPSettingsPage> self(this);
    // Watched apart from the page, because the tools are loaded again even if the page was closed
    // during the wait.
    const QPointer<MCPToolsNotifier> tools = &tools_;
    const MCPOutcome<int> outcome = co_await servers_.refreshTools(serverId);
    if (self) {
        // The outcome holds either a failure or the number of tools found. The failure has to be
        // ruled out first, as std::get<int> throws when the outcome holds no count.
        if (const auto failure = failureOf(outcome))
            publish(failure);
        else
            ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("settings.mcp.found_tools"), std::nullopt,
                {{QStringLiteral("count"), QString::number(std::get<int>(outcome))}}));
    }
    // A failed refresh may still have changed what the node agent lists.
    if (tools)
        launchGuarded(tools->load());
}

// Works in two steps: it first analyses what depends on the server, then opens a dialog with the
// resulting plan. The coroutine ends once the dialog is open; the removal itself starts from the
// dialog's answer.
QCoro::Task<void> MCPSettingsPage::removeServerWithDependencyImpact(MCPServer server)
{
    QPointer<MCPSettingsPage> self(this);
    const QPointer<MCPServersNotifier> servers = &servers_;
    llm::MCPServerRemovalImpactPlan plan;
    // Unlike the notifier calls, which return their failure, the analysis reports one by throwing.
    // Anything caught here ends the removal before a dialog opens, with a message if the page
    // still exists.
    try {
        const MCPRemovalAnalysis analyse = scope_.read(mcpRemovalAnalysisProvider);
        plan = co_await analyse(server.serverId);
    } catch (...) {
        if (self)
            ScaffoldMessengerX::showError(this, publicErrorMessage(std::current_exception()));
        co_return;
    }
    // The page may have been closed during the analysis, and the dialog needs it as a parent.
    if (!self)
        co_return;
    ResponsiveDialog* dialog = openMcpRemovalImpactDialog(this, server, plan);
    // Tied to the page: closing it while the dialog is open removes nothing.
    connect(dialog, &ResponsiveDialog::answered, this, [this, servers, server, plan](std::optional<bool> answer) {
        // An empty optional also differs from true, so a dialog closed without an answer counts as
        // a no.
        if (answer != true)
            return;
        // The holder that analysed the removal removes it; one gone under the dialog removes nothing.
        if (!servers)
            return;
        launchGuarded([](QPointer<MCPSettingsPage> self, MCPServersNotifier* servers, QString serverId, QByteArray digest,
                          bool impacts) -> QCoro::Task<void> {
            // The digest and the flag come from the very plan the dialog was opened with, not from
            // a new analysis. A plan with three impacts passes true, one with none passes false.
            const auto failure = co_await servers->removeServer(serverId, digest, impacts);
            if (self)
                self->publish(failure);
        }(this, servers, server.serverId, QByteArray::fromStdString(plan.impact_digest()), plan.impacts_size() > 0));
    });
}

} // namespace tolvane
