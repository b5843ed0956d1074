/*
 * Loads and saves the speech input settings as one string preference per field, in the store that
 * the opener hands out at each call.
 */
#include "features/voice/state/speech/speech_input_settings_store.h"

#include "core/log/tagged_logger.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/preference.h"

namespace tolvane {

namespace {

const Preference<QString>& wakePhrasePreference()
{
    // Built on first use, so it does not depend on initialisation order across translation units.
    static const Preference<QString> preference{QStringLiteral("llm.speech.wake_phrase.v1"), QStringLiteral("你好托凡")};
    return preference;
}

const Preference<QString>& kwsModelPreference()
{
    static const Preference<QString> preference{QStringLiteral("llm.speech.kws_model_id.v1"), QString()};
    return preference;
}

const Preference<QString>& asrModelPreference()
{
    static const Preference<QString> preference{QStringLiteral("llm.speech.asr_model_id.v1"), QString()};
    return preference;
}

} // namespace

PreferencesSpeechInputSettingsStore::PreferencesSpeechInputSettingsStore(OpenStore openStore)
    : openStore_(std::move(openStore))
{
    if (!openStore_) {
        // Resolved at each load or save, not at construction, so creating this object does not
        // touch the preferences.
        openStore_ = []() -> PreferenceStore& { return appPreferences(); };
    }
}

SpeechInputSettings PreferencesSpeechInputSettingsStore::load()
{
    const PreferenceStore& store = openStore_();
    return {wakePhrasePreference().read(store), kwsModelPreference().read(store), asrModelPreference().read(store)};
}

void PreferencesSpeechInputSettingsStore::save(const SpeechInputSettings& settings)
{
    PreferenceStore& store = openStore_();
    // Stops at the first refused write: if the wake-word model id is refused, the phrase stays
    // written and the ASR model id is not tried. The caller is not told; the refusal is just
    // logged.
    const bool written = wakePhrasePreference().write(store, settings.wakePhrase)
        && kwsModelPreference().write(store, settings.kwsModelId) && asrModelPreference().write(store, settings.asrModelId);
    if (!written) {
        static const TaggedLogger log(QStringLiteral("SpeechInputSettings"));
        log.w(QStringLiteral("The preference store refused the speech input settings"));
    }
}

} // namespace tolvane
