/*
 * Derives new audio settings from old ones and picks the language a recording starts in. Each
 * `with...` method changes a copy and returns it, so the caller's settings stay as they were until
 * it stores the result. Turning on subtitles or headphone translation replaces an "auto" source
 * through `pinAutoSource`.
 */
#include "features/meeting/state/recording/meeting_audio_settings.h"

#include "features/meeting/state/recording/recording_failure.h"

namespace tolvane {

namespace {

const QString kAuto = QStringLiteral("auto");

// Takes the first table entry that differs: "zh-CN" for "en-US", and "en-US" for any other code.
// The table's order thus decides the defaults.
QString firstCodeOtherThan(const QString& code)
{
    for (const QString& candidate : MeetingAudioSettings::languageCodes()) {
        if (candidate != code)
            return candidate;
    }
    return code;
}

} // namespace

const QStringList& MeetingAudioSettings::languageCodes()
{
    static const QStringList codes{QStringLiteral("en-US"), QStringLiteral("zh-CN"), QStringLiteral("ja-JP"), QStringLiteral("ko-KR")};
    return codes;
}

void MeetingAudioSettings::pinAutoSource()
{
    // A concrete source is kept, and its explicit flag is left alone.
    if (sourceLanguage == kAuto) {
        sourceLanguage = firstCodeOtherThan(targetLanguage);
        sourceExplicit = true;
    }
}

MeetingAudioSettings MeetingAudioSettings::withBilingualSubtitles(bool on) const
{
    MeetingAudioSettings next = *this;
    next.bilingualSubtitles = on;
    // Headphone translation cannot stay on without subtitles. The reverse does not hold: switching
    // headphone translation off leaves subtitles on.
    if (!on)
        next.headphoneTranslation = false;
    else
        next.pinAutoSource();
    return next;
}

MeetingAudioSettings MeetingAudioSettings::withHeadphoneTranslation(bool on) const
{
    MeetingAudioSettings next = *this;
    next.headphoneTranslation = on;
    if (on) {
        next.bilingualSubtitles = true;
        next.pinAutoSource();
    }
    return next;
}

MeetingAudioSettings MeetingAudioSettings::withSourceLanguage(const QString& code) const
{
    MeetingAudioSettings next = *this;
    next.sourceLanguage = code;
    next.sourceExplicit = true;
    // The new source wins and the target gives way: choosing "en-US" while the target is "en-US"
    // moves the target to "zh-CN".
    if (code == next.targetLanguage)
        next.targetLanguage = firstCodeOtherThan(code);
    return next;
}

MeetingAudioSettings MeetingAudioSettings::withTranslationSource(const QString& code) const
{
    MeetingAudioSettings next = *this;
    next.sourceLanguage = code;
    if (code != kAuto)
        next.sourceExplicit = true;
    return next;
}

MeetingAudioSettings MeetingAudioSettings::withTargetLanguage(const QString& code) const
{
    MeetingAudioSettings next = *this;
    next.targetLanguage = code;
    return next;
}

QString meetingRecordingLanguage(const std::optional<QString>& meetingLanguage, const MeetingAudioSettings& settings)
{
    const QString own = meetingLanguage.value_or(QString()).trimmed();
    // With no explicit choice, a meeting in "ja-JP" is recorded in "ja-JP" whatever the setting
    // says; a blank meeting language counts as none.
    const QString language = settings.sourceExplicit || own.isEmpty() ? settings.sourceLanguage : own;
    if (!settings.bilingualSubtitles || language != kAuto)
        return language;
    // Helps only when the meeting's own language was "auto"; otherwise `language` already is the
    // setting, and the throw follows.
    if (settings.sourceLanguage != kAuto)
        return settings.sourceLanguage;
    throw RecordingInternalFailure(QStringLiteral("双语字幕需要明确选择原始语言"));
}

} // namespace tolvane
