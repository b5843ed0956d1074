#pragma once

// The platform's save dialog for a cited file, opened without a nested event loop.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

// None when the user cancelled or `parent` went away meanwhile.
QCoro::Task<std::optional<QString>> pickSourceFileSavePath(QPointer<QWidget> parent, QString suggestedName);

} // namespace tolvane
