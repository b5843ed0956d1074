#pragma once

// The pairing card: its title and description, the current code with its expiry and two copy
// buttons once there is one, and the create (or replace) button, disabled with a spinner while a
// pairing is being created.

#include "features/remote_control/remote_control_card.h"

#include "brivanta/facade/llm/remote_control.pb.h"

#include <functional>
#include <optional>

namespace tolvane {

class PairingCard : public RemoteControlCard {
    Q_OBJECT
public:
    PairingCard(const std::optional<brivanta::facade::llm::RemotePairingChallenge>& challenge, bool creating,
        std::function<void()> create, std::function<void(QString)> copy, QWidget* parent = nullptr);

    // Sets the card to the challenge issued (if any) and whether one is being made, in place.
    void setState(const std::optional<brivanta::facade::llm::RemotePairingChallenge>& challenge, bool creating);

signals:
    void stateChanged();

private:
    QWidget* makeIssued(const std::function<void(QString)>& copy);

    QWidget* issued_ = nullptr;
    std::optional<brivanta::facade::llm::RemotePairingChallenge> challenge_;
    bool creating_;
};

} // namespace tolvane
