/*
 * Builds the card that shows which tools the owner's agent has, from the notifier's state at the
 * moment of the call. One of four bodies is chosen, and the section card wraps it below a fixed
 * description. The card doesn't watch the notifier, so a changed state shows only when the card is
 * built again; its retry button merely starts another load.
 */
#include "features/identity/voice/presentation/widgets/owner_capability_card.h"

#include "features/identity/voice/presentation/widgets/voice_section_card.h"
#include "features/agent_tools/state/available_tools_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_tile.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Puts a tappable header above a list that holds one tile per tool. Header and list share one box,
// so the tap handler can use plain pointers to the list and the arrow.
QWidget* toolCatalogue(const QList<ToolInfo>& tools)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0});
    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0});
    for (const ToolInfo& tool : tools) {
        const QString name = tool.name.isEmpty() ? t("settings.voice_guest.capability.target_unavailable") : tool.name;
        rows->addWidget(new SettingsTile(settingsGlyph(QStringLiteral("build"), onSurfaceVariant()), name,
            tool.description, nullptr));
    }
    // Hidden explicitly, so the list stays collapsed when the box around it is shown.
    list->hide();
    auto* arrow = settingsGlyph(QStringLiteral("expand_more"), onSurfaceVariant());
    auto* header = new SettingsTile(nullptr,
        t("settings.voice_guest.owner_capability.count", nullptr, {{QStringLiteral("count"), int(tools.size())}}),
        t("settings.voice_guest.owner_capability.boundary"), arrow, {}, QStringLiteral("voice_owner_capability_catalog"));
    header->setTapAction([list, arrow] {
        // The arrow is set from the visibility read again after the switch, so it matches the new
        // state: a collapsed list becomes visible and the arrow turns to expand_less.
        list->setVisible(!list->isVisible());
        arrow->setText(list->isVisible() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    });
    column->addWidget(header);
    column->addWidget(list);
    return box;
}

} // namespace

QWidget* ownerCapabilityCard(AvailableToolsNotifier& tools)
{
    const AvailableToolsState& state = tools.state();
    QList<QWidget*> rows{voiceBodyText(t("settings.voice_guest.owner_capability.desc"))};
    // The order decides when several conditions hold: loading hides an earlier error, and an error
    // hides tools that are still in the state. The empty text therefore appears only when nothing
    // is loading and no error is set.
    if (state.isLoading) {
        QLabel* loading = voiceBodyText(t("settings.voice_guest.owner_capability.loading"));
        loading->setAccessibleName(loading->text());
        rows << loading;
    } else if (state.error) {
        rows << voiceBodyText(t("settings.voice_guest.owner_capability.failed"));
        QPushButton* retry =
            appButton(ButtonVariant::text, t("common.retry"), QStringLiteral("voice_owner_capability_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        // The notifier may be destroyed before the button, so the click checks a guarded pointer
        // and does nothing once it is gone.
        QPointer<AvailableToolsNotifier> watched(&tools);
        QObject::connect(retry, &QPushButton::clicked, retry, [watched] {
            if (watched) {
                launchGuarded(watched->load());
            }
        });
        rows << retry;
    } else if (state.tools.isEmpty()) {
        rows << voiceBodyText(t("settings.voice_guest.owner_capability.empty"));
    } else {
        rows << toolCatalogue(state.tools);
    }
    return voiceSectionCard(t("settings.voice_guest.owner_capability.title"), QStringLiteral("admin_panel_settings"), rows);
}

} // namespace tolvane
