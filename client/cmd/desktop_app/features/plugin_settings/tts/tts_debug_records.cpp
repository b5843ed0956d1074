/*
 * Converts the records edited in the debug tab into protobuf messages and formats models, sizes
 * and parameters for display. buildSynthesizeRequest() picks one of the three batch lists by model
 * type and converts its items and the shared parameters through their toProto() methods.
 * applyLoadedLanguages() is the one function here that changes its input: it overwrites languages
 * and speakers in the starting items. The rest compute a result from their arguments and, for
 * labels, the current translations.
 */
#include "features/plugin_settings/tts/tts_debug_records.h"

#include "core/i18n/tr.h"

#include <google/protobuf/util/message_differencer.h>

#include <cmath>

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {

// Strips white space at both ends only; spaces and line breaks inside the text are kept. The
// result is UTF-8.
std::string trimmed(const QString& text)
{
    return text.trimmed().toStdString();
}

} // namespace

// The values go out as they are held, with no clamping here; the doubles are narrowed to float.
tts::GenerationParams GenerationParamsData::toProto() const
{
    tts::GenerationParams params;
    params.set_do_sample(true);
    params.set_top_k(topK);
    params.set_top_p(static_cast<float>(topP));
    params.set_temperature(static_cast<float>(temperature));
    params.set_repetition_penalty(static_cast<float>(repetitionPenalty));
    params.set_max_new_tokens(maxNewTokens);
    params.set_non_streaming_mode(nonStreamingMode);
    return params;
}

// Blank fields are sent as empty strings and a blank item is still converted, so the number of
// items in the request matches the list.
tts::CustomVoiceBatchItem CustomVoiceBatchItemData::toProto() const
{
    tts::CustomVoiceBatchItem item;
    item.set_text(trimmed(text));
    item.set_language(trimmed(language));
    item.set_speaker(trimmed(speaker));
    item.set_instruct(trimmed(instruct));
    return item;
}

tts::VoiceDesignBatchItem VoiceDesignBatchItemData::toProto() const
{
    tts::VoiceDesignBatchItem item;
    item.set_text(trimmed(text));
    item.set_language(trimmed(language));
    item.set_instruct(trimmed(instruct));
    return item;
}

// An item carries only text and language; the reference audio and its text are set once on the job
// and so serve all its items.
tts::VoiceCloneBatchItem VoiceCloneBatchItemData::toProto() const
{
    tts::VoiceCloneBatchItem item;
    item.set_text(trimmed(text));
    item.set_language(trimmed(language));
    return item;
}

QString formatParamValue(double value)
{
    // Both conditions must hold: 2048 gives "2048", but 50 gives "50.00" and 150.5 gives "150.50".
    if (value == std::floor(value) && value >= 100) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'f', 2);
}

QString generationSummary(const GenerationParamsData& params)
{
    // Each arg() fills the lowest marker still left, so the order of the calls must follow %1, %2,
    // %3.
    return QStringLiteral("Temperature %1  ·  Top-K %2  ·  Max tokens %3")
        .arg(QString::number(params.temperature, 'f', 2))
        .arg(params.topK)
        .arg(params.maxNewTokens);
}

// The unit is chosen from the raw byte count, before rounding: 1048575 is still below the limit
// and shows as "1024.0 KB", while 1048576 shows as "1.0 MB".
QString formatAudioSize(qint64 bytes)
{
    if (bytes < 1024) {
        return QStringLiteral("%1 B").arg(bytes);
    }
    if (bytes < 1024 * 1024) {
        // Dividing by 1024.0 keeps the fraction: 1536 bytes give "1.5 KB", where integer division
        // would give 1.
        return QStringLiteral("%1 KB").arg(QString::number(bytes / 1024.0, 'f', 1));
    }
    return QStringLiteral("%1 MB").arg(QString::number(bytes / (1024.0 * 1024.0), 'f', 1));
}

QString genderSymbol(const QString& gender)
{
    if (gender == QLatin1String("female")) {
        return QStringLiteral("♀");
    }
    if (gender == QLatin1String("male")) {
        return QStringLiteral("♂");
    }
    return QStringLiteral("◉");
}

QString nativeLanguageLabel(const QString& code)
{
    // The table is built once, so it stores translation keys and not texts; tr() runs on each
    // call. Codes must match exactly: "zh" alone is not found and comes back unchanged.
    static const std::vector<std::pair<QString, QString>> known{
        {QStringLiteral("zh-CN"), QStringLiteral("plugin_manager.tts.native_language.zh_cn")},
        {QStringLiteral("en-US"), QStringLiteral("plugin_manager.tts.native_language.en_us")},
        {QStringLiteral("ja-JP"), QStringLiteral("plugin_manager.tts.native_language.ja_jp")},
        {QStringLiteral("ko-KR"), QStringLiteral("plugin_manager.tts.native_language.ko_kr")}};
    for (const auto& [known_code, key] : known) {
        if (code == known_code) {
            return tolvane::tr(key);
        }
    }
    return code;
}

QString ttsModelTypeLabel(tts::TTSModelType type)
{
    switch (type) {
    case tts::TTS_MODEL_TYPE_CUSTOM_VOICE:
        return tolvane::tr(QStringLiteral("plugin_manager.tts.model_type.custom_voice"));
    case tts::TTS_MODEL_TYPE_VOICE_DESIGN:
        return tolvane::tr(QStringLiteral("plugin_manager.tts.model_type.voice_design"));
    case tts::TTS_MODEL_TYPE_BASE:
        return tolvane::tr(QStringLiteral("plugin_manager.tts.model_type.voice_clone"));
    // Catches the unspecified type and any value not listed above.
    default:
        return tolvane::tr(QStringLiteral("plugin_manager.unknown_type"));
    }
}

