/*
 * Builds a card of four tappable tiles that lead to other parts of the app. Three tiles have fixed
 * texts; the plug-in tile starts without a subtitle and gets its count from setSnapshot(), which
 * can be called again for each new result. Taps go through the copy of the navigation object held
 * by each tile.
 */
#include "features/settings/diagnostics/view/diagnostic_action_hub.h"

#include "features/settings/page_parts/settings_page_parts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kTileIconSize = 22;
constexpr double kArrowSize = 18;

// `subtitleShown`, when given, gets the subtitle's label, for a subtitle that changes.
QWidget* actionTile(const QString& slug, AppIcon icon, const QString& title, const QString& subtitle,
    std::function<void()> action, QLabel** subtitleShown = nullptr)
{
    // The whole card is the tap target, so the row's labels and the arrow need no handlers. The
    // slug only feeds the object name; the accessible name is the visible title.
    auto* tile = new TappableCard(std::move(action));
    tile->setObjectName(MCPDebugKeys::diagnosticsAction(slug));
    tile->setAccessibleName(title);
    auto* row = rowLayout(tile, {12, 10, 12, 10}, 12);
    row->addWidget(new IconLabel(icon, kTileIconSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
    QLabel* subtitleLabel = settingsMutedText(subtitle, true);
    // Hands the label out so that the caller can change its text later without rebuilding the
    // tile.
    if (subtitleShown != nullptr)
        *subtitleShown = subtitleLabel;
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    row->addWidget(new IconLabel(AppIcon::arrowForward, kArrowSize, onSurfaceVariant()));
    return tile;
}

} // namespace

QString diagnosticsPluginManagerLocation(bool developerMode)
{
    // The developer flag is written as a digit, the diagnostics flag is fixed: true gives
    // "/settings/plugins?developer=1&diagnostics=1".
    return QStringLiteral("/settings/plugins?developer=%1&diagnostics=1").arg(developerMode ? 1 : 0);
}

DiagnosticActionHub::DiagnosticActionHub(const SettingsNavigation& navigation, std::function<bool()> developerMode, QWidget* parent)
    : QFrame(parent)
{
    makeSettingsCard(this, QStringLiteral("diagnostics_action_hub"));
    QVBoxLayout* body = cardLayout(this);
    body->addWidget(settingsCardTitle(t("settings.diagnostics.actions.title")));
    body->addWidget(settingsMutedText(t("settings.diagnostics.actions.description")));
    // The subtitle is empty until setSnapshot() fills it through plugins_. Developer mode is asked
    // at the moment of the tap, not when the tile is built, so a later change counts; an empty
    // function means off. Navigation is captured by value because the constructor's reference may
    // not outlive the call.
    body->addWidget(actionTile(QStringLiteral("plugins"), AppIcon::build, t("settings.diagnostics.actions.plugins"), QString(),
        [navigation, developerMode] { navigation.push(diagnosticsPluginManagerLocation(developerMode && developerMode())); },
        &plugins_));
    body->addWidget(actionTile(QStringLiteral("knowledge"), AppIcon::localLibrary,
        t("settings.diagnostics.actions.knowledge"), t("settings.diagnostics.actions.knowledge.desc"),
        [navigation] { navigation.go(QStringLiteral("/knowledge-base")); }));
    body->addWidget(actionTile(QStringLiteral("providers"), AppIcon::smartToy, t("settings.diagnostics.actions.providers"),
        t("settings.diagnostics.actions.providers.desc"),
        [navigation] { navigation.push(QStringLiteral("/settings/model-providers")); }));
    // The query preselects a view of the task monitor. Like the knowledge tile this one uses go(),
    // while the two targets under /settings are pushed.
    body->addWidget(actionTile(QStringLiteral("tasks"), AppIcon::schedule, t("settings.diagnostics.actions.tasks"),
        t("settings.diagnostics.actions.tasks.desc"),
        [navigation] { navigation.go(QStringLiteral("/task-monitor?view=terminal")); }));
}

void DiagnosticActionHub::setSnapshot(const NodeAgentDiagnosticSnapshot& snapshot)
{
    // The numbers are filled into the translated text by name, so a translation can place
    // "connected" and "total" in either order.
    const QString plugins = tolvane::tr(QStringLiteral("settings.diagnostics.actions.plugins.value"), std::nullopt,
        {{QStringLiteral("connected"), snapshot.pluginsConnected}, {QStringLiteral("total"), snapshot.pluginsTotal}});
    // An unchanged count leaves the label alone, which spares a needless update when a check
    // brings the same numbers.
    if (plugins_->text() != plugins)
        plugins_->setText(plugins);
}

// Creates the hub and fills in its first count in one step. It has no parent yet, so the caller
// must place it in a layout or otherwise take ownership.
QFrame* diagnosticActionHub(const NodeAgentDiagnosticSnapshot& snapshot, const SettingsNavigation& navigation,
    std::function<bool()> developerMode)
{
    auto* hub = new DiagnosticActionHub(navigation, std::move(developerMode));
    hub->setSnapshot(snapshot);
    return hub;
}

} // namespace tolvane
