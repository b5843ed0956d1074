#pragma once

// Shows a dialog that deletes itself once closed and, when the user confirmed, reads what it
// holds (the chosen scope, the typed title ...). None when it was cancelled or dismissed, or is
// already gone by the time the answer arrives.
//
//   QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
//   return showAndReadOnConfirm(dialog, [](ThreadPurgeDialog& shown) { return shown.scope(); });

#include "core/widgets/self_deleting_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <type_traits>

namespace tolvane {

// `Dialog` is a ResponsiveDialog; `read` is called with it once, only after a confirmation.
template <class Dialog, class Read>
auto showAndReadOnConfirm(QPointer<Dialog> dialog, Read read)
    -> QCoro::Task<std::optional<std::decay_t<std::invoke_result_t<Read&, Dialog&>>>>
{
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    const std::optional<bool> answer = co_await answering;
    if (!dialog || answer != true) {
        co_return std::nullopt;
    }
    co_return read(*dialog);
}

} // namespace tolvane
