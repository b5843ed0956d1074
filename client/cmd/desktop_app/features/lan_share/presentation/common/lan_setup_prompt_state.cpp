/*
 * Checks the set-up steps in a fixed order and describes the first one missing, with translated
 * text, a glyph and the action that completes it. The names of the actions are defined here too,
 * and keys are built from them.
 */
#include "features/lan_share/presentation/common/lan_setup_prompt_state.h"

#include "core/i18n/tr.h"

namespace tolvane {

// These strings are identifiers and not display text, so they are not translated.
QString actionName(LanSetupPromptAction action)
{
    switch (action) {
    case LanSetupPromptAction::setPassword:
        return QStringLiteral("setPassword");
    case LanSetupPromptAction::enableLan:
        return QStringLiteral("enableLan");
    case LanSetupPromptAction::enableCapability:
        return QStringLiteral("enableCapability");
    }
    return {};
}

QString toString(LanSetupPromptAction action)
{
    return QStringLiteral("LanSetupPromptAction.") + actionName(action);
}

// The prompt names each step the same way on every LAN screen; the feature and scope labels
// are placed into whole sentences so that each language orders them its own way.
std::optional<LanSetupPromptState> LanSetupPromptState::from(bool capabilityEnabled, const QString& capabilityLabel,
    const QString& scopeLabel, bool lanEnabled, bool hasPassword)
{
    // Fills the {feature} placeholder in the texts of the first two steps and in the last title.
    const TrArgs feature{{QStringLiteral("feature"), capabilityLabel}};
    // The password comes first whatever the other flags say: with all three missing, this step is
    // returned, and the channel and the capability follow on later calls.
    if (!hasPassword)
        return LanSetupPromptState{tr(QStringLiteral("settings.lan.password_set_title"), QStringLiteral("设置全局 LAN 密码")),
            tr(QStringLiteral("settings.lan.setup_prompt.password_message"),
                QStringLiteral("{feature}复用设置页的 LAN 通道密码，不会创建另一套密码。"), feature),
            QStringLiteral("lock"), LanSetupPromptAction::setPassword};
    if (!lanEnabled)
        return LanSetupPromptState{tr(QStringLiteral("settings.lan.setup_prompt.enable_lan_title"), QStringLiteral("开启全局 LAN 通道")),
            tr(QStringLiteral("settings.lan.setup_prompt.lan_message"),
                QStringLiteral("{feature}建立在全局 LAN 通道上；关闭时无法发现和连接其他节点。"), feature),
            QStringLiteral("lan"), LanSetupPromptAction::enableLan};
    // Tested only after the password and the channel, so an enabled capability alone does not hide
    // the prompt.
    if (capabilityEnabled)
        return std::nullopt;
    // With the label "分析资产同步" the fallback title reads "开启分析资产同步". The message also needs {scope},
    // so it gets its own arguments.
    return LanSetupPromptState{tr(QStringLiteral("settings.lan.setup_prompt.capability_title"), QStringLiteral("开启{feature}"), feature),
        tr(QStringLiteral("settings.lan.setup_prompt.capability_message"),
            QStringLiteral("当前节点尚未开放{feature}能力；开启后只影响{scope}。"),
            {{QStringLiteral("feature"), capabilityLabel}, {QStringLiteral("scope"), scopeLabel}}),
        QStringLiteral("toggle_on"), LanSetupPromptAction::enableCapability};
}

} // namespace tolvane
