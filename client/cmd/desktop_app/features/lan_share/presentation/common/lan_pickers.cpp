/*
 * Puts the console's picker interface on top of the shared file dialog, with each call suspending
 * until the user has answered, and supplies the Qt picker through a provider that can be
 * overridden.
 */
#include "features/lan_share/presentation/common/lan_pickers.h"

#include "core/state/ref.h"

#include "core/widgets/dialogs/file_dialog.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> QtLanPicker::pickFolder(QString title, QWidget* parent)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder, .title = title});
    const QStringList chosen = co_await std::move(asking);
    // The dialog answers with a list in folder mode too; an empty one becomes nullopt, which also
    // keeps constFirst from being called on an empty list.
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.constFirst();
}

QCoro::Task<QStringList> QtLanPicker::pickFiles(QWidget* parent)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::openFiles});
    co_return co_await std::move(asking);
}

// Callers get the interface type, so a replacement needs only the two pick methods.
const Provider<std::shared_ptr<LanPicker>> lanPickerProvider{"lanPickerProvider",
    [](Ref&) -> std::shared_ptr<LanPicker> { return std::make_shared<QtLanPicker>(); }};

} // namespace tolvane
