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

QWidget* actionTile(const QString& slug, AppIcon icon, const QString& title, const QString& subtitle,
    std::function<void()> action)
{
    auto* tile = new TappableCard(std::move(action));
    tile->setObjectName(MCPDebugKeys::diagnosticsAction(slug));
    tile->setAccessibleName(title);
    auto* row = rowLayout(tile, {12, 10, 12, 10}, 12);
    row->addWidget(new IconLabel(icon, kTileIconSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
    texts->addWidget(settingsMutedText(subtitle, true));
    row->addLayout(texts, 1);
    row->addWidget(new IconLabel(AppIcon::arrowForward, kArrowSize, onSurfaceVariant()));
    return tile;
}

} // namespace

QString diagnosticsPluginManagerLocation(bool developerMode)
{
    return QStringLiteral("/settings/plugins?developer=%1&diagnostics=1").arg(developerMode ? 1 : 0);
}

QFrame* diagnosticActionHub(const NodeAgentDiagnosticSnapshot& snapshot, const SettingsNavigation& navigation,
    std::function<bool()> developerMode)
{
    QFrame* card = settingsCard(QStringLiteral("diagnostics_action_hub"));
    QVBoxLayout* body = cardLayout(card);
    body->addWidget(settingsCardTitle(t("settings.diagnostics.actions.title")));
    body->addWidget(settingsMutedText(t("settings.diagnostics.actions.description")));
    const QString plugins = tr(QStringLiteral("settings.diagnostics.actions.plugins.value"), std::nullopt,
        {{QStringLiteral("connected"), snapshot.pluginsConnected}, {QStringLiteral("total"), snapshot.pluginsTotal}});
    body->addWidget(actionTile(QStringLiteral("plugins"), AppIcon::build, t("settings.diagnostics.actions.plugins"),
        plugins, [navigation, developerMode] {
            navigation.push(diagnosticsPluginManagerLocation(developerMode && developerMode()));
        }));
    body->addWidget(actionTile(QStringLiteral("knowledge"), AppIcon::localLibrary,
        t("settings.diagnostics.actions.knowledge"), t("settings.diagnostics.actions.knowledge.desc"),
        [navigation] { navigation.go(QStringLiteral("/knowledge-base")); }));
    body->addWidget(actionTile(QStringLiteral("providers"), AppIcon::smartToy, t("settings.diagnostics.actions.providers"),
        t("settings.diagnostics.actions.providers.desc"),
        [navigation] { navigation.push(QStringLiteral("/settings/model-providers")); }));
    body->addWidget(actionTile(QStringLiteral("tasks"), AppIcon::schedule, t("settings.diagnostics.actions.tasks"),
        t("settings.diagnostics.actions.tasks.desc"),
        [navigation] { navigation.go(QStringLiteral("/task-monitor?view=terminal")); }));
    return card;
}

} // namespace tolvane
