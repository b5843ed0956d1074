#pragma once

// Saves a translated text where the user picks, for the file and subtitle tabs: the save dialog
// proposes a name, the text is written on a worker, and a notice tells where it went or why it
// failed (shown only while `context` is still there).
//
//   launchGuarded(saveTranslationText(this, content, proposedName, kSubtitleExport));

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace tolvane {

// One kind of save: the file type the dialog offers (none: any) and the texts, each a translation
// key with its fallback: the dialog's title, the notice once written (with {path}) and the
// failure notice (with {error}). The file save's failure key is the older shared one, whose table
// texts say "save"; the export has a key of its own so that a failed export never reads "保存失败".
struct TranslationSaveKind {
    const char* extension;
    const char* titleKey;
    const char* title;
    const char* doneKey;
    const char* done;
    const char* failedKey;
    const char* failed;
};

// The file tab's copy of a translated file, and the subtitle tab's export of translated cues.
extern const TranslationSaveKind kTranslatedFileSave;
extern const TranslationSaveKind kSubtitleExport;

QCoro::Task<void> saveTranslationText(QPointer<QWidget> context, QString content, QString proposed, TranslationSaveKind kind);

} // namespace tolvane
