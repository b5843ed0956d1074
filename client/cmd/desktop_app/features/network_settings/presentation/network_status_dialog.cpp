/*
 * Shows the connection status as one of three parts, a spinner, a failure or the rows, and fetches
 * what they show. fetchStatus gathers the link facts, then the peers, then the network status into
 * summary_, and render turns loading_, failure_ and summary_ into what is visible. Rows are
 * matched by key, so a refresh sets the existing widgets instead of rebuilding them. The
 * constructor starts no fetch: the spinner stands until a caller runs fetchStatus to its end.
 */
#include "features/network_settings/presentation/network_status_dialog.h"

#include "features/lan_share/state/lan_share_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/keyed_widgets.h"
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

// Gives a function of the theme rather than a fixed colour, so the colour is worked out from the
// theme it is called with. The muted tone leaves the switch and meets the last return, which would
// also answer a value outside the enum.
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

} // namespace

// One row of the status: its divider above (shown when the row asks for it) and its tile, set to
// each later reading of the same row.
class NetworkStatusRowPart final : public QWidget {
public:
    explicit NetworkStatusRowPart(const NetworkStatusRow& row)
    {
        auto* column = columnLayout(this, {0, 0, 0, 0});
        divider_ = settingsDivider();
        column->addWidget(divider_);
        glyph_ = settingsGlyph(row.glyph, toneColour(row.tone));
        tile_ = new SettingsTile(glyph_, row.title, row.line, nullptr, {}, row.key);
        // A QLabel guesses by default whether its text is rich text; the line can carry addresses
        // and other outside values, which must appear as written.
        tile_->subtitleLabel()->setTextFormat(Qt::PlainText);
        column->addWidget(tile_);
        // Set only once the divider sits in the layout and so has a parent: showing a parentless
        // widget would open it as a window of its own.
        divider_->setVisible(row.dividerBefore);
    }
    // Leaves the key alone, since a part is only ever set to rows with the key it was made for.
    void set(const NetworkStatusRow& row)
    {
        divider_->setVisible(row.dividerBefore);
        setLabelGlyph(glyph_, row.glyph, toneColour(row.tone));
        tile_->setTitle(row.title);
        tile_->setSubtitle(row.line);
    }

private:
    QWidget* divider_ = nullptr;
    QLabel* glyph_ = nullptr;
    SettingsTile* tile_ = nullptr;
};


NetworkStatusDialog::NetworkStatusDialog(ProviderContainer& scope, std::function<NodeAgentLinkFacts()> link, QWidget* parent)
    : QWidget(parent), scope_(scope), link_(std::move(link)),
      rows_(std::make_unique<KeyedWidgets<NetworkStatusRow, NetworkStatusRowPart>>(
          KeyedWidgets<NetworkStatusRow, NetworkStatusRowPart>::Parts{
              .keyOf = [](const NetworkStatusRow& row) { return row.key; },
              .make = [](const NetworkStatusRow& row) { return new NetworkStatusRowPart(row); },
              .update = [](NetworkStatusRowPart* part, const NetworkStatusRow& row) { part->set(row); }}))
{
    setObjectName(QStringLiteral("network_status_dialog"));
    column_ = columnLayout(this, {0, 0, 0, 0});

    loadingPart_ = new QWidget;
    loadingPart_->setFixedHeight(kLoadingHeight);
    auto* line = new QHBoxLayout(loadingPart_);
    line->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    column_->addWidget(loadingPart_);

    failurePart_ = new QWidget;
    auto* failure = columnLayout(failurePart_, {0, 0, 0, 0});
    failure->addWidget(glyphLabel(QStringLiteral("error_outline"), kFailureGlyph, failureColour()), 0, Qt::AlignHCenter);
    QLabel* failed = themedLabel(t("settings.connection.status_fetch_failed"), sizeLook(14, QFont::Medium, failureColour()));
    bindText(failed, Follow(), [] { return t("settings.connection.status_fetch_failed"); });
    addAlignedText(failure, failed, Qt::AlignHCenter);
    failureDetail_ = themedLabel(QString(), sizeLook(12, QFont::Normal, muted()));
    failureDetail_->setWordWrap(true);
    failure->addWidget(failureDetail_);
    column_->addWidget(failurePart_);

    rowsPart_ = new QWidget;
    rowsColumn_ = columnLayout(rowsPart_, {0, 0, 0, 0});
    column_->addWidget(rowsPart_);
    // Runs last because it touches all three parts; loading_ starts as true, so the spinner is
    // what shows first.
    render();
}

// Defined here because the header only declares KeyedWidgets and NetworkStatusRowPart, and the
// unique_ptr needs the full types to delete them.
NetworkStatusDialog::~NetworkStatusDialog() = default;

// Each inner try turns the failure of one call into a poorer summary, so only what fails outside
// them, such as link_ throwing, ends as failure_.
QCoro::Task<void> NetworkStatusDialog::fetchStatus()
{
    loading_ = true;
    failure_.reset();
    emit loadingChanged(true);
    render();
    // The dialog can be closed while a call is awaited. Every resume therefore tests self before
    // touching a member, in the catch blocks too.
    QPointer<NetworkStatusDialog> self(this);
    try {
        summary_.link = link_();
        summary_.discoveryAvailable = summary_.link.hasChannel;
        if (summary_.discoveryAvailable) {
            try {
                const QList<LanPeerInfo> peers = co_await scope_.read(lanNodesServiceProvider)->listPeers();
                if (!self)
                    co_return;
                // With 5 peers of which 2 are online, allPeers becomes 5 and onlinePeers 2.
                summary_.allPeers = int(peers.size());
                summary_.onlinePeers = int(std::count_if(peers.begin(), peers.end(), [](const LanPeerInfo& p) { return p.online; }));
            } catch (...) {
                if (!self)
                    co_return;
                // The LAN row then reads as unavailable and ignores the peer counts, so numbers
                // left from an earlier fetch are not shown.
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
                // Drops the answer of an earlier fetch, which would otherwise be listed as if it
                // were current.
                summary_.status.reset();
            }
        }
    } catch (...) {
        if (!self)
            co_return;
        failure_ = publicErrorMessage(std::current_exception());
    }
    // Cleared before the signal, so a listener that asks loading() gets the new value.
    loading_ = false;
    emit loadingChanged(false);
    render();
}

void NetworkStatusDialog::render()
{
    loadingPart_->setVisible(loading_);
    failurePart_->setVisible(!loading_ && failure_.has_value());
    failureDetail_->setText(failure_.value_or(QString()));
    rowsPart_->setVisible(!loading_ && !failure_);
    if (!loading_ && !failure_) {
        // Synced only while the rows are to be shown; during loading or after a failure the hidden
        // row widgets keep their last values.
        placeInOrder(rowsColumn_, rows_->sync(networkStatusRows(summary_)));
    }
}

} // namespace tolvane
