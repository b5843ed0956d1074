#pragma once

// The device drop-down of the recording controls: an icon, the list of the endpoint's devices
// after the system default (a device without a label shows its id), and a refresh button. The
// choice is kept in the selected-device holder and takes effect at the next start.

#include "core/state/subscription.h"

#include <QWidget>

class QComboBox;

namespace tolvane {

class ProviderContainer;

class MeetingDeviceSelector : public QWidget {
    Q_OBJECT
public:
    // `width` is clamped to 120–260 for the drop-down.
    MeetingDeviceSelector(ProviderContainer& scope, bool output, int width, QWidget* parent = nullptr);

    QComboBox* list() const { return list_; }
    // Clamped to 120–260, as at construction.
    void setWidth(int width);

private:
    void rebuild();

    ProviderContainer& scope_;
    bool output_;
    QComboBox* list_;
    Subscription devicesWatch_, choiceWatch_;
};

} // namespace tolvane
