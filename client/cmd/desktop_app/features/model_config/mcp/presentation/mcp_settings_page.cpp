/*
 * Shows the MCP servers and tools held by two shared notifiers and sends the user's switches and
 * refreshes back to them. A change in either notifier runs rebuild(), which makes the cards and
 * rows anew from the current states, so widgets hold no data of their own. The first show and the
 * reload button both start load(), whose results arrive through those same change signals. Actions
 * run as launched coroutines that may outlast the page, so they check a QPointer before touching
 * it. The web search card is the one content widget that is moved between rebuilds instead of
 * being recreated.
 */
#include "features/model_config/mcp/presentation/mcp_settings_page.h"

#include "features/mcp/import_dialog/mcp_json_import_dialog.h"
#include "features/mcp/web_search/web_search_card.h"
#include "features/model_config/data/web_search_config_notifier.h"
#include "features/model_config/mcp/presentation/mcp_card.h"
#include "features/model_config/mcp/presentation/mcp_failure_message.h"
#include "features/model_config/mcp/state/mcp_servers_notifier.h"
#include "features/model_config/mcp/state/mcp_tools_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Joins a fixed prefix and the slug of an id, so that the control of each server or tool gets an
// object name of its own.
QString key(const char* prefix, const QString& id)
{
    return QLatin1String(prefix) + MCPDebugKeys::_slug(id);
}

} // namespace

// The notifiers are kept as references, so they must outlive the page. The web search card is
// created here, before the first rebuild() needs to place it.
MCPSettingsPage::MCPSettingsPage(ProviderContainer& scope, QWidget* parent)
    : MCPListPage(tolvane::tr(QStringLiteral("mcp.settings.title"), QStringLiteral("MCP 服务")), parent)
    , servers_(scope.read(mcpServersProvider))
    , tools_(scope.read(mcpToolsProvider))
    , webSearchConfig_(scope.read(webSearchConfigProvider))
    , webSearch_(new WebSearchCard(scope, this))
{
    QPushButton* refresh = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("mcp.settings.reload"), QStringLiteral("刷新")),
        QStringLiteral("mcp_settings_reload"));
    setButtonIcon(refresh, AppIcon::refresh);
    connect(refresh, &QPushButton::clicked, this, &MCPSettingsPage::reload);
    actions()->addWidget(refresh);
    QPushButton* importJson = appButton(ButtonVariant::outlined,
        tolvane::tr(QStringLiteral("settings.mcp.import_json"), QStringLiteral("导入 JSON")), QStringLiteral("mcp_settings_import_json"));
    connect(importJson, &QPushButton::clicked, this, [this] { showMcpJsonImportDialog(this, servers_); });
    actions()->addWidget(importJson);
    // Both lists share one column, so a change in either one redraws everything. With the page as
    // context object, the connections end with it.
    connect(&servers_, &NotifierBase::changed, this, &MCPSettingsPage::rebuild);
    connect(&tools_, &NotifierBase::changed, this, &MCPSettingsPage::rebuild);
    // Shows whatever the notifiers already hold; loading itself waits for the first show event.
    rebuild();
}

void MCPSettingsPage::showEvent(QShowEvent* event)
{
    MCPListPage::showEvent(event);
    if (!loaded_) {
        // Set before the load starts, so that showing the page again starts no second load, even
        // if the first is still running or has failed. After that the reload button is the way to
        // load again.
        loaded_ = true;
        reload();
    }
}

void MCPSettingsPage::reload()
{
    // Returns at once; the new data reaches the page through the change signals, not through this
    // call.
    launchGuarded(load());
}

