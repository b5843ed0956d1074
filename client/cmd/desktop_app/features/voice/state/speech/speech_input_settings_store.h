#pragma once

// Where the local speech input settings live: the preference store's "llm.speech.wake_phrase.v1"
// (default "你好托凡"), "llm.speech.kws_model_id.v1" and "llm.speech.asr_model_id.v1" (default
// empty). `save` writes all three, in that order.
//
//   PreferencesSpeechInputSettingsStore store;          // the app's preference store
//   SpeechInputSettings settings = store.load();

#include <QString>

#include <functional>

namespace tolvane {

class PreferenceStore;

struct SpeechInputSettings {
    QString wakePhrase = QStringLiteral("你好托凡");
    QString kwsModelId;
    QString asrModelId;

    bool operator==(const SpeechInputSettings&) const = default;
};

class SpeechInputSettingsStore {
public:
    virtual ~SpeechInputSettingsStore() = default;
    virtual SpeechInputSettings load() = 0;
    virtual void save(const SpeechInputSettings& settings) = 0;
};

class PreferencesSpeechInputSettingsStore final : public SpeechInputSettingsStore {
public:
    using OpenStore = std::function<PreferenceStore&()>;
    // Without an opener, the app's preference store.
    explicit PreferencesSpeechInputSettingsStore(OpenStore openStore = {});

    SpeechInputSettings load() override;
    void save(const SpeechInputSettings& settings) override;

private:
    OpenStore openStore_;
};

} // namespace tolvane
