#include "features/lan_share/presentation/common/lan_pickers.h"

#include "core/state/ref.h"

#include <QFileDialog>

namespace tolvane {

QCoro::Task<std::optional<QString>> QtLanPicker::pickFolder(QString title, QWidget* parent)
{
    const QString path = QFileDialog::getExistingDirectory(parent, title);
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<QStringList> QtLanPicker::pickFiles(QWidget* parent)
{
    co_return QFileDialog::getOpenFileNames(parent);
}

const Provider<std::shared_ptr<LanPicker>> lanPickerProvider{"lanPickerProvider",
    [](Ref&) -> std::shared_ptr<LanPicker> { return std::make_shared<QtLanPicker>(); }};

} // namespace tolvane
