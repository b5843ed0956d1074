#pragma once

// How the sidebar's dialogs are shown and awaited: without blocking, deleted once closed.
//
//   QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
//   QCoro::Task<std::optional<bool>> answering = showSidebarDialog(dialog);
//   const std::optional<bool> answer = co_await answering;   // check `dialog` before reading it

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class ResponsiveDialog;

// The dialog's answer; none when it was dismissed.
QCoro::Task<std::optional<bool>> showSidebarDialog(ResponsiveDialog* dialog);

} // namespace tolvane
