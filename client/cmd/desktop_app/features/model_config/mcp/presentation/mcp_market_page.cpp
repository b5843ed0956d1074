/*
 * Shows the market's entries with install or upgrade buttons, and the install records below them.
 * Three shared notifiers hold the data, and a change in any of them redraws the whole column
 * through rebuild(). Installing and upgrading run as coroutines that prepare a plan, ask the user
 * about it and then hand it to the servers notifier; busy_ lets one of them run at a time. Each
 * coroutine checks that the page still exists after a wait before it touches members or widgets.
 */
#include "features/model_config/mcp/presentation/mcp_market_page.h"

#include "features/model_config/mcp/data/mcp_market_installed.h"
#include "features/model_config/mcp/presentation/mcp_card.h"
#include "features/model_config/mcp/presentation/mcp_failure_message.h"
#include "features/model_config/mcp/presentation/mcp_install_plan_dialog.h"
#include "features/model_config/mcp/state/mcp_install_audits_notifier.h"
#include "features/model_config/mcp/state/mcp_market_notifier.h"
#include "features/model_config/mcp/state/mcp_servers_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/input_look.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSearchWidth = 240;

// A record without a time gets an empty text.
QString timeText(const std::optional<QDateTime>& time)
{
    return time ? formatLocalMinute(*time) : QString();
}

} // namespace

QString auditOutcomeLabel(MCPInstallAuditOutcome outcome)
{
    switch (outcome) {
    case MCPInstallAuditOutcome::succeeded: return tolvane::tr(QStringLiteral("mcp.audit.succeeded"), QStringLiteral("成功"));
    case MCPInstallAuditOutcome::rejected: return tolvane::tr(QStringLiteral("mcp.audit.rejected"), QStringLiteral("已拒绝"));
    case MCPInstallAuditOutcome::rolledBack: return tolvane::tr(QStringLiteral("mcp.audit.rolled_back"), QStringLiteral("已回滚"));
    case MCPInstallAuditOutcome::idempotent: return tolvane::tr(QStringLiteral("mcp.audit.idempotent"), QStringLiteral("无需变更"));
    case MCPInstallAuditOutcome::cancelled: return tolvane::tr(QStringLiteral("mcp.audit.cancelled"), QStringLiteral("已取消"));
    // Leaves the switch for the unknown text below, which also serves a value outside the
    // enumerators. Without a default case, compilers can warn when an enumerator is added and not
    // handled.
    case MCPInstallAuditOutcome::unspecified: break;
    }
    return tolvane::tr(QStringLiteral("mcp.audit.unknown"), QStringLiteral("结果未知"));
}

