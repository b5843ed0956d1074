/*
 * Picks files and folders through Qt's dialogs and offers that picker through a provider, typed as
 * the interface. The static dialog calls return only once the user is done, so the coroutines run
 * through without awaiting anything.
 */
#include "features/image_tools/presentation/widgets/image_tool_pickers.h"

#include "core/state/ref.h"

#include <QFileDialog>

namespace tolvane {

QCoro::Task<QStringList> QtImageToolPicker::pickFiles(QStringList extensions, bool multiple, QWidget* parent)
{
    QStringList patterns;
    // Lists both cases for file systems that tell them apart: "jpg" gives "*.jpg *.JPG".
    for (const QString& extension : extensions) {
        patterns.append(QStringLiteral("*.") + extension);
        patterns.append(QStringLiteral("*.") + extension.toUpper());
    }
    const QString filter = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
    if (multiple) {
        co_return QFileDialog::getOpenFileNames(parent, {}, {}, filter);
    }
    const QString path = QFileDialog::getOpenFileName(parent, {}, {}, filter);
    // Cancelling gives an empty path, which must become an empty list and not a list with one
    // empty entry.
    co_return path.isEmpty() ? QStringList() : QStringList{path};
}

QCoro::Task<std::optional<QString>> QtImageToolPicker::pickFolder(QWidget* parent)
{
    const QString path = QFileDialog::getExistingDirectory(parent);
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

const Provider<std::shared_ptr<ImageToolPicker>> imageToolPickerProvider{"imageToolPickerProvider",
    [](Ref&) -> std::shared_ptr<ImageToolPicker> { return std::make_shared<QtImageToolPicker>(); }};

}  // namespace tolvane
