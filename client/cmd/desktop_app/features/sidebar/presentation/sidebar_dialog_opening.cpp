/*
 * Marks a dialog for deletion on close, shows it without blocking and returns the task that yields
 * its answer.
 */
#include "features/sidebar/presentation/sidebar_dialog_opening.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"

namespace tolvane {

QCoro::Task<std::optional<bool>> showSidebarDialog(ResponsiveDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::show();
    return AppDialog::answerOf(dialog);
}

} // namespace tolvane
