#pragma once

// The save-file dialog the chat controller asks for a file name, opened without a nested event
// loop: the answer arrives when the user closes it.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tolvane {

// None when the user chose no file or `parent` went away meanwhile.
QCoro::Task<std::optional<QString>> pickSavePath(QPointer<QWidget> parent, QString title, QString suggestedName,
    QStringList extensions);

} // namespace tolvane
