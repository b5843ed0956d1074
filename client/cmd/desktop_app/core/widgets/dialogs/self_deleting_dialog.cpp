/*
 * Opens the dialog through openDeletingOnClose and returns the task that answerOf makes from the
 * result, without awaiting it here.
 */
#include "core/widgets/dialogs/self_deleting_dialog.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"

namespace tolvane {

QCoro::Task<std::optional<bool>> showSelfDeletingDialog(ResponsiveDialog* dialog)
{
    return AppDialog::answerOf(openDeletingOnClose(dialog));
}

} // namespace tolvane
