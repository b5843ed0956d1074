/*
 * Lays out a warning-coloured box with an icon, a message and, while no password is set, a button
 * that reports the setPassword action. Everything is decided in the constructor from the settings
 * passed in, so a later change of password or labels needs a new prompt. The widget changes no
 * setting itself; the caller's callback does the work.
 */
#include "features/network_settings/presentation/lan_setup_prompt.h"

#include "core/widgets/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "features/lan_share/presentation/common/lan_text.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

LanSetupPrompt::LanSetupPrompt(Settings settings, std::function<void(LanSetupPromptAction)> onAction, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_setup_prompt"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 0);
    auto* box = new TintedBox([](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return TintedBox::Look{s.warningSurface, {s.warningBorder, 1}, 10};
    });
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    const ColorFn warning = [](const ThemeData& t) { return statusVisualOf(t).warning; };
    row->addWidget(glyphLabel(QStringLiteral("lock_open"), 18, warning), 0, Qt::AlignTop);
    // With a password the message names just the feature; without one it names the channel as
    // well, so channelLabel matters only in the second case.
    const QString message = settings.hasPassword
        ? lanTr("lan.setup.ready", QStringLiteral("{feature}已就绪"), {{QStringLiteral("feature"), settings.featureLabel}})
        : lanTr("lan.setup.password_required", QStringLiteral("{channel}尚未设置密码，{feature}需要先设置 LAN 密码"),
              {{QStringLiteral("channel"), settings.channelLabel}, {QStringLiteral("feature"), settings.featureLabel}});
    row->addWidget(themedLabel(message, sizeLook(12, QFont::Normal, [](const ThemeData& t) { return statusVisualOf(t).warningText; })), 1);
    if (!settings.hasPassword) {
        QPushButton* set = appButton(ButtonVariant::tonal, lanTr("lan.setup.set_password", QStringLiteral("设置密码")),
            QStringLiteral("lan_setup_set_password"));
        // The callback is copied into the connection, so it outlives this constructor. Calling an
        // empty std::function throws, hence the check before the call.
        connect(set, &QPushButton::clicked, this, [onAction] {
            if (onAction)
                onAction(LanSetupPromptAction::setPassword);
        });
        row->addWidget(set, 0, Qt::AlignVCenter);
    }
}

} // namespace tolvane
