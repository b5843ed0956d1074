#pragma once

// The meeting's audio and subtitle settings: the button beside the device selectors (its label
// names what is on) and the dialog behind it: the capture processing note, bilingual subtitles,
// headphone interpretation, the languages or the translation target, and the language-model
// correction of post-processing. Every change reaches the holders at once and applies to the next
// start (or stop); there is nothing to cancel.

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QPushButton>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

class AudioProcessingSettingsButton : public QPushButton {
    Q_OBJECT
public:
    explicit AudioProcessingSettingsButton(ProviderContainer& scope, QWidget* parent = nullptr);

    // Asks for the meeting audio consent, then opens the dialog.
    QCoro::Task<void> open();

private:
    void refresh();

    ProviderContainer& scope_;
    Subscription settingsWatch_;
};

// The dialog's body; rebuilt whenever a setting it shows changes.
class AudioProcessingSettingsContent : public QWidget {
    Q_OBJECT
public:
    explicit AudioProcessingSettingsContent(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QVBoxLayout* column_;
    Subscription settingsWatch_, llmWatch_, originalWatch_;
};

ResponsiveDialog* openAudioProcessingSettingsDialog(QWidget* parent, ProviderContainer& scope);

} // namespace tolvane
