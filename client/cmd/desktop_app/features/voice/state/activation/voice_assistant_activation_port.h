#pragma once

// What the voice input settings dialog needs of the assistant activation and the system speech
// output, until their own controllers exist: the activation's state with its two setters, and
// whether answers can be read out. The activation's own controller implements this port.
//
//   class Activation : public VoiceAssistantActivationPort { ... };
//   VoiceInputSettingsSeams seams{activation, [] { return ttsAvailable(); }, [] { return stopReadOut(); }};

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct VoiceAssistantActivationView {
    bool ready = false;             // the current account's setting has been read
    bool enabled = false;
    bool wakeEnabled = false;
    std::int64_t revision = 0;
    std::optional<QString> error;
};

class VoiceAssistantActivationPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual VoiceAssistantActivationView state() const = 0;
    virtual QCoro::Task<void> setEnabled(bool enabled) = 0;
    virtual QCoro::Task<void> setWakeEnabled(bool enabled) = 0;

signals:
    void changed();
};

class ProviderContainer;

struct VoiceInputSettingsSeams {
    std::shared_ptr<VoiceAssistantActivationPort> activation;
    // Whether the local read-out model is available (its first load awaited); throws when that load failed.
    std::function<QCoro::Task<bool>()> speechOutputAvailable;
    // Ends the current read-out; failures are ignored by the caller.
    std::function<QCoro::Task<void>()> stopSpeechOutput;
    // Where the system speech output lives; with it the dialog shows its readiness and model controls.
    ProviderContainer* scope = nullptr;
};

// The seams on the app's system speech output in `scope`.
VoiceInputSettingsSeams voiceInputSettingsSeams(ProviderContainer& scope,
    std::shared_ptr<VoiceAssistantActivationPort> activation);

} // namespace tolvane
