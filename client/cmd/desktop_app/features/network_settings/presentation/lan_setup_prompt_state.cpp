/*
 * Picks the next step a user must take before a LAN capability can be used, with its title,
 * explanation, icon and action, and turns actions into text. The choice is a chain of early
 * returns from password to channel to capability, so only the first unmet condition is reported.
 */
#include "features/network_settings/presentation/lan_setup_prompt_state.h"

namespace tolvane {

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
    // Reached only for a value outside the enumerators; toString then gives the prefix with
    // nothing after the dot.
    return {};
}

QString toString(LanSetupPromptAction action)
{
    return QStringLiteral("LanSetupPromptAction.") + actionName(action);
}

// These texts are fixed: the prompt names the step the same way on every LAN screen.
std::optional<LanSetupPromptState> LanSetupPromptState::from(bool capabilityEnabled, const QString& capabilityLabel,
    const QString& scopeLabel, bool lanEnabled, bool hasPassword)
{
    // A missing password wins over everything else: with no password, the LAN off and the
    // capability on, the answer is still setPassword.
    if (!hasPassword)
        return LanSetupPromptState{QStringLiteral("设置全局 LAN 密码"),
            capabilityLabel + QStringLiteral("复用设置页的 LAN 通道密码，不会创建另一套密码。"), QStringLiteral("lock"),
            LanSetupPromptAction::setPassword};
    if (!lanEnabled)
        return LanSetupPromptState{QStringLiteral("开启全局 LAN 通道"),
            capabilityLabel + QStringLiteral("建立在全局 LAN 通道上；关闭时无法发现和连接其他节点。"), QStringLiteral("lan"),
            LanSetupPromptAction::enableLan};
    // Password and channel are in place by here, so a capability that is on leaves nothing to
    // prompt for.
    if (capabilityEnabled)
        return std::nullopt;
    return LanSetupPromptState{QStringLiteral("开启") + capabilityLabel,
        QStringLiteral("当前节点尚未开放") + capabilityLabel + QStringLiteral("能力；开启后只影响") + scopeLabel
            + QStringLiteral("。"),
        QStringLiteral("toggle_on"), LanSetupPromptAction::enableCapability};
}

} // namespace tolvane
