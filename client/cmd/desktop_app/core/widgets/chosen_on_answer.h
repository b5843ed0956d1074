#pragma once

// Shows a choice dialog that closes for good once answered, and gives what it had chosen. The
// choice is read as the answer goes out, while the dialog still exists; a dialog closed
// without a choice gives an empty optional.
//
//   QPointer<MenuChoiceDialog> dialog = new MenuChoiceDialog(parent, title, choices, hint);
//   QCoro::Task<std::optional<int>> choosing = chosenOnAnswer(dialog);
//   const std::optional<int> chosen = co_await choosing;

#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>
#include <type_traits>

namespace tolvane {

// `Dialog` is a ResponsiveDialog with `chosen()` returning an optional.
template <class Dialog>
auto chosenOnAnswer(QPointer<Dialog> dialog) -> QCoro::Task<std::decay_t<decltype(dialog->chosen())>>
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    std::decay_t<decltype(dialog->chosen())> chosen;
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [&chosen, d = dialog.data()] { chosen = d->chosen(); });
    dialog->show();
    QCoro::Task<std::optional<bool>> answering = AppDialog::answerOf(dialog);
    co_await answering;
    co_return chosen;
}

} // namespace tolvane