QString ttsModelName(const tts::TTSModelInfo& model)
{
    const QString name = QString::fromStdString(model.definition().display_name());
    return name.isEmpty() ? QString::fromStdString(model.definition().model_id()) : name;
}

// The kept models are copies, so the list stays valid after the response it was read from is gone.
std::vector<tts::TTSModelInfo> selectableTTSModels(const google::protobuf::RepeatedPtrField<tts::TTSModelInfo>& models)
{
    std::vector<tts::TTSModelInfo> kept;
    for (const tts::TTSModelInfo& model : models) {
        if (model.model_type() != tts::TTS_MODEL_TYPE_BASE) {
            kept.push_back(model);
        }
    }
    return kept;
}

// Compares the whole message, not just the id: a model with the same id but one changed field
// counts as a different model.
bool sameModel(const tts::TTSModelInfo& a, const tts::TTSModelInfo& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

std::optional<tts::ReferenceAudio> buildRefAudio(const QString& location)
{
    // Trimmed before the prefix test, since a leading space would otherwise turn a URL into a
    // local path.
    const QString text = location.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    tts::ReferenceAudio audio;
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
        audio.set_url(text.toStdString());
    } else {
        audio.set_local_path(text.toStdString());
    }
    return audio;
}

// Only the job for the given type is filled; items in the other two lists stay out of the request.
// The same generation parameters apply to all items of the job.
tts::SynthesizeRequest buildSynthesizeRequest(tts::TTSModelType type, const TTSBatches& batches,
    const GenerationParamsData& params, double speed, const QString& requestId)
{
    tts::SynthesizeRequest request;
    request.set_request_id(requestId.toStdString());
    request.mutable_options()->set_encoding(tts::AUDIO_ENCODING_WAV);
    request.mutable_options()->set_speed(static_cast<float>(speed));
    switch (type) {
    case tts::TTS_MODEL_TYPE_CUSTOM_VOICE: {
        auto* job = request.mutable_custom_voice();
        for (const auto& item : batches.customVoice) {
            *job->add_items() = item.toProto();
        }
        *job->mutable_generation_params() = params.toProto();
        break;
    }
    case tts::TTS_MODEL_TYPE_VOICE_DESIGN: {
        auto* job = request.mutable_voice_design();
        for (const auto& item : batches.voiceDesign) {
            *job->add_items() = item.toProto();
        }
        *job->mutable_generation_params() = params.toProto();
        break;
    }
    // The base type, the unspecified type and any other value end up here as a voice clone job.
    default: {
        auto* job = request.mutable_voice_clone();
        for (const auto& item : batches.voiceClone) {
            *job->add_items() = item.toProto();
        }
        // For a blank location the field stays unset instead of carrying an empty reference.
        if (auto audio = buildRefAudio(batches.refAudio)) {
            *job->mutable_ref_audio() = *audio;
        }
        job->set_ref_text(batches.refText.trimmed().toStdString());
        job->set_x_vector_only_mode(false);
        *job->mutable_generation_params() = params.toProto();
        break;
    }
    }
    return request;
}

void applyLoadedLanguages(TTSBatches& batches, const std::vector<tts::TTSLanguageInfo>& languages,
    const std::vector<tts::VoiceInfo>& voices)
{
    // Without languages nothing is changed, not even the speakers when voices did load, so the
    // items keep the values they had.
    if (languages.empty()) {
        return;
    }
    // Returns the first code with the prefix, else the first language of all; front() relies on
    // the empty check above. With "en-US" and "ja-JP", the "zh" lookup falls back to "en-US".
    auto firstWith = [&languages](const char* prefix) {
        for (const auto& language : languages) {
            if (QString::fromStdString(language.language_code()).startsWith(QLatin1String(prefix))) {
                return QString::fromStdString(language.language_code());
            }
        }
        return QString::fromStdString(languages.front().language_code());
    };
    const QString chinese = firstWith("zh");
    const QString english = firstWith("en");
    auto& cv = batches.customVoice;
    if (!cv.empty()) {
        cv[0].language = chinese;
        // With no voices loaded the speaker is cleared, so a default name the worker did not
        // report is not left in the item.
        cv[0].speaker = voices.empty() ? QString() : QString::fromStdString(voices.front().voice_id());
    }
    if (cv.size() >= 2) {
        cv[1].language = english;
        if (voices.size() >= 2) {
            // The last voice is the fallback and the first English one wins: for voices a (zh), b
            // (en), c (ja) the speaker is b, and without b it is c. With fewer than two voices the
            // item keeps its speaker.
            QString speaker = QString::fromStdString(voices.back().voice_id());
            for (const auto& voice : voices) {
                if (QString::fromStdString(voice.native_language()).startsWith(QLatin1String("en"))) {
                    speaker = QString::fromStdString(voice.voice_id());
                    break;
                }
            }
            cv[1].speaker = speaker;
        }
    }
    if (!batches.voiceDesign.empty()) {
        batches.voiceDesign[0].language = chinese;
    }
    if (!batches.voiceClone.empty()) {
        batches.voiceClone[0].language = chinese;
    }
}

} // namespace tolvane
