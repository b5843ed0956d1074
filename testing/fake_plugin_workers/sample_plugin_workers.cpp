/*
 * Gives the four speech fakes fixed answers, one install function per worker. Each function fills
 * a protobuf response, wraps it as a successful reply or a stream script and sets it as the
 * fallback of the matching rpc. Request contents are not consulted, so equal answers come back for
 * different inputs. Voiceprints are the exception to the fallback pattern: they are also pushed to
 * the queue, so there the order of calls matters.
 */
#include "testing/fake_plugin_workers/sample_plugin_workers.h"

#include <cstdint>
#include <string>

namespace tolvane::test {

namespace tts = brivanta::client::plugins::tts;
namespace tp = brivanta::client::plugins::translation;
namespace asr = brivanta::client::plugins::asr;
namespace dz = brivanta::client::plugins::diarization;

namespace {

// A quarter second of 16 kHz mono silence as a WAV file.
std::string silentWav()
{
    // 4000 samples at 16000 per second last 0.25 seconds, and at two bytes each they take 8000
    // bytes.
    const std::uint32_t samples = 4000;
    const std::uint32_t data = samples * 2;
    std::string wav;
    // Writes the low byte first, as WAV requires, whatever the byte order of the host. For example
    // 16000, or 0x3E80, becomes 80 3E 00 00.
    auto put32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto put16 = [&wav](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // The RIFF size counts all bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for
    // the data chunk header, then the samples. That is 36 + 8000 = 8036, and the whole string is
    // 8044 bytes long.
    put32(36 + data);
    wav += "WAVEfmt ";
    // Length of the format chunk body, which the next six fields must fill exactly: PCM format,
    // one channel, sample rate, bytes per second, bytes per frame and bits per sample. The values
    // depend on each other: 16000 frames of 2 bytes give 32000 bytes per second.
    put32(16);
    put16(1);
    put16(1);
    put32(16000);
    put32(32000);
    put16(2);
    put16(16);
    wav += "data";
    put32(data);
    // Zero is the silent level of signed 16-bit samples. The length must equal the size written
    // just before it.
    wav.append(data, '\0');
    return wav;
}

// Each list is built in full before it is handed over as a reply.
void installTTS(FakeTTSWorkerService& service)
{
    tts::GetModelsResponse models;
    struct Model {
        const char* id;
        const char* name;
        tts::TTSModelType type;
    };
    for (const Model& m : {Model{"custom-voice-1.7b", "预设音色 1.7B", tts::TTS_MODEL_TYPE_CUSTOM_VOICE},
             Model{"voice-design-1.7b", "音色设计 1.7B", tts::TTS_MODEL_TYPE_VOICE_DESIGN},
             Model{"base-0.6b", "声音克隆 0.6B", tts::TTS_MODEL_TYPE_BASE}}) {
        auto* model = models.add_models();
        model->mutable_definition()->set_model_id(m.id);
        model->mutable_definition()->set_display_name(m.name);
        // The size label follows from the model type, not from the id. A new model with another
        // size needs this condition changed as well.
        model->mutable_definition()->set_parameter_size_label(m.type == tts::TTS_MODEL_TYPE_BASE ? "0.6B" : "1.7B");
        model->set_model_type(m.type);
        model->set_supports_streaming(true);
    }
    service.GetModelsReplies.setFallback(UnaryReply<tts::GetModelsResponse>::success(models));
    tts::GetVoicesResponse voices;
    struct Voice {
        const char* id;
        const char* name;
        const char* gender;
        const char* language;
    };
    for (const Voice& v : {Voice{"vivian", "Vivian", "female", "zh-CN"}, Voice{"ryan", "Ryan", "male", "en-US"},
             Voice{"mei", "小梅", "female", "zh-CN"}}) {
        auto* voice = voices.add_voices();
        voice->set_voice_id(v.id);
        voice->set_name(v.name);
        voice->set_gender(v.gender);
        voice->set_native_language(v.language);
    }
    service.GetVoicesReplies.setFallback(UnaryReply<tts::GetVoicesResponse>::success(voices));
    tts::GetSupportedLanguagesResponse languages;
    // std::pair deduces const char* from the literals, so entries of different lengths still share
    // one type and can stand in the same list.
    for (auto [code, name] : {std::pair{"zh-CN", "中文"}, std::pair{"en-US", "English"}}) {
        auto* language = languages.add_languages();
        language->set_language_code(code);
        language->set_display_name(name);
    }
    service.GetSupportedLanguagesReplies.setFallback(UnaryReply<tts::GetSupportedLanguagesResponse>::success(languages));
    tts::GetSupportedEmotionsResponse emotions;
    for (auto [emotion, name] : {std::pair{tts::EMOTION_NEUTRAL, "平静"}, std::pair{tts::EMOTION_HAPPY, "开心"}}) {
        auto* info = emotions.add_emotions();
        info->set_emotion(emotion);
        info->set_display_name(name);
    }
    service.GetSupportedEmotionsReplies.setFallback(UnaryReply<tts::GetSupportedEmotionsResponse>::success(emotions));
    StreamScript<tts::SynthesizeResponse> stream;
    // Each item is sent as a single chunk, so is_last is true for both: it closes the item, not
    // the stream. The loop bound must match total_items, and both stay at 2 however many items
    // were requested.
    for (int item = 0; item < 2; ++item) {
        tts::SynthesizeResponse chunk;
        chunk.set_item_index(item);
        chunk.set_total_items(2);
        chunk.set_audio_data(silentWav());
        chunk.set_is_last(true);
        stream.message(chunk);
    }
    service.SynthesizeScripts.setFallback(stream.end());
}

// Language codes here have the form zho_Hans, unlike zh-CN for synthesis and zh for recognition.
// The detection and translation answers below must use codes from this list.
void installTranslation(FakeTranslationWorkerService& service)
{
    tp::GetTranslationLanguagesResponse languages;
    for (auto [code, name] : {std::pair{"zho_Hans", "Chinese (Simplified)"}, std::pair{"eng_Latn", "English"},
             std::pair{"jpn_Jpan", "Japanese"}, std::pair{"fra_Latn", "French"}}) {
        auto* language = languages.add_languages();
        language->set_language_code(code);
        language->set_name(name);
    }
    service.GetSupportedLanguagesReplies.setFallback(UnaryReply<tp::GetTranslationLanguagesResponse>::success(languages));
    tp::GetTranslationModelsResponse models;
    auto* model = models.add_models();
    model->mutable_definition()->set_model_id("nllb-600m");
    model->mutable_definition()->set_display_name("NLLB 600M");
    model->mutable_definition()->set_description("两百种语言互译");
    model->mutable_definition()->set_parameter_size_label("600M");
    model->set_supported_language_count(200);
    model->set_supports_auto_detect(true);
    service.GetModelsReplies.setFallback(UnaryReply<tp::GetTranslationModelsResponse>::success(models));
    tp::TranslateResponse translated;
    translated.set_translated_text("The weather is nice today");
    translated.set_detected_source_language("zho_Hans");
    translated.set_processing_time_ms(42);
    service.TranslateReplies.setFallback(UnaryReply<tp::TranslateResponse>::success(translated));
    tp::TranslateBatchResponse batch;
    batch.set_processing_time_ms(88);
    // Returns three results in a fixed order whatever the size of the request. Pairing them with
    // inputs by position works out only for a batch of three texts.
    for (const char* text : {"Hello world", "The weather is nice today", "Thank you"}) {
        batch.add_results()->set_translated_text(text);
    }
    service.TranslateBatchReplies.setFallback(UnaryReply<tp::TranslateBatchResponse>::success(batch));
    tp::DetectLanguageResponse detected;
    auto* first = detected.add_detected_languages();
    first->set_language_code("zho_Hans");
    first->set_name("Chinese (Simplified)");
    // Candidates run from most to least likely, 0.96 and then 0.03, so the first entry is the best
    // guess.
    first->set_confidence(0.96f);
    auto* second = detected.add_detected_languages();
    second->set_language_code("jpn_Jpan");
    second->set_name("Japanese");
    second->set_confidence(0.03f);
    service.DetectLanguageReplies.setFallback(UnaryReply<tp::DetectLanguageResponse>::success(detected));
}

// Offers one model and a short list of languages. The model's language count is a figure of its
// own and is not taken from that list.
void installASR(FakeASRWorkerService& service)
{
    asr::GetASRModelsResponse models;
    auto* model = models.add_models();
    model->mutable_definition()->set_model_id("sense-small");
    model->mutable_definition()->set_display_name("离线识别 Small");
    model->set_supported_language_count(5);
    model->set_streaming_mode(asr::ASR_STREAMING_MODE_SEGMENTED_FINAL);
    service.GetModelsReplies.setFallback(UnaryReply<asr::GetASRModelsResponse>::success(models));
    asr::GetSupportedLanguagesResponse languages;
    for (auto [code, name] : {std::pair{"zh", "中文"}, std::pair{"en", "English"}, std::pair{"yue", "粤语"}}) {
        auto* language = languages.add_languages();
        language->set_language_code(code);
        language->set_display_name(name);
    }
    service.GetSupportedLanguagesReplies.setFallback(UnaryReply<asr::GetSupportedLanguagesResponse>::success(languages));
}

void installDiarization(FakeDiarizationWorkerService& service)
{
    dz::GetDiarizationModelsResponse models;
    auto* model = models.add_models();
    model->mutable_definition()->set_model_id("ecapa-tdnn");
    model->mutable_definition()->set_display_name("ECAPA-TDNN");
    model->mutable_definition()->set_description("说话人声纹");
    model->mutable_definition()->set_parameter_size_label("20M");
    model->mutable_definition()->set_recommended(true);
    // Must equal the number of values in each vector below and the dimension set in each response.
    model->set_embedding_dimension(8);
    service.GetModelsReplies.setFallback(UnaryReply<dz::GetDiarizationModelsResponse>::success(models));
    // Alternating voiceprints: the first and third clip sound alike, the second differs.
    for (const auto& values : {std::vector<float>{0.6f, 0.8f, 0.1f, -0.2f, 0.4f, 0.0f, 0.3f, -0.1f},
             std::vector<float>{-0.5f, 0.2f, 0.7f, 0.3f, -0.1f, 0.4f, -0.3f, 0.2f},
             std::vector<float>{0.58f, 0.79f, 0.12f, -0.18f, 0.41f, 0.02f, 0.28f, -0.12f}}) {
        dz::ExtractEmbeddingResponse response;
        // The vectors are not unit length; the first has a squared length of 1.31. By cosine
        // similarity the first and third score about 0.999, while the first and second score about
        // -0.23. A caller's threshold has to lie between these for two speakers to be found.
        for (float v : values) {
            response.add_embedding(v);
        }
        response.set_dimension(8);
        response.set_processing_time_ms(35);
        response.set_model_name("ecapa-tdnn");
        // Queued in list order, so the voiceprint depends on which call it is and not on the audio
        // sent. Installing the samples again on the same worker pushes three more.
        service.ExtractEmbeddingReplies.push(UnaryReply<dz::ExtractEmbeddingResponse>::success(response));
        // Set again on each pass, so the third voiceprint is the one that remains as fallback.
        service.ExtractEmbeddingReplies.setFallback(UnaryReply<dz::ExtractEmbeddingResponse>::success(response));
    }
}

} // namespace

// The four calls touch separate services, so their order does not matter.
void installSamplePluginWorkers(FakePluginWorkers& workers)
{
    installTTS(workers.tts);
    installTranslation(workers.translation);
    installASR(workers.asr);
    installDiarization(workers.diarization);
}

} // namespace tolvane::test
