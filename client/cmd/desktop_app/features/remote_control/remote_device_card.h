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

protected:
    void changeEvent(QEvent* event) override;

private:
    brivanta::facade::llm::RemoteDevice device_;
    // Built from several looked-up texts: written again on a language switch.
    QLabel* subtitle_ = nullptr;
};

} // namespace tolvane