MCPMarketPage::MCPMarketPage(ProviderContainer& scope, QWidget* parent)
    : MCPListPage(tolvane::tr(QStringLiteral("mcp.market.title"), QStringLiteral("MCP 市场")), parent)
    , market_(scope.read(mcpMarketProvider))
    , audits_(scope.read(mcpInstallAuditsProvider))
    , servers_(scope.read(mcpServersProvider))
    , search_(new QLineEdit)
{
    search_->setObjectName(QStringLiteral("mcp_market_search"));
    search_->setPlaceholderText(tolvane::tr(QStringLiteral("mcp.market.search"), QStringLiteral("搜索市场")));
    search_->setFixedWidth(kSearchWidth);
    applyInputLook(search_);
    actions()->addWidget(search_);
    // The search runs on Enter, not while typing.
    connect(search_, &QLineEdit::returnPressed, this, [this] { launchGuarded(loadMarket(search_->text().trimmed())); });
    connect(&market_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    connect(&audits_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    connect(&servers_, &NotifierBase::changed, this, &MCPMarketPage::rebuild);
    // The signals report only later changes, so the first content is drawn from the states as they
    // are now.
    rebuild();
}

void MCPMarketPage::showEvent(QShowEvent* event)
{
    MCPListPage::showEvent(event);
    // Loading waits until the page is first shown and happens once; showing it again keeps the
    // data and the search as they are.
    if (!loaded_) {
        loaded_ = true;
        reload();
    }
}

// Starts three loads that do not wait for one another. Which buttons an entry gets depends on all
// three results, so the column may be redrawn several times while they arrive.
void MCPMarketPage::reload()
{
    launchGuarded(loadMarket(search_->text().trimmed()));
    launchGuarded(loadAudits());
    // The configured servers tell which entries are installed already.
    launchGuarded(servers_.load());
}

QCoro::Task<void> MCPMarketPage::loadMarket(QString keyword)
{
    QPointer<MCPMarketPage> self = this;
    co_await market_.load(std::move(keyword));
    // The page is checked first, because market_ is reached through it. A load that succeeds
    // leaves the status line as it was.
    if (self && market_.state().failure)
        setStatus(mcpFailureMessage(*market_.state().failure), true);
}

QCoro::Task<void> MCPMarketPage::loadAudits()
{
    QPointer<MCPMarketPage> self = this;
    co_await audits_.load();
    if (self && audits_.state().failure)
        setStatus(mcpFailureMessage(*audits_.state().failure), true);
}

// Takes the entry by value: the market's list can be replaced during the waits, and a reference
// into it would dangle.
QCoro::Task<void> MCPMarketPage::install(MCPMarketEntry entry)
{
    // Shared with upgrade() and held while the dialog is open too, so a second install or upgrade
    // cannot start meanwhile.
    if (busy_)
        co_return;
    QPointer<MCPMarketPage> self = this;
    busy_ = true;
    // busy_ is a plain member that signals no change; without this redraw the install and upgrade
    // buttons would still look enabled.
    rebuild();
    QCoro::Task<MCPOutcome<MCPServerInstallPlan>> preparing = market_.prepareInstall(entry);
    const MCPOutcome<MCPServerInstallPlan> prepared = co_await std::move(preparing);
    if (!self)
        co_return;
    // Carries the failure of whichever step went wrong to the one place near the end that shows
    // it; the later steps run only while it is empty.
    std::optional<MCPFeatureFailure> failure = failureOf(prepared);
    if (!failure) {
        const MCPServerInstallPlan plan = std::get<MCPServerInstallPlan>(prepared);
        QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
            MCPInstallPlanDialog::ask(this, plan, InstallPlanVariant::market);
        std::optional<std::vector<MCPInstallSecretInput>> secrets = co_await std::move(asking);
        if (!self)
            co_return;
        // No value means the dialog was left without going ahead: nothing is installed and the
        // status stays. An empty vector is a value and goes on, as for a plan that needs no
        // secrets.
        if (secrets) {
            QCoro::Task<MCPOutcome<MCPInstallResult>> installing = servers_.installServer(plan, std::move(*secrets));
            const MCPOutcome<MCPInstallResult> installed = co_await std::move(installing);
            if (!self)
                co_return;
            failure = failureOf(installed);
            if (!failure) {
                setStatus(tolvane::tr(QStringLiteral("mcp.market.installed"), QStringLiteral("已安装 {name}，发现 {count} 个工具"),
                              {{QStringLiteral("name"), plan.displayName},
                                  {QStringLiteral("count"), QString::number(std::get<MCPInstallResult>(installed).toolsDiscovered)}}),
                    false);
                // Not awaited, so the page stops being busy without waiting for the records.
                // Should this load fail, its message replaces the success text.
                launchGuarded(loadAudits());
            }
        }
    }
    if (failure)
        setStatus(mcpFailureMessage(*failure), true);
    // Reached on failure, on a dismissed dialog and on success alike. The early returns above may
    // skip it because the page, and the flag with it, is gone by then.
    busy_ = false;
    rebuild();
}

// Takes the same steps as install(), but for a server already configured, and keeps the plan's
// session id while the upgrade runs so that cancelUpgrade() can refer to it.
QCoro::Task<void> MCPMarketPage::upgrade(MCPMarketEntry entry, QString serverId)
{
    if (busy_)
        co_return;
    QPointer<MCPMarketPage> self = this;
    busy_ = true;
    rebuild();
    QCoro::Task<MCPOutcome<MCPServerUpgradePlan>> preparing = market_.prepareUpgrade(entry, serverId);
    const MCPOutcome<MCPServerUpgradePlan> prepared = co_await std::move(preparing);
    if (!self)
        co_return;
    std::optional<MCPFeatureFailure> failure = failureOf(prepared);
    if (!failure) {
        const MCPServerUpgradePlan plan = std::get<MCPServerUpgradePlan>(prepared);
        // The dialog shows the plan of the version to be reached, which sits inside the upgrade
        // plan.
        QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> asking =
            MCPInstallPlanDialog::ask(this, plan.targetPlan, InstallPlanVariant::market);
        std::optional<std::vector<MCPInstallSecretInput>> secrets = co_await std::move(asking);
        if (!self)
            co_return;
        if (secrets) {
            // Set before the redraw, since rebuild() shows the cancel button only while a session
            // id is held. It is not there yet during preparation or the dialog.
            upgradingSession_ = plan.sessionId;
            rebuild();
            QCoro::Task<MCPOutcome<MCPInstallResult>> upgrading = servers_.upgradeServer(plan, std::move(*secrets));
            const MCPOutcome<MCPInstallResult> upgraded = co_await std::move(upgrading);
            if (!self)
                co_return;
            // From here on cancelUpgrade() does nothing, even if the button is still on screen
            // until the next redraw.
            upgradingSession_.clear();
            failure = failureOf(upgraded);
            if (!failure) {
                setStatus(tolvane::tr(QStringLiteral("mcp.market.upgraded"), QStringLiteral("已升级 {name}，发现 {count} 个工具"),
                              {{QStringLiteral("name"), plan.targetPlan.displayName},
                                  {QStringLiteral("count"), QString::number(std::get<MCPInstallResult>(upgraded).toolsDiscovered)}}),
                    false);
            }
            // Every attempt leaves a record, also a failed or cancelled one.
            launchGuarded(loadAudits());
        }
    }
    // Runs after the success text could have been set, but the two exclude each other: that text
    // is set only when failure is empty.
    if (failure)
        setStatus(mcpFailureMessage(*failure), true);
    busy_ = false;
    rebuild();
}

QCoro::Task<void> MCPMarketPage::cancelUpgrade()
{
    // No upgrade is running, so there is nothing to cancel.
    if (upgradingSession_.isEmpty())
        co_return;
    QPointer<MCPMarketPage> self = this;
    QCoro::Task<bool> cancelling = market_.cancelUpgrade(upgradingSession_);
    // True only says that the request was taken. The upgrade goes on until its own call returns in
    // upgrade(), which then clears the session and may replace this status.
    const bool accepted = co_await std::move(cancelling);
    if (!self)
        co_return;
    setStatus(accepted ? tolvane::tr(QStringLiteral("mcp.market.cancel_requested"), QStringLiteral("已请求取消升级"))
                       : tolvane::tr(QStringLiteral("mcp.market.cancel_refused"), QStringLiteral("升级已结束或暂时无法取消")),
        !accepted);
}

// Draws everything anew from the three states, busy_ and upgradingSession_, so a change to either
// of these two members needs a call of its own. The search field and the status line lie outside
// the column and keep their text.
void MCPMarketPage::rebuild()
{
    const auto& market = market_.state();
    const auto& audits = audits_.state();

    QVBoxLayout* column = resetColumn();
    if (!upgradingSession_.isEmpty()) {
        QPushButton* cancel = appButton(ButtonVariant::outlined,
            tolvane::tr(QStringLiteral("mcp.market.cancel_upgrade"), QStringLiteral("取消升级")),
            QStringLiteral("mcp_market_cancel_upgrade"));
        connect(cancel, &QPushButton::clicked, this, [this] { launchGuarded(cancelUpgrade()); });
        column->addWidget(cancel, 0, Qt::AlignLeft);
    }
    // The loading text appears only while there are no entries; entries already in the state stay
    // visible during a further load.
    if (market.entries.empty()) {
        column->addWidget(themedLabel(market.isLoading ? tolvane::tr(QStringLiteral("mcp.settings.loading"), QStringLiteral("正在加载…"))
                                                       : tolvane::tr(QStringLiteral("mcp.market.empty"), QStringLiteral("没有匹配的市场条目")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    }
    for (const MCPMarketEntry& entry : market.entries) {
        auto* card = new MCPCard;
        auto* top = new QHBoxLayout;
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(themedLabel(entry.displayName, styleLook(&TextTheme::titleSmall, onSurface())));
        // Source, official mark and tags are joined in that order, each only if present: source
        // "Hub", official, with tags a and b gives "Hub · 官方 · a, b".
        QString origin = entry.sourceName;
        if (entry.official)
            origin += QStringLiteral(" · ") + tolvane::tr(QStringLiteral("mcp.market.official"), QStringLiteral("官方"));
        if (!entry.tags.isEmpty())
            origin += QStringLiteral(" · ") + entry.tags.join(QStringLiteral(", "));
        text->addWidget(themedLabel(origin, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        top->addLayout(text, 1);
        // Worked out from the install records and the configured servers, which is why changes in
        // either redraw the entries. With a manifest, a server id leads to an upgrade button and
        // no id to an install button; without a manifest a note takes their place.
        const std::optional<QString> installed = installedServerId(entry, audits.records, servers_.state().servers);
        if (entry.hasInstallManifest() && installed) {
            QPushButton* upgradeButton = appButton(ButtonVariant::tonal,
                tolvane::tr(QStringLiteral("mcp.market.upgrade"), QStringLiteral("升级")),
                QStringLiteral("mcp_market_upgrade_") + MCPDebugKeys::_slug(entry.marketId));
            upgradeButton->setEnabled(!busy_);
            // Entry and server id are captured by value, since the loop's reference and the
            // optional are gone or stale when the click comes.
            connect(upgradeButton, &QPushButton::clicked, this,
                [this, entry, serverId = *installed] { launchGuarded(upgrade(entry, serverId)); });
            top->addWidget(upgradeButton, 0, Qt::AlignTop);
        } else if (entry.hasInstallManifest()) {
            QPushButton* installButton = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("mcp.market.install"), QStringLiteral("安装")),
                QStringLiteral("mcp_market_install_") + MCPDebugKeys::_slug(entry.marketId));
            installButton->setEnabled(!busy_);
            connect(installButton, &QPushButton::clicked, this, [this, entry] { launchGuarded(install(entry)); });
            top->addWidget(installButton, 0, Qt::AlignTop);
        } else {
            top->addWidget(themedLabel(tolvane::tr(QStringLiteral("mcp.market.not_installable"), QStringLiteral("安装配置不完整")),
                               styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                0, Qt::AlignTop);
        }
        card->column()->addLayout(top);
        if (!entry.description.isEmpty()) {
            QLabel* description = themedLabel(entry.description, styleLook(&TextTheme::bodyMedium, onSurface()));
            description->setWordWrap(true);
            card->column()->addWidget(description);
        }
        column->addWidget(card);
    }

    addSection(tolvane::tr(QStringLiteral("mcp.market.audits"), QStringLiteral("安装记录")));
    if (audits.records.empty()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("mcp.market.no_audits"), QStringLiteral("暂无安装记录")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    } else {
        auto* card = new MCPCard;
        for (const MCPInstallAuditRecord& record : audits.records) {
            // Any operation other than an upgrade is worded as an install.
            const QString operation = record.operation == MCPInstallAuditOperation::upgrade
                ? tolvane::tr(QStringLiteral("mcp.audit.upgrade"), QStringLiteral("升级"))
                : tolvane::tr(QStringLiteral("mcp.audit.install"), QStringLiteral("安装"));
            auto* row = new QHBoxLayout;
            // The stretch gives this label the spare width, which pushes the time to the right
            // edge.
            row->addWidget(themedLabel(record.marketId + QStringLiteral(" · ") + operation + QStringLiteral(" · ")
                                   + auditOutcomeLabel(record.outcome),
                               styleLook(&TextTheme::bodyMedium, onSurface())),
                1);
            row->addWidget(themedLabel(timeText(record.createdAt), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            card->column()->addLayout(row);
        }
        column->addWidget(card);
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // page.
    column->addStretch(1);
}

} // namespace tolvane
