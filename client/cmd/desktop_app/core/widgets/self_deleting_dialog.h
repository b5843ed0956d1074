#pragma once

// Shows a dialog without blocking, lets it delete itself once closed, and gives its answer (none:
// dismissed). The dialog may be gone when the answer arrives: keep a QPointer to read it after.
//
//   QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
//   QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
//   const std::optional<bool> answer = co_await answering;

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class ResponsiveDialog;

QCoro::Task<std::optional<bool>> showSelfDeletingDialog(ResponsiveDialog* dialog);

} // namespace tolvane
