#include "features/network_settings/presentation/network_status_dialog.h"

#include "features/lan_share/state/lan_share_providers.h"
#include "features/settings/section_builder/settings_tile.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kLoadingHeight = 120;
constexpr double kFailureGlyph = 48;

QString text(const char* key, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromUtf8(key), std::nullopt, args);
}

ColorFn success() { return [](const ThemeData& t) { return statusVisualOf(t).success; }; }
ColorFn warning() { return [](const ThemeData& t) { return statusVisualOf(t).warning; }; }
ColorFn failureColour() { return [](const ThemeData& t) { return statusVisualOf(t).error; }; }
ColorFn muted() { return [](const ThemeData& t) { return statusVisualOf(t).neutral; }; }

QWidget* statusRow(const QString& glyph, ColorFn colour, const QString& title, const QString& line, const QString& key)
{
    auto* row = new SettingsTile(settingsGlyph(glyph, std::move(colour)), title, line, nullptr, {}, key);
    row->subtitleLabel()->setTextFormat(Qt::PlainText);
    return row;
}

} // namespace

NetworkStatusDialog::NetworkStatusDialog(ProviderContainer& scope, std::function<NodeAgentLinkFacts()> link, QWidget* parent)
    : QWidget(parent), scope_(scope), link_(std::move(link))
{
    setObjectName(QStringLiteral("network_status_dialog"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    render();
}

QCoro::Task<void> NetworkStatusDialog::fetchStatus()
{
    loading_ = true;
    failure_.reset();
    emit loadingChanged(true);
    render();
    QPointer<NetworkStatusDialog> self(this);
    try {
        facts_ = link_();
        discoveryAvailable_ = facts_.hasChannel;
        if (discoveryAvailable_) {
            try {
                const QList<LanPeerInfo> peers = co_await scope_.read(lanNodesServiceProvider)->listPeers();
                if (!self)
                    co_return;
                allPeers_ = peers.size();
                onlinePeers_ = int(std::count_if(peers.begin(), peers.end(), [](const LanPeerInfo& p) { return p.online; }));
            } catch (...) {
                if (!self)
                    co_return;
                discoveryAvailable_ = false;
            }
        }
        if (facts_.connected) {
            try {
                NetworkStatusInfo status = co_await scope_.read(networkStatusServiceProvider)->getStatus();
                if (!self)
                    co_return;
                status_ = std::move(status);
            } catch (...) {
                if (!self)
                    co_return;
                status_.reset();
            }
        }
    } catch (...) {
        if (!self)
            co_return;
        failure_ = publicErrorMessage(std::current_exception());
    }
    loading_ = false;
    emit loadingChanged(false);
    render();
}

void NetworkStatusDialog::render()
{
    clearLayout(column_);
    if (loading_) {
        auto* box = new QWidget;
        box->setFixedHeight(kLoadingHeight);
        auto* line = new QHBoxLayout(box);
        line->addWidget(new CircularProgress(32, 3, themeOf(this).colorScheme.primary), 0, Qt::AlignCenter);
        column_->addWidget(box);
        return;
    }
    if (failure_) {
        column_->addWidget(glyphLabel(QStringLiteral("error_outline"), kFailureGlyph, failureColour()), 0, Qt::AlignHCenter);
        column_->addWidget(themedLabel(text("settings.connection.status_fetch_failed"), sizeLook(14, QFont::Medium, failureColour())),
            0, Qt::AlignHCenter);
        QLabel* detail = themedLabel(*failure_, sizeLook(12, QFont::Normal, muted()));
        detail->setWordWrap(true);
        column_->addWidget(detail);
        return;
    }
    const TrArgs address{{QStringLiteral("address"), facts_.address}};
    column_->addWidget(statusRow(facts_.connected ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
        facts_.connected ? success() : failureColour(), QStringLiteral("Node Agent"),
        facts_.connected ? text("settings.connection.status_connected", address) : text("settings.connection.status_disconnected", address),
        QStringLiteral("network_status_node_agent")));
    if (!discoveryAvailable_)
        column_->addWidget(statusRow(QStringLiteral("cancel"), muted(), text("settings.connection.lan_mdns"),
            text("settings.connection.lan_unavailable"), QStringLiteral("network_status_lan")));
    else
        column_->addWidget(statusRow(onlinePeers_ == 0 ? QStringLiteral("info") : QStringLiteral("check_circle"),
            onlinePeers_ == 0 ? warning() : success(), text("settings.connection.lan_mdns"),
            text("settings.connection.lan_devices", {{QStringLiteral("online"), onlinePeers_}, {QStringLiteral("total"), allPeers_}}),
            QStringLiteral("network_status_lan")));
    if (status_) {
        const bool reachable = status_->reachability == ReachabilityInfo::publicReachable;
        column_->addWidget(settingsDivider());
        column_->addWidget(statusRow(reachable ? QStringLiteral("public") : QStringLiteral("vpn_lock"), reachable ? success() : warning(),
            QStringLiteral("NAT / Relay"), status_->natTypeLabel + QStringLiteral(" · ") + status_->relayStatusLabel,
            QStringLiteral("network_status_nat")));
        const QString upnp = status_->upnpMapped
            ? text("settings.connection.upnp_mapped", {{QStringLiteral("address"), status_->upnpExternalAddress}})
            : status_->upnpAvailable ? text("settings.connection.upnp_available_unmapped") : text("settings.connection.unavailable");
        column_->addWidget(statusRow(status_->upnpMapped ? QStringLiteral("router") : QStringLiteral("router"),
            status_->upnpMapped ? success() : muted(), QStringLiteral("UPnP"), upnp, QStringLiteral("network_status_upnp")));
    }
}

} // namespace tolvane
