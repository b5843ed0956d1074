#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/widgets/dialogs/file_dialog.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> QtDirectoryPicker::getDirectoryPath(QString dialogTitle, QWidget* parent)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder, .title = dialogTitle});
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.constFirst();
}

const Provider<std::shared_ptr<DirectoryPicker>> directoryPickerProvider{
    "directoryPickerProvider", [](Ref&) -> std::shared_ptr<DirectoryPicker> { return std::make_shared<QtDirectoryPicker>(); }};

}  // namespace tolvane
