// The debug tab's records and formats: slider values, the summary, sizes, gender symbols, the
// request built for each model type, the reference audio, and the loaded languages and voices
// placed into the starting items; and the stream collector with its files.

#include "features/plugin_settings/tts/synthesis_collector.h"
#include "features/plugin_settings/tts/tts_debug_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace tts = brivanta::client::plugins::tts;
namespace common = brivanta::client::common;

// Tests the steps of a speech synthesis one at a time, without a worker or a widget. Models are
// filtered, loaded languages and voices are placed into the batch items, a request is built from
// the list that fits the model type, and the streamed chunks are gathered by item and written as
// files. All but the last step work on values in memory; the files go to a temporary folder. The
// formatting functions are checked by tables of input and shown text.
TEST(TTSRecords, FormatsAsShown)
{
    // The border lies at 100: 99.5 still gets two decimals and 100 gets none.
    const std::vector<std::pair<double, QString>> values{{2048, "2048"}, {50, "50.00"}, {100, "100"}, {256, "256"},
        {0.9, "0.90"}, {1.05, "1.05"}, {99.5, "99.50"}, {8192, "8192"}};
    for (const auto& [value, text] : values) {
        EXPECT_EQ(formatParamValue(value), text) << value;
    }
    // Top-K reads 50 here although formatParamValue(50) gives "50.00", so the summary formats it
    // in its own way.
    EXPECT_EQ(generationSummary({}), "Temperature 0.90  ·  Top-K 50  ·  Max tokens 2048");
    // The unit is chosen before rounding: 1048575 bytes is just under 1 MB, stays in KB and rounds
    // up to 1024.0.
    const std::vector<std::pair<qint64, QString>> sizes{
        {1023, "1023 B"}, {1024, "1.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {0, "0 B"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(formatAudioSize(bytes), text) << bytes;
    }
    // The match is case-sensitive, so "Female" gets the same neutral symbol as an empty or unknown
    // value.
    const std::vector<std::pair<QString, QString>> genders{
        {"female", "♀"}, {"male", "♂"}, {"Female", "◉"}, {"", "◉"}, {"other", "◉"}};
    for (const auto& [gender, symbol] : genders) {
        EXPECT_EQ(genderSymbol(gender), symbol) << gender.toStdString();
    }
    // A language without a label of its own comes back unchanged.
    EXPECT_EQ(nativeLanguageLabel("fr-FR"), "fr-FR");
    EXPECT_EQ(nativeLanguageLabel("zh-CN"), "plugin_manager.tts.native_language.zh_cn");
}

TEST(TTSRecords, RequestFollowsTheModelType)
{
    TTSBatches batches;
    // The spaces and the line break must be gone from the request: text and language are trimmed
    // when it is built, not when they are entered.
    batches.customVoice.push_back({QStringLiteral("  你好\n"), QStringLiteral(" zh "), QStringLiteral("Vivian"), {}});
    batches.customVoice.push_back({});
    batches.voiceDesign.push_back({QStringLiteral("Hi"), QStringLiteral("en"), QStringLiteral(" calm ")});
    batches.voiceClone.push_back({QStringLiteral("clone"), QStringLiteral("zh")});
    GenerationParamsData params;
    // The one parameter changed from its default; sampling and the token limit checked below are
    // the defaults.
    params.nonStreamingMode = false;

    const auto custom = buildSynthesizeRequest(tts::TTS_MODEL_TYPE_CUSTOM_VOICE, batches, params, 1.5, "42");
    ASSERT_TRUE(custom.has_custom_voice());
    EXPECT_EQ(custom.request_id(), "42");
    EXPECT_EQ(custom.options().encoding(), tts::AUDIO_ENCODING_WAV);
    EXPECT_FLOAT_EQ(custom.options().speed(), 1.5f);
    ASSERT_EQ(custom.custom_voice().items_size(), 2);
    EXPECT_EQ(custom.custom_voice().items(0).text(), "你好");
    EXPECT_EQ(custom.custom_voice().items(0).language(), "zh");
    // A new item keeps its starting texts.
    EXPECT_EQ(custom.custom_voice().items(1).language(), "Chinese");
    EXPECT_EQ(custom.custom_voice().items(1).speaker(), "Vivian");
    EXPECT_TRUE(custom.custom_voice().generation_params().do_sample());
    EXPECT_FALSE(custom.custom_voice().generation_params().non_streaming_mode());
    EXPECT_EQ(custom.custom_voice().generation_params().max_new_tokens(), 2048);

    // The same batches serve all the requests; the model type alone decides which of the three
    // lists is sent.
    const auto design = buildSynthesizeRequest(tts::TTS_MODEL_TYPE_VOICE_DESIGN, batches, params, 1.0, "1");
    ASSERT_TRUE(design.has_voice_design());
    EXPECT_EQ(design.voice_design().items(0).instruct(), "calm");

    // Unspecified (or nothing selected) clones, without reference audio while none is given.
    const auto clone = buildSynthesizeRequest(tts::TTS_MODEL_TYPE_UNSPECIFIED, batches, params, 1.0, "1");
    ASSERT_TRUE(clone.has_voice_clone());
    EXPECT_EQ(clone.voice_clone().items(0).text(), "clone");
    EXPECT_FALSE(clone.voice_clone().has_ref_audio());
    EXPECT_FALSE(clone.voice_clone().x_vector_only_mode());

    // A web address goes into the url field and a plain path into local_path. Blank text gives no
    // reference audio at all.
    batches.refAudio = QStringLiteral("https://example.test/ref.wav");
    EXPECT_EQ(buildSynthesizeRequest(tts::TTS_MODEL_TYPE_BASE, batches, params, 1, "1").voice_clone().ref_audio().url(),
        "https://example.test/ref.wav");
    const auto local = buildRefAudio(QStringLiteral("  /tmp/ref.wav "));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->local_path(), "/tmp/ref.wav");
    EXPECT_FALSE(buildRefAudio(QStringLiteral("   ")));
}

