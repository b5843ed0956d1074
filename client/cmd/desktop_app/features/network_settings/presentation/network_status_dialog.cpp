#include "features/network_settings/presentation/network_status_dialog.h"

#include "features/lan_share/state/lan_share_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kLoadingHeight = 120;
constexpr double kFailureGlyph = 48;

ColorFn failureColour() { return [](const ThemeData& t) { return statusVisualOf(t).error; }; }
ColorFn muted() { return [](const ThemeData& t) { return statusVisualOf(t).neutral; }; }

ColorFn toneColour(NetworkStatusTone tone)
{
    switch (tone) {
    case NetworkStatusTone::success: return [](const ThemeData& t) { return statusVisualOf(t).success; };
    case NetworkStatusTone::warning: return [](const ThemeData& t) { return statusVisualOf(t).warning; };
    case NetworkStatusTone::error: return failureColour();
    case NetworkStatusTone::muted: break;
    }
    return muted();
}

QWidget* statusRow(const NetworkStatusRow& row)
{
    auto* tile = new SettingsTile(settingsGlyph(row.glyph, toneColour(row.tone)), row.title, row.line, nullptr, {}, row.key);
    tile->subtitleLabel()->setTextFormat(Qt::PlainText);
    return tile;
}

} // namespace

NetworkStatusDialog::NetworkStatusDialog(ProviderContainer& scope, std::function<NodeAgentLinkFacts()> link, QWidget* parent)
    : QWidget(parent), scope_(scope), link_(std::move(link))
{
    setObjectName(QStringLiteral("network_status_dialog"));
    column_ = columnLayout(this, {0, 0, 0, 0});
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
        summary_.link = link_();
        summary_.discoveryAvailable = summary_.link.hasChannel;
        if (summary_.discoveryAvailable) {
            try {
                const QList<LanPeerInfo> peers = co_await scope_.read(lanNodesServiceProvider)->listPeers();
                if (!self)
                    co_return;
                summary_.allPeers = int(peers.size());
                summary_.onlinePeers = int(std::count_if(peers.begin(), peers.end(), [](const LanPeerInfo& p) { return p.online; }));
            } catch (...) {
                if (!self)
                    co_return;
                summary_.discoveryAvailable = false;
            }
        }
        if (summary_.link.connected) {
            try {
                NetworkStatusInfo status = co_await scope_.read(networkStatusServiceProvider)->getStatus();
                if (!self)
                    co_return;
                summary_.status = std::move(status);
            } catch (...) {
                if (!self)
                    co_return;
                summary_.status.reset();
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
        line->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        column_->addWidget(box);
        return;
    }
    if (failure_) {
        column_->addWidget(glyphLabel(QStringLiteral("error_outline"), kFailureGlyph, failureColour()), 0, Qt::AlignHCenter);
        addAlignedText(column_, themedLabel(t("settings.connection.status_fetch_failed"), sizeLook(14, QFont::Medium, failureColour())), Qt::AlignHCenter);
        QLabel* detail = themedLabel(*failure_, sizeLook(12, QFont::Normal, muted()));
        detail->setWordWrap(true);
        column_->addWidget(detail);
        return;
    }
    for (const NetworkStatusRow& row : networkStatusRows(summary_)) {
        if (row.dividerBefore)
            column_->addWidget(settingsDivider());
        column_->addWidget(statusRow(row));
    }
}

} // namespace tolvane
