#pragma once

// The assistant's activation as the settings tests hold it: the account's setting in `view`, the
// writes the settings made, and a write made elsewhere.

#include "features/voice/state/activation/voice_assistant_activation_port.h"

#include <vector>

namespace tolvane::test {

class FakeActivation final : public VoiceAssistantActivationPort {
public:
    VoiceAssistantActivationView view{true, true, false, 1, std::nullopt};
    std::vector<bool> wakeWrites;
    std::vector<bool> enabledWrites;
    VoiceAssistantActivationView state() const override { return view; }
    QCoro::Task<void> setEnabled(bool enabled) override
    {
        enabledWrites.push_back(enabled);
        view.enabled = enabled;
        emit changed();
        co_return;
    }
    QCoro::Task<void> setWakeEnabled(bool enabled) override
    {
        wakeWrites.push_back(enabled);
        co_return;
    }
    // The account's setting written elsewhere.
    void changeElsewhere(bool wake)
    {
        view.wakeEnabled = wake;
        ++view.revision;
        emit changed();
    }
};

}  // namespace tolvane::test
