#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include <QFileDialog>

namespace tolvane {

QCoro::Task<std::optional<QString>> QtDirectoryPicker::getDirectoryPath(QString dialogTitle, QWidget* parent)
{
    const QString path = QFileDialog::getExistingDirectory(parent, dialogTitle);
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

const Provider<std::shared_ptr<DirectoryPicker>> directoryPickerProvider{
    "directoryPickerProvider", [](Ref&) -> std::shared_ptr<DirectoryPicker> { return std::make_shared<QtDirectoryPicker>(); }};

}  // namespace tolvane
