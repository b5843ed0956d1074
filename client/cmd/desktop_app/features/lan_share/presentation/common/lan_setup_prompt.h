#pragma once

// The notice a LAN screen shows before its feature can work: the first missing step and one
// button for it, whose action the host screen carries out. Renders nothing once every step is done.
//
//   auto* prompt = new LanSetupPrompt({.hasPassword = false, .lanEnabled = true, .capabilityEnabled = true,
//       .capabilityLabel = ..., .scopeLabel = ...}, [this](LanSetupPromptAction action) { carryOut(action); });

#include "features/lan_share/presentation/common/lan_setup_prompt_state.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class LanSetupPrompt : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool hasPassword = false;
        bool lanEnabled = false;
        bool capabilityEnabled = false;
        QString capabilityLabel;
        QString scopeLabel;
    };
    LanSetupPrompt(Settings settings, std::function<void(LanSetupPromptAction)> onAction, QWidget* parent = nullptr);
};

// The automation key of the prompt's button for `action`.
QString lanSetupPromptActionKey(LanSetupPromptAction action);

} // namespace tolvane
