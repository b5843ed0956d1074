/*
 * Assembles the common frame for sidebar dialogs and shows a dialog without blocking, handing back
 * its awaitable answer.
 */
#include "features/sidebar/presentation/sidebar_dialog_frame.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"

namespace tolvane {

ResponsiveDialogSettings sidebarDialogFrame(const QString& title, QWidget* content, QList<QWidget*> actions,
    bool scrollable)
{
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(title);
    frame.content = content;
    frame.actions = std::move(actions);
    frame.semanticLabel = title;
    frame.scrollable = scrollable;
    frame.barrierDismissible = true;
    return frame;
}

QCoro::Task<std::optional<bool>> showSidebarDialog(ResponsiveDialog* dialog)
{
    // Set before showing, so even an immediate close deletes the dialog. This is no coroutine: the
    // dialog is already shown when the call returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::show();
    return AppDialog::answerOf(dialog);
}

} // namespace tolvane
