#pragma once

// Where synthesised speech is saved: the chosen folder or the system's temporary folder, a
// button to choose one and, while one is chosen, one to go back to the default; and a note on
// the output device. The choice is the process-wide ttsSaveDirectoryProvider.

#include "features/plugin_settings/frame/settings_card.h"

#include "core/state/subscription.h"

class QToolButton;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;

class OutputSettingsCard : public SettingsCard {
    Q_OBJECT
public:
    explicit OutputSettingsCard(ProviderContainer& scope, QWidget* parent = nullptr);

    QString shownPath() const;
    QToolButton* clearButton() const { return clear_; }
    void chooseFolder();

private:
    void refresh();

    ProviderContainer& scope_;
    ElidedLabel* path_;
    QToolButton* clear_;
    Subscription watch_;
};

} // namespace tolvane
