#include "core/widgets/self_deleting_dialog.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"

namespace tolvane {

QCoro::Task<std::optional<bool>> showSelfDeletingDialog(ResponsiveDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified: many dialogs hide show() behind a static show(parent, ...) of their own.
    dialog->QDialog::show();
    return AppDialog::answerOf(dialog);
}

} // namespace tolvane
