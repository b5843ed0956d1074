#pragma once

// The platform's file, folder and save dialogs, opened without a nested event loop: the click
// that asks returns at once and the answer resumes the caller once the user closes the dialog.
// The dialog is a child of `parent`, so a page that goes while its dialog is open takes the
// dialog with it: the answer is then empty and nothing of the page is called. Every file dialog
// of the app opens here (the app's picker, core/platform/file_picker, and the features' own
// seams), so no deferred deletion posted while one is open can run inside the click below it.
//
//   QStringList paths = co_await askFileDialog(this, {.mode = FileDialogMode::openFiles, .filter = filter});

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tolvane {

enum class FileDialogMode { openFile, openFiles, folder, save };

struct FileDialogQuestion {
    FileDialogMode mode = FileDialogMode::openFile;
    QString title;   // none: the platform's
    QString start;   // the folder it opens in; for a save, the suggested path or name
    QString filter;  // name filters ("Images (*.png *.jpg)"); none: any file
};

// The chosen paths (at most one unless several were asked for); empty when the user cancelled or
// `parent` went first.
QCoro::Task<QStringList> askFileDialog(QPointer<QWidget> parent, FileDialogQuestion question);

} // namespace tolvane
