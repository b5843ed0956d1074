#pragma once

// Shows a picker dialog and gives the ids it had chosen when the user confirmed; none when the
// dialog was cancelled or dismissed. The ids are read as the answer goes out, because the dialog
// deletes itself on close and is gone once the answer arrives.
//
//   QCoro::Task<std::optional<QStringList>> picking =
//       showPickerForChosenIds(dialog, [dialog] { return dialog->chosenIds(); });
//   const std::optional<QStringList> chosen = co_await picking;

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

class ResponsiveDialog;

QCoro::Task<std::optional<QStringList>> showPickerForChosenIds(ResponsiveDialog* dialog,
    std::function<QStringList()> readChosen);

} // namespace tolvane
