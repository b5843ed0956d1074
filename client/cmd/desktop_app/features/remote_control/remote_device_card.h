#pragma once

// One paired device: presence icon, label, platform, presence and last contact, and the revoke
// button (a block icon for a revoked device, a spinner while its revocation runs).

#include "features/remote_control/remote_control_card.h"

#include "brivanta/facade/llm/remote_control.pb.h"

#include <functional>

class QLabel;

namespace tolvane {

class RemoteDeviceCard : public RemoteControlCard {
    Q_OBJECT
public:
    RemoteDeviceCard(const brivanta::facade::llm::RemoteDevice& device, bool revoking, std::function<void()> revoke,
        QWidget* parent = nullptr);

    const brivanta::facade::llm::RemoteDevice& device() const { return device_; }
    // Sets the row to the device's new values and whether its revocation runs, in place.
    void setDevice(const brivanta::facade::llm::RemoteDevice& device, bool revoking);

signals:
    void deviceChanged();

private:
    enum class End { revoked, revoking, revoke };
    End endShown() const;

    brivanta::facade::llm::RemoteDevice device_;
    bool revoking_;
    QWidget* ends_[3] = {};
};

} // namespace tolvane