QCoro::Task<void> MCPSettingsPage::load()
{
    // The page can be destroyed while a load is awaited. The guard and the notifier pointers are
    // taken before the first suspension, so that later steps need not go through the page
    // unchecked.
    QPointer<MCPSettingsPage> self = this;
    MCPServersNotifier* servers = &servers_;
    MCPToolsNotifier* tools = &tools_;
    // Started without being awaited, so it neither delays the two lists nor has its outcome
    // reported in the status below.
    launchGuarded(webSearchConfig_.load());
    co_await servers->load();
    if (!self)
        co_return;
    co_await tools->load();
    if (!self)
        co_return;
    // There is one status line for both loads: when both failed, the server failure is shown and
    // the tool failure is not.
    if (const auto failure = servers->state().failure ? servers->state().failure : tools->state().failure)
        setStatus(mcpFailureMessage(*failure), true);
}

void MCPSettingsPage::rebuild()
{
    const auto& servers = servers_.state();
    const auto& tools = tools_.state();

    // Out of the column before it is emptied; it goes back at the end.
    if (QWidget* holder = webSearch_->parentWidget(); holder && holder->layout())
        holder->layout()->removeWidget(webSearch_);
    // The page becomes the parent again, so that the card does not depend on its old holder while
    // the column is replaced.
    webSearch_->setParent(this);
    webSearch_->hide();
    QVBoxLayout* column = resetColumn();
    // The text stands in only for an empty list. A reload with servers already known keeps their
    // cards in view while it runs.
    if (servers.servers.empty()) {
        column->addWidget(themedLabel(servers.isLoading ? tolvane::tr(QStringLiteral("mcp.settings.loading"), QStringLiteral("正在加载…"))
                                                        : tolvane::tr(QStringLiteral("mcp.settings.empty"), QStringLiteral("尚未配置 MCP 服务")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    }
    for (const MCPServer& server : servers.servers) {
        auto* card = new MCPCard;
        auto* top = new QHBoxLayout;
        top->addWidget(themedLabel(server.name, styleLook(&TextTheme::titleSmall, onSurface())), 1);
        auto* enabled = new QCheckBox(tolvane::tr(QStringLiteral("mcp.settings.enabled"), QStringLiteral("启用")));
        enabled->setObjectName(key("mcp_server_enabled_", server.serverId));
        // Set before the toggled signal is connected below, so that filling in the stored value
        // sends no update.
        enabled->setChecked(server.isEnabled);
        top->addWidget(enabled);
        card->column()->addLayout(top);
        // Arguments follow the endpoint, separated by spaces: transport "stdio", endpoint "npx"
        // and arguments "-y" and "pkg" read "stdio · npx -y pkg". Without arguments no trailing
        // space is added.
        QLabel* endpoint = themedLabel(server.transportType + QStringLiteral(" · ") + server.endpoint
                + (server.args.isEmpty() ? QString() : QLatin1Char(' ') + server.args.join(QLatin1Char(' '))),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        endpoint->setWordWrap(true);
        card->column()->addWidget(endpoint);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(themedLabel(tolvane::tr(QStringLiteral("mcp.settings.tool_count"), QStringLiteral("{count} 个工具"),
                                          {{QStringLiteral("count"), QString::number(server.toolCount)}}),
                              styleLook(&TextTheme::bodyMedium, onSurface())),
            1);
        QPushButton* refreshTools = appButton(ButtonVariant::text,
            tolvane::tr(QStringLiteral("mcp.settings.refresh_tools"), QStringLiteral("重新发现工具")), key("mcp_server_refresh_", server.serverId));
        bottom->addWidget(refreshTools);
        card->column()->addLayout(bottom);
        column->addWidget(card);

        // Copied because the loop variable refers into the notifier's state, which may have been
        // replaced by the time the user clicks.
        const QString id = server.serverId;
        const bool wasEnabled = server.isEnabled;
        connect(enabled, &QCheckBox::toggled, this, [this, id, wasEnabled](bool on) {
            // Only a change away from the value this card was built with is sent; toggling back to
            // that value sends nothing.
            if (on == wasEnabled)
                return;
            // The lambda captures nothing and takes all it needs as parameters. Those are copied
            // into the coroutine frame, while captures would end with the temporary closure at the
            // first suspension.
            launchGuarded([](QPointer<MCPSettingsPage> self, MCPServersNotifier* servers, QString id, bool on) -> QCoro::Task<void> {
                // Names only the server and the new switch value; the other fields of the update
                // keep their defaults.
                QCoro::Task<std::optional<MCPFeatureFailure>> updating = servers->updateServer({.serverId = id, .isEnabled = on});
                const auto failure = co_await std::move(updating);
                if (self && failure)
                    self->setStatus(mcpFailureMessage(*failure), true);
            }(this, &servers_, id, on));
        });
        connect(refreshTools, &QPushButton::clicked, this, [this, id] {
            launchGuarded([](QPointer<MCPSettingsPage> self, MCPServersNotifier* servers, MCPToolsNotifier* tools, QString id) -> QCoro::Task<void> {
                QCoro::Task<MCPOutcome<int>> refreshing = servers->refreshTools(id);
                const MCPOutcome<int> outcome = co_await std::move(refreshing);
                if (!self)
                    co_return;
                // The outcome holds either a failure or the count. std::get<int> below throws on
                // an outcome without a count, so the failure has to be handled first.
                if (const auto failure = failureOf(outcome)) {
                    self->setStatus(mcpFailureMessage(*failure), true);
                    co_return;
                }
                self->setStatus(tolvane::tr(QStringLiteral("mcp.settings.tools_found"), QStringLiteral("发现 {count} 个工具"),
                                    {{QStringLiteral("count"), QString::number(std::get<int>(outcome))}}),
                    false);
                // The refresh went through the servers notifier, while the tool rows come from the
                // tools notifier, which therefore has to load again to list what was found.
                co_await tools->load();
            }(this, &servers_, &tools_, id));
        });
    }

    // Without tools the whole section is left out, heading included.
    if (!tools.tools.empty()) {
        addSection(tolvane::tr(QStringLiteral("mcp.settings.tools"), QStringLiteral("工具")));
        auto* card = new MCPCard;
        for (const MCPTool& tool : tools.tools) {
            auto* row = new QHBoxLayout;
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            text->addWidget(themedLabel(tool.name + QStringLiteral(" · ") + tool.serverName, styleLook(&TextTheme::bodyMedium, onSurface())));
            if (!tool.description.isEmpty()) {
                QLabel* description = themedLabel(tool.description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
                description->setWordWrap(true);
                text->addWidget(description);
            }
            row->addLayout(text, 1);
            auto* enabled = new QCheckBox;
            enabled->setObjectName(key("mcp_tool_enabled_", tool.toolId));
            enabled->setAccessibleName(tool.name);
            enabled->setChecked(tool.isEnabled);
            row->addWidget(enabled, 0, Qt::AlignTop);
            card->column()->addLayout(row);
            // Copied for the same reason as the server id above: the handler runs long after this
            // loop.
            const QString id = tool.toolId;
            connect(enabled, &QCheckBox::toggled, this, [this, id](bool on) {
                launchGuarded([](QPointer<MCPSettingsPage> self, MCPToolsNotifier* tools, QString id, bool on) -> QCoro::Task<void> {
                    QCoro::Task<std::optional<MCPFeatureFailure>> switching = tools->setToolEnabled(id, on);
                    const auto failure = co_await std::move(switching);
                    if (self && failure) {
                        self->setStatus(mcpFailureMessage(*failure), true);
                        // After a failed switch the box still shows the user's choice; building
                        // the rows again sets it back to the value in the notifier's state.
                        self->rebuild();
                    }
                }(this, &tools_, id, on));
            });
        }
        column->addWidget(card);
    }
    addSection(tolvane::tr(QStringLiteral("settings.mcp.web_search"), QStringLiteral("联网检索")));
    column->addWidget(webSearch_);
    // Needed because the card was hidden explicitly above, and Qt does not show such a widget
    // merely because it is added to a layout.
    webSearch_->show();
    // Takes up the spare height, so that the cards stay together at the top when there are few of
    // them.
    column->addStretch(1);
}

} // namespace tolvane
