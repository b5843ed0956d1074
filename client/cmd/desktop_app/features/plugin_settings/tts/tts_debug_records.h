#pragma once

// What the speech synthesis debug tab edits and sends: the generation parameters, the three kinds
// of batch items (each record is the one holder of what the user typed), and the request built
// from them by the selected model's type.

#include "brivanta/client/plugins/tts/tts.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct GenerationParamsData {
    double temperature = 0.9;
    double topP = 1.0;
    int topK = 50;
    double repetitionPenalty = 1.05;
    int maxNewTokens = 2048;
    bool nonStreamingMode = true;

    // Sampling is always on.
    brivanta::client::plugins::tts::GenerationParams toProto() const;
};

struct CustomVoiceBatchItemData {
    QString text;
    QString language = QStringLiteral("Chinese");
    QString speaker = QStringLiteral("Vivian");
    QString instruct;

    brivanta::client::plugins::tts::CustomVoiceBatchItem toProto() const;
};

struct VoiceDesignBatchItemData {
    QString text;
    QString language = QStringLiteral("Chinese");
    QString instruct;

    brivanta::client::plugins::tts::VoiceDesignBatchItem toProto() const;
};

struct VoiceCloneBatchItemData {
    QString text;
    QString language = QStringLiteral("Chinese");

    brivanta::client::plugins::tts::VoiceCloneBatchItem toProto() const;
};

struct TTSBatches {
    std::vector<CustomVoiceBatchItemData> customVoice;
    std::vector<VoiceDesignBatchItemData> voiceDesign;
    std::vector<VoiceCloneBatchItemData> voiceClone;
    QString refAudio;
    QString refText;
};

// A slider's value: whole values from 100 on without decimals, everything else with two.
QString formatParamValue(double value);
// "Temperature 0.90  ·  Top-K 50  ·  Max tokens 2048".
QString generationSummary(const GenerationParamsData& params);
// "1023 B", "1.0 KB", "1024.0 MB".
QString formatAudioSize(qint64 bytes);
// "♀" for exactly "female", "♂" for exactly "male", "◉" otherwise.
QString genderSymbol(const QString& gender);
QString nativeLanguageLabel(const QString& code);
QString ttsModelTypeLabel(brivanta::client::plugins::tts::TTSModelType type);
// The model's display name, else its id.
QString ttsModelName(const brivanta::client::plugins::tts::TTSModelInfo& model);

// The models a user may pick: every one but the base (voice clone) kind, in order.
std::vector<brivanta::client::plugins::tts::TTSModelInfo> selectableTTSModels(
    const google::protobuf::RepeatedPtrField<brivanta::client::plugins::tts::TTSModelInfo>& models);
bool sameModel(const brivanta::client::plugins::tts::TTSModelInfo& a,
    const brivanta::client::plugins::tts::TTSModelInfo& b);

// A URL reference for http(s), a local path otherwise, none for blank text.
std::optional<brivanta::client::plugins::tts::ReferenceAudio> buildRefAudio(const QString& location);

// The job for the selected model's type (none selected counts as unspecified, which clones).
brivanta::client::plugins::tts::SynthesizeRequest buildSynthesizeRequest(
    brivanta::client::plugins::tts::TTSModelType type, const TTSBatches& batches,
    const GenerationParamsData& params, double speed, const QString& requestId);

// The worker's languages and voices into the starting items: Chinese for the first items,
// English and an English-speaking voice for the second custom-voice item.
void applyLoadedLanguages(TTSBatches& batches,
    const std::vector<brivanta::client::plugins::tts::TTSLanguageInfo>& languages,
    const std::vector<brivanta::client::plugins::tts::VoiceInfo>& voices);

} // namespace tolvane
