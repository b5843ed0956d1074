/*
 * Drives the speech engine synchronously: samples reach the caller's sink from within the
 * synthesis call, on the calling thread. The first request for voices or speech starts the engine;
 * if that fails, the voice list stays unset and later calls report this without another try. One
 * mutex covers both start and speech, and a thread-local pointer leads the C callback to the
 * speech in progress.
 */
#include "runner/channels/espeak_speech_backend.h"

#include "runner/channels/espeak_library.h"

#include <cmath>

namespace tolvane {
namespace {

// The voice eSpeak NG speaks with until another is chosen.
constexpr const char* kDefaultVoiceName = "en";
constexpr int kOutputBufferMilliseconds = 100;
constexpr int kChannelCount = 1;

QString voiceText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

SpeechVoice speechVoice(const espeak_VOICE& voice)
{
    // `languages` holds a priority byte before each language name; the first is the main one.
    QString locale = voice.languages && voice.languages[0] ? voiceText(voice.languages + 1) : QString();
    // Engine names may use an underscore: en_GB becomes en-GB. A voice without a language gets
    // "und", the tag for an undetermined one.
    locale.replace(QLatin1Char('_'), QLatin1Char('-'));
    if (locale.isEmpty()) {
        locale = QStringLiteral("und");
    }
    const QString identifier = voiceText(voice.identifier);
    const QString name = voiceText(voice.name);
    // Identifier and name stand in for each other when one is empty.
    return {identifier.isEmpty() ? name : identifier, name.isEmpty() ? identifier : name, locale};
}

// State of a single speak() call; it lives on that call's stack.
struct SynthesisContext {
    SpeechSampleSink* sink = nullptr;
    const std::atomic_bool* cancelled = nullptr;
    // Lets speak() tell an interrupted text from a finished one, and keeps further callbacks away
    // from the sink.
    bool stopped = false;
};

// The engine calls back on the thread that synthesises, which holds the engine lock.
thread_local SynthesisContext* currentSynthesis = nullptr;

// Returning 1 asks the engine to stop, 0 to go on. A call without samples still checks for
// cancellation but leaves the sink alone.
int synthesisCallback(short* samples, int count, espeak_EVENT*)
{
    SynthesisContext* context = currentSynthesis;
    if (!context || context->stopped) {
        return 1;
    }
    if (context->cancelled->load()
        || (samples && count > 0 && !context->sink->write(samples, count))) {
        context->stopped = true;
        return 1;
    }
    return 0;
}

}  // namespace

std::shared_ptr<EspeakSpeechBackend> EspeakSpeechBackend::shared()
{
    static const std::shared_ptr<EspeakSpeechBackend> backend(new EspeakSpeechBackend());
    return backend;
}

void EspeakSpeechBackend::start()
{
    const std::lock_guard lock(m_engine);
    const EspeakLibrary* espeak = EspeakLibrary::load();
    if (!espeak) {
        return;
    }
    espeak->ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT errorContext = nullptr;
    // Synchronous mode delivers the samples through the callback instead of playing them.
    if (espeak->ng_Initialize(&errorContext) != ENS_OK
        || espeak->ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kOutputBufferMilliseconds, nullptr) != ENS_OK
        || espeak->ng_SetVoiceByName(kDefaultVoiceName) != ENS_OK) {
        espeak->ng_ClearErrorContext(&errorContext);
        return;
    }
    espeak->SetSynthCallback(synthesisCallback);

    SpeechVoiceList list;
    const espeak_VOICE* current = espeak->GetCurrentVoice();
    const QString defaultIdentifier = current ? voiceText(current->identifier) : QString();
    for (const espeak_VOICE** voice = espeak->ListVoices(nullptr); voice && *voice; ++voice) {
        list.voices.append(speechVoice(**voice));
        if (list.voices.constLast().identifier == defaultIdentifier) {
            list.defaultVoice = list.voices.constLast();
        }
    }
    // When no listed voice matches the current one, its bare identifier serves as the default.
    if (list.defaultVoice.identifier.isEmpty()) {
        list.defaultVoice = {defaultIdentifier, defaultIdentifier, QStringLiteral("und")};
    }
    // Stored last, after the steps that can fail, so a set m_voices also means a set m_espeak.
    m_voices = std::move(list);
    m_espeak = espeak;
}

std::optional<SpeechVoiceList> EspeakSpeechBackend::voices()
{
    // Each caller passes the once flag, so the write in start() happens before the read below,
    // which needs no lock.
    std::call_once(m_started, [this] { start(); });
    return m_voices;
}

SpeechBackend::SpeakOutcome EspeakSpeechBackend::speak(const QString& text,
                                                       const QString& voiceIdentifier,
                                                       float wordsPerMinute,
                                                       SpeechSampleSink& sink,
                                                       const std::atomic_bool& cancelled)
{
    // Has to come before the lock: the first call runs start(), which takes the same non-recursive
    // mutex and would deadlock.
    if (!voices()) {
        return SpeakOutcome::VoiceUnavailable;
    }
    const std::lock_guard lock(m_engine);
    const QByteArray voice = voiceIdentifier.isEmpty() ? QByteArray(kDefaultVoiceName) : voiceIdentifier.toUtf8();
    if (m_espeak->ng_SetVoiceByName(voice.constData()) != ENS_OK) {
        return SpeakOutcome::VoiceUnavailable;
    }
    // The final 0 makes the rate absolute, not relative; 174.6 words per minute is set as 175.
    m_espeak->SetParameter(espeakRATE, static_cast<int>(std::lround(wordsPerMinute)), 0);
    // The sink learns the format before the first sample arrives; if it declines, nothing is
    // synthesised.
    if (!sink.begin(m_espeak->ng_GetSampleRate(), kChannelCount)) {
        return SpeakOutcome::Stopped;
    }
    SynthesisContext context{&sink, &cancelled};
    currentSynthesis = &context;
    const QByteArray utf8 = text.toUtf8();
    // The size includes the terminating NUL: the text "hi" is passed as 3 bytes.
    const espeak_ng_STATUS status = m_espeak->ng_Synthesize(utf8.constData(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                                         espeakCHARS_UTF8, nullptr, nullptr);
    // Cleared before the context goes out of scope, so the pointer never outlives it.
    currentSynthesis = nullptr;
    return status == ENS_OK && !context.stopped ? SpeakOutcome::Finished : SpeakOutcome::Stopped;
}

}  // namespace tolvane
