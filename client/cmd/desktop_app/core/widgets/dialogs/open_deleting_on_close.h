#pragma once

// Shows a dialog that nobody awaits and that deletes itself once closed, and gives it back, so
// that an `open` function can hand its caller the dialog to watch (through a QPointer).
//
//   return openDeletingOnClose(new AddChapterDialog(parent, std::move(onAdd), buildParts()));

#include <QDialog>

namespace tolvane {

template <class Dialog>
Dialog* openDeletingOnClose(Dialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified: a dialog may hide show() behind a static show(parent, ...) of its own.
    dialog->QDialog::show();
    return dialog;
}

} // namespace tolvane
