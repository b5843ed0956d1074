#pragma once

// What a LAN screen's set-up prompt shows: the first missing step (the password, the channel, the
// capability) with its one action, or none when every step is done.
//
//   std::optional<LanSetupPromptState> step = LanSetupPromptState::from(assetSyncOn,
//       QStringLiteral("分析资产同步"), QStringLiteral("已授权的当前 space"), lanOn, hasPassword);

#include <QString>

#include <optional>

namespace tolvane {

enum class LanSetupPromptAction { setPassword, enableLan, enableCapability };

// "LanSetupPromptAction." followed by the value's name.
QString toString(LanSetupPromptAction action);
// The value's name ("setPassword"); the automation key is made from it.
QString actionName(LanSetupPromptAction action);

struct LanSetupPromptState {
    QString title;
    QString message;
    QString glyph;
    LanSetupPromptAction action = LanSetupPromptAction::setPassword;

    static std::optional<LanSetupPromptState> from(bool capabilityEnabled, const QString& capabilityLabel,
        const QString& scopeLabel, bool lanEnabled, bool hasPassword);
};

} // namespace tolvane
