#pragma once

// The platform's save-file dialog, opened without a nested event loop: the answer arrives when the
// user closes it. The chat controller's exports and the cited-file downloads ask through it.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tolvane {

// `suggestedName` may be a whole path (its folder is where the dialog opens); no extensions, no
// filter. None when the user chose no file or `parent` went away meanwhile.
QCoro::Task<std::optional<QString>> pickSavePath(QPointer<QWidget> parent, QString title, QString suggestedName,
    QStringList extensions);

} // namespace tolvane
