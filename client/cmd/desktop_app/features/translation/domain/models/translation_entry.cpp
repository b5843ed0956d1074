/*
 * Gives each entry a fixed name and builds control keys from it, so the spelling is set in one
 * place.
 */
#include "features/translation/domain/models/translation_entry.h"

namespace tolvane {

QString translationEntryName(TranslationEntry entry)
{
    switch (entry) {
    case TranslationEntry::text:
        return QStringLiteral("text");
    case TranslationEntry::files:
        return QStringLiteral("files");
    case TranslationEntry::subtitles:
        return QStringLiteral("subtitles");
    case TranslationEntry::video:
        return QStringLiteral("video");
    case TranslationEntry::meetingLive:
        return QStringLiteral("meetingLive");
    case TranslationEntry::meetingPostprocess:
        return QStringLiteral("meetingPostprocess");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return QStringLiteral("text");
}

QString translationControlKey(TranslationEntry entry, const QString& control)
{
    // For example, files with the control "start" gives "translation_files_start".
    return QStringLiteral("translation_") + translationEntryName(entry) + QLatin1Char('_') + control;
}

} // namespace tolvane
