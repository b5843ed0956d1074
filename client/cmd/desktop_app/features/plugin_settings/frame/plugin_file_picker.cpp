#include "features/plugin_settings/frame/plugin_file_picker.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tolvane {

namespace {

class QtPluginFilePicker final : public PluginFilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions, QWidget* parent) override
    {
        QStringList patterns;
        for (const QString& extension : extensions) {
            patterns << QStringLiteral("*.") + extension;
        }
        const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), patterns.join(QLatin1Char(' ')));
        if (path.isEmpty()) {
            co_return std::nullopt;
        }
        const QFileInfo info(path);
        co_return PickedFile{info.absoluteFilePath(), info.fileName()};
    }
};

} // namespace

const Provider<std::shared_ptr<PluginFilePicker>> pluginFilePickerProvider{"pluginFilePickerProvider",
    [](Ref&) -> std::shared_ptr<PluginFilePicker> { return std::make_shared<QtPluginFilePicker>(); }};

} // namespace tolvane
