#include "core/widgets/picker_dialog_chosen_ids.h"

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <memory>

namespace tolvane {

QCoro::Task<std::optional<QStringList>> showPickerForChosenIds(ResponsiveDialog* dialog,
    std::function<QStringList()> readChosen)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto chosen = std::make_shared<QStringList>();
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [read = std::move(readChosen), chosen] { *chosen = read(); });
    dialog->show();
    QCoro::Task<std::optional<bool>> answering = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await answering;
    if (answer != true)
        co_return std::nullopt;
    co_return *chosen;
}

} // namespace tolvane
