#pragma once

// The meeting's audio and subtitle choices and the rules that keep them consistent: headphone
// interpretation needs bilingual subtitles, bilingual subtitles need an explicit spoken language,
// and the spoken and target languages never coincide. Pure; the settings dialog applies the
// result to the holders.
//
//   MeetingAudioSettings s = current;
//   s = s.withHeadphoneTranslation(true);   // also bilingual, source "zh-CN" when it was "auto"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct MeetingAudioSettings {
    bool bilingualSubtitles = false;
    bool headphoneTranslation = false;
    QString sourceLanguage = QStringLiteral("auto");
    bool sourceExplicit = false;
    QString targetLanguage = QStringLiteral("en-US");

    // The language table of the dialog, in its order.
    static const QStringList& languageCodes();

    MeetingAudioSettings withBilingualSubtitles(bool on) const;
    MeetingAudioSettings withHeadphoneTranslation(bool on) const;
    // From the source drop-down: also "auto" counts as an explicit choice.
    MeetingAudioSettings withSourceLanguage(const QString& code) const;
    // From the translation languages: "auto" does not make the choice explicit.
    MeetingAudioSettings withTranslationSource(const QString& code) const;
    MeetingAudioSettings withTargetLanguage(const QString& code) const;

    bool operator==(const MeetingAudioSettings&) const = default;

private:
    void pinAutoSource();
};

// The language a recording is started in: the explicit setting, or the meeting's own language, or
// the setting when the meeting has none. Bilingual subtitles need a concrete spoken language:
// without one this throws RecordingInternalFailure "双语字幕需要明确选择原始语言".
QString meetingRecordingLanguage(const std::optional<QString>& meetingLanguage, const MeetingAudioSettings& settings);

} // namespace tolvane
