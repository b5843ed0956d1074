/*
 * Turns the set-up state of a LAN feature into a small box with a title, a message, a privacy
 * notice and one button. LanSetupPromptState picks the step, buttonFor supplies the button's face,
 * and a click only reports the action to the host. The settings are read once in the constructor,
 * so the host has to build a new prompt after a step is done.
 */
#include "features/lan_share/presentation/common/lan_setup_prompt.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kRadius = 8;
// Opacities are fractions of 1 applied to theme colours, so the box lets some of the page behind
// it show through.
constexpr double kFillOpacity = 0.45;
constexpr double kBorderOpacity = 0.25;

struct ButtonLook {
    QString glyph;
    QString text;
};

// Holds the button's glyph and text apart from the step's own: the password step shows a lock in
// its heading and a key on its button.
ButtonLook buttonFor(LanSetupPromptAction action)
{
    switch (action) {
    case LanSetupPromptAction::setPassword:
        return {QStringLiteral("key"), tr(QStringLiteral("settings.lan.password_set"), QStringLiteral("设置密码"))};
    case LanSetupPromptAction::enableLan:
        return {QStringLiteral("toggle_on"),
            tr(QStringLiteral("settings.lan.setup_prompt.enable_lan"), QStringLiteral("开启通道"))};
    case LanSetupPromptAction::enableCapability:
        return {QStringLiteral("toggle_on"),
            tr(QStringLiteral("settings.lan.setup_prompt.enable_capability"), QStringLiteral("开启同步"))};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new action is not handled.
    return {};
}

} // namespace

// Built from actionName, so renaming a value there also changes the key that automation looks for.
QString lanSetupPromptActionKey(LanSetupPromptAction action)
{
    return MCPDebugKeys::textAnalysisAssetSyncGuideAction(actionName(action));
}

LanSetupPrompt::LanSetupPrompt(Settings settings, std::function<void(LanSetupPromptAction)> onAction, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_setup_prompt"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    // The arguments are positional and in a different order from the fields of Settings. Swapping
    // the last two booleans, or the two labels, would still compile and show the wrong step or
    // text.
    const std::optional<LanSetupPromptState> step = LanSetupPromptState::from(settings.capabilityEnabled,
        settings.capabilityLabel, settings.scopeLabel, settings.lanEnabled, settings.hasPassword);
    // With every step done the widget still exists but takes no room. The top margin is set only
    // after this check, so the empty prompt adds no gap.
    if (!step) {
        setFixedSize(0, 0);
        return;
    }
    outer->setContentsMargins(0, 8, 0, 0);
    auto* box = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{withAlpha(t.colorScheme.secondaryContainer, kFillOpacity),
            {withAlpha(t.colorScheme.secondary, kBorderOpacity), 1}, kRadius};
    });
    outer->addWidget(box);
    auto* column = columnLayout(box, {12, 10, 12, 10}, 6);
    auto* head = rowLayout(8);
    const ColorFn secondary = [](const ThemeData& t) { return t.colorScheme.secondary; };
    head->addWidget(glyphLabel(step->glyph, 18, secondary));
    head->addWidget(themedLabel(step->title, sizeLook(13, QFont::DemiBold, onSurface())), 1);
    column->addLayout(head);
    QLabel* message = themedLabel(step->message, sizeLook(12, QFont::Normal, onSurfaceVariant()));
    message->setWordWrap(true);
    column->addWidget(message);
    // The namespace is spelled out because a plain tr inside a QWidget subclass finds QObject::tr
    // first. The notice appears at each step, whichever one is missing.
    QLabel* notice = themedLabel(tolvane::tr(QStringLiteral("privacy.sharing.public.notice"),
                                     QStringLiteral("Public space 的内容在您开启共享后，可能被所有人检索到。请确认内容适合公开；音频处理授权不会自动开启内容共享。")),
        sizeLook(12, QFont::Normal, onSurfaceVariant()));
    notice->setWordWrap(true);
    column->addWidget(notice);
    const ButtonLook look = buttonFor(step->action);
    QPushButton* button = appButton(ButtonVariant::filled, look.text, lanSetupPromptActionKey(step->action));
    setButtonGlyph(button, look.glyph);
    auto* actions = new QHBoxLayout;
    // The stretch takes up the free width and pushes the button to the far end of the row.
    actions->addStretch(1);
    actions->addWidget(button);
    column->addLayout(actions);
    // Copied out because `step` is local to the constructor, while the click comes later.
    const LanSetupPromptAction action = step->action;
    // The prompt does not change itself on a click; it stays as it is until the host replaces it.
    connect(button, &QPushButton::clicked, this, [onAction, action] {
        if (onAction)
            onAction(action);
    });
}

} // namespace tolvane
