#pragma once

// Shown above the sign-in prompt of the meeting page when the user signed out while a recording
// runs: the recording's last error (or a note that the microphone can still be closed) and the
// emergency stop, so the microphone never stays open behind a prompt.

#include "core/state/subscription.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class ProviderContainer;

class RecordingSafetyBanner : public QWidget {
    Q_OBJECT
public:
    explicit RecordingSafetyBanner(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void refresh();

    ProviderContainer& scope_;
    QLabel* text_;
    Subscription authWatch_;
    Subscription stateWatch_;
    Subscription errorWatch_;
};

} // namespace tolvane
