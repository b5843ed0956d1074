/*
 * Copies protocol records into the app's own models, field by field. Texts go through text(), and
 * status, emotion and model type numbers through the FromValue functions of the domain models. The
 * converters keep no state and do no I/O, so the services can apply them to single records or,
 * through wireRecordList, to whole lists.
 */
#include "features/voice_production/data/services/voice_production_converters.h"

#include "core/services/wire_record_list.h"

#include <set>

namespace tolvane::voice_production {

namespace {
// fromStdString decodes UTF-8, the encoding of protobuf strings.
QString text(const std::string& value) { return QString::fromStdString(value); }
} // namespace

VoiceProductionProject toProject(const vp::VoiceProject& m)
{
    VoiceProductionProject p;
    p.projectId = text(m.project_id());
    p.projectName = text(m.project_name());
    p.status = projectStatusFromValue(m.status());
    p.sourceFileName = text(m.source_file_name());
    p.sourceFileSize = m.source_file_size();
    p.outputDir = text(m.output_dir());
    p.totalChapters = m.total_chapters();
    p.processedChapters = m.processed_chapters();
    p.synthesizedChapters = m.synthesized_chapters();
    p.errorMessage = text(m.error_message());
    return p;
}

VoiceProductionChapter toChapter(const vp::Chapter& m)
{
    VoiceProductionChapter c;
    c.chapterId = text(m.chapter_id());
    c.projectId = text(m.project_id());
    c.sequence = m.sequence();
    c.title = text(m.title());
    c.status = chapterStatusFromValue(m.status());
    c.totalLines = m.total_lines();
    c.synthesizedLines = m.synthesized_lines();
    c.charCount = m.char_count();
    return c;
}

DialogueLine toLine(const vp::DialogueLine& m)
{
    DialogueLine l;
    l.lineId = text(m.line_id());
    l.sequence = m.sequence();
    l.role = text(m.role());
    l.emotion = speechEmotionFromValue(m.emotion());
    l.emotionDescription = text(m.emotion_description());
    l.text = text(m.text());
    l.synthStatus = lineStatusFromValue(m.synth_status());
    l.audioFilePath = text(m.audio_file_path());
    l.audioDurationMs = m.audio_duration_ms();
    l.errorMessage = text(m.error_message());
    // Presence matters here: without an override the five tts fields keep the defaults of
    // DialogueLine. With one, all five are assigned, and a part that was not set arrives as its
    // protobuf default.
    if (m.has_tts_override()) {
        const auto& o = m.tts_override();
        l.ttsVoiceId = text(o.voice_id());
        l.ttsLanguageCode = text(o.language_code());
        l.ttsSpeed = o.speed();
        l.ttsVolume = o.volume();
        l.ttsPitch = o.pitch();
    }
    return l;
}

RoleInfo toRole(const vp::RoleInfo& m)
{
    RoleInfo r;
    r.role = text(m.role());
    r.lineCount = m.line_count();
    r.voiceId = text(m.voice_id());
    r.description = text(m.description());
    r.accent = text(m.accent());
    r.languageCode = text(m.language_code());
    r.ttsInstruct = text(m.tts_instruct());
    // Speed, volume and pitch are read without a presence check, so values not set in the message
    // come through as protobuf defaults.
    r.ttsSpeed = m.tts_speed();
    r.ttsVolume = m.tts_volume();
    r.ttsPitch = m.tts_pitch();
    r.defaultEmotion = speechEmotionFromValue(m.default_emotion());
    return r;
}

TTSModelInfo toModel(const brivanta::facade::speech::TTSModelInfo& m)
{
    // Filled by position: the order must follow TTSModelInfo, and two swapped texts would still
    // compile.
    return {text(m.model_id()), text(m.display_name()), text(m.description()), ttsModelTypeFromValue(m.model_type()),
        text(m.parameter_size())};
}

TTSCapabilities toCapabilities(const brivanta::facade::speech::GetTTSCapabilitiesResponse& reply)
{
    TTSCapabilities caps;
    // The flag is only copied; voices, languages and models are converted even when it is false.
    caps.available = reply.available();
    caps.modelName = text(reply.model_name());
    // The set both drops repeats and sorts. Voices with {zh, en} and {en, ja} give en, ja, zh.
    std::set<QString> codes;
    for (const auto& v : reply.voices()) {
        // The empty braces hold the place of the language list, which the loop below fills.
        TTSVoiceInfo voice{text(v.voice_id()), text(v.name()), text(v.description()), {}, text(v.gender())};
        for (const auto& language : v.supported_languages()) {
            voice.languages.append(text(language));
            codes.insert(text(language));
        }
        // Moved only after its languages are collected; a voice without languages is kept as well.
        caps.voices.push_back(std::move(voice));
    }
    for (const auto& code : codes) {
        caps.languages.push_back({code, languageDisplayName(code)});
    }
    caps.models = wireRecordList<std::vector>(reply.models(), toModel);
    return caps;
}

} // namespace tolvane::voice_production
