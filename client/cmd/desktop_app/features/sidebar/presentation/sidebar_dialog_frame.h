#pragma once

// What the sidebar's dialogs share: the frame they open with (a dismissible dialog whose title is
// also what assistive technology reads) and the way they are shown and awaited.
//
//   parts.frame = sidebarDialogFrame(title, body, {parts.cancel, parts.confirm});
//   QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
//   QCoro::Task<std::optional<bool>> answering = showSidebarDialog(dialog);
//   const std::optional<bool> answer = co_await answering;   // check `dialog` before reading it

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

ResponsiveDialogSettings sidebarDialogFrame(const QString& title, QWidget* content, QList<QWidget*> actions,
    bool scrollable = false);

// Shows `dialog` without blocking, deletes it once closed, and gives its answer (none: dismissed).
QCoro::Task<std::optional<bool>> showSidebarDialog(ResponsiveDialog* dialog);

} // namespace tolvane
