#pragma once

// The open-file and folder pickers of the file and subtitle tabs, opened without a nested event
// loop; the answer arrives when the user closes the dialog (none when cancelled or when `parent`
// went away meanwhile).

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <optional>

class QWidget;

namespace tolvane {

QCoro::Task<QStringList> pickTranslationFiles(QPointer<QWidget> parent, QString title, QStringList extensions, bool several);
QCoro::Task<std::optional<QString>> pickTranslationFolder(QPointer<QWidget> parent, QString title);

} // namespace tolvane
