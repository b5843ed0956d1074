#pragma once

// The guidance card shown while the LAN has no password: what is missing for the feature on the
// channel, and the step that sets it.
//
//   auto* prompt = new LanSetupPrompt({.hasPassword = false, .channelEnabled = true, .capabilityEnabled = true,
//       .featureLabel = ..., .channelLabel = ...}, [this](LanSetupPromptAction) { askPassword(); });

#include <QWidget>

#include <functional>

namespace tolvane {

enum class LanSetupPromptAction { setPassword };

class LanSetupPrompt : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool hasPassword = false;
        bool channelEnabled = false;
        bool capabilityEnabled = false;
        QString featureLabel;
        QString channelLabel;
    };
    LanSetupPrompt(Settings settings, std::function<void(LanSetupPromptAction)> onAction, QWidget* parent = nullptr);
};

} // namespace tolvane
