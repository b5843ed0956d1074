#pragma once

#include <QString>

#include <array>

namespace tolvane {

// The places of the UI that run translations; each has its own operation, chosen target and
// automation keys.
enum class TranslationEntry { text, files, subtitles, video, meetingLive, meetingPostprocess };

inline constexpr std::array<TranslationEntry, 6> kTranslationEntries = {TranslationEntry::text,
    TranslationEntry::files, TranslationEntry::subtitles, TranslationEntry::video, TranslationEntry::meetingLive,
    TranslationEntry::meetingPostprocess};

// "text", "files", … as the automation keys spell them.
QString translationEntryName(TranslationEntry entry);

// "translation_" + entry name + "_" + control.
QString translationControlKey(TranslationEntry entry, const QString& control);

} // namespace tolvane