TEST(TTSRecords, BaseModelsAreDroppedAndLoadedLanguagesFillTheItems)
{
    google::protobuf::RepeatedPtrField<tts::TTSModelInfo> models;
    models.Add()->set_model_type(tts::TTS_MODEL_TYPE_BASE);
    models.Add()->set_model_type(tts::TTS_MODEL_TYPE_VOICE_DESIGN);
    // A model of unspecified type is kept, only base models are dropped.
    models.Add()->set_model_type(tts::TTS_MODEL_TYPE_UNSPECIFIED);
    const auto kept = selectableTTSModels(models);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].model_type(), tts::TTS_MODEL_TYPE_VOICE_DESIGN);

    // Japanese comes first so that simply taking the first entry would fail: the first custom item
    // must find "zh-CN" and the second "en-US".
    std::vector<tts::TTSLanguageInfo> languages(3);
    languages[0].set_language_code("ja");
    languages[1].set_language_code("en-US");
    languages[2].set_language_code("zh-CN");
    std::vector<tts::VoiceInfo> voices(3);
    voices[0].set_voice_id("mei");
    voices[1].set_voice_id("ryan");
    // British English, while the language above is American: the voice is matched on being English
    // and not on the full code.
    voices[1].set_native_language("en-GB");
    voices[2].set_voice_id("last");
    TTSBatches batches;
    batches.customVoice.resize(2);
    batches.voiceDesign.resize(1);
    batches.voiceClone.resize(1);
    applyLoadedLanguages(batches, languages, voices);
    EXPECT_EQ(batches.customVoice[0].language, "zh-CN");
    EXPECT_EQ(batches.customVoice[0].speaker, "mei");
    EXPECT_EQ(batches.customVoice[1].language, "en-US");
    EXPECT_EQ(batches.customVoice[1].speaker, "ryan");
    EXPECT_EQ(batches.voiceDesign[0].language, "zh-CN");
    EXPECT_EQ(batches.voiceClone[0].language, "zh-CN");

    // No English-speaking voice: the last one; no "zh"/"en" code: the first language.
    voices[1].clear_native_language();
    languages.resize(1);
    // Runs on items that already hold values, so it also shows that a new load overwrites the
    // earlier choice.
    applyLoadedLanguages(batches, languages, voices);
    EXPECT_EQ(batches.customVoice[1].speaker, "last");
    EXPECT_EQ(batches.customVoice[1].language, "ja");
    // Nothing loaded: the items keep what they hold.
    applyLoadedLanguages(batches, {}, {});
    EXPECT_EQ(batches.customVoice[0].language, "ja");
}

// A total of 0 means that the chunk does not tell one, as the collector test relies on.
tts::SynthesizeResponse chunk(int item, const char* bytes, int total = 0)
{
    tts::SynthesizeResponse response;
    response.set_item_index(item);
    response.set_audio_data(bytes);
    response.set_total_items(total);
    return response;
}

TEST(SynthesisCollector, GathersByItemAndWritesOneFilePerItem)
{
    SynthesisCollector collector;
    // An empty result means the chunk was accepted; a message would mean that reading has to stop.
    EXPECT_FALSE(collector.add(chunk(2, "cc")));
    EXPECT_FALSE(collector.add(chunk(0, "a1")));
    EXPECT_FALSE(collector.add(chunk(0, "a0")));  // arrival order, whatever the chunk index
    // Still 1 although items 2 and 0 have been seen: the total comes from a chunk that states it
    // and is not worked out from the indexes.
    EXPECT_EQ(collector.totalItems(), 1);
    // Carries no audio but states a total, which is taken over; the byte count below is not
    // changed by it.
    EXPECT_FALSE(collector.add(chunk(2, "", 3)));
    EXPECT_EQ(collector.totalItems(), 3);

    QTemporaryDir dir;
    // Neither of the two folder levels exists yet, so writing has to create both.
    const QString folder = dir.filePath("nested/out");
    const SynthesisFiles files = writeSynthesisFiles(folder, 1700, collector.audio());
    // Three items were announced but item 1 never got audio, so it has no file. The names keep the
    // item index, which is why the second path ends in 2.
    ASSERT_EQ(files.paths.size(), 2);
    EXPECT_EQ(files.paths[0], QDir(folder).filePath("tts_debug_1700_0.wav"));
    EXPECT_EQ(files.paths[1], QDir(folder).filePath("tts_debug_1700_2.wav"));
    // "a1a0" is 4 bytes and "cc" is 2.
    EXPECT_EQ(files.totalBytes, 6);
    QFile first(files.paths[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("a1a0"));
    // A taken name is not replaced.
    const SynthesisFiles again = writeSynthesisFiles(folder, 1700, collector.audio());
    EXPECT_EQ(again.paths[0], QDir(folder).filePath("tts_debug_1700_0_1.wav"));

    // Any present error record ends the reading, whatever its code.
    for (common::ErrorCode code : {common::ERROR_CODE_UNSPECIFIED, common::ERROR_CODE_SUCCESS}) {
        tts::SynthesizeResponse failed = chunk(1, "x");
        failed.mutable_error()->set_code(code);
        // A fresh collector for each code, so the message cannot stem from an earlier chunk.
        const auto message = SynthesisCollector().add(failed);
        ASSERT_TRUE(message);
        EXPECT_FALSE(message->isEmpty());
    }
}

} // namespace
} // namespace tolvane
