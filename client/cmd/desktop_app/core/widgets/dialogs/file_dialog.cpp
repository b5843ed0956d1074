/*
 * Opens a file dialog set up for the mode asked, suspends until it finishes or is destroyed, and
 * returns the chosen paths. The parent and the dialog are held by QPointer because either may go
 * while the coroutine waits. Cancelling and destruction both end in an empty list.
 */
#include "core/widgets/dialogs/file_dialog.h"

#include "core/widgets/dialogs/dialog_answer.h"

#include <QFileDialog>

namespace tolvane {

QCoro::Task<QStringList> askFileDialog(QPointer<QWidget> parent, FileDialogQuestion question)
{
    // A coroutine's caller may hold the parent only weakly, so a parent already gone counts as a
    // cancel.
    if (!parent) {
        co_return QStringList();
    }
    QPointer<QFileDialog> dialog = new QFileDialog(parent, question.title, question.start, question.filter);
    switch (question.mode) {
    case FileDialogMode::openFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogMode::openFiles:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogMode::folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    case FileDialogMode::save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    }
    // Not deleted on close: the choice is read from it once this resumes, a turn later.
    dialog->open();
    SignalOrGone<QDialog, int> finishing(dialog.data(), &QDialog::finished);
    const std::optional<int> result = co_await finishing;
    QStringList chosen;
    // If the dialog went with its parent, the pointer is null and result is none, which does not
    // equal Accepted.
    if (dialog && result == QDialog::Accepted) {
        chosen = dialog->selectedFiles();
    }
    if (dialog) {
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace tolvane
