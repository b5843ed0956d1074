/*
 * Asks for one file through the shared file dialog and returns its absolute path and name, offered
 * to callers through a provider of the PluginFilePicker interface.
 */
#include "features/plugin_settings/frame/plugin_file_picker.h"

#include "core/widgets/dialogs/file_dialog.h"

#include <QFileInfo>

namespace tolvane {

namespace {

class QtPluginFilePicker final : public PluginFilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions, QWidget* parent) override
    {
        QStringList patterns;
        for (const QString& extension : extensions) {
            // "wav" and "mp3" end up as the filter "*.wav *.mp3"; an empty list gives an empty
            // filter.
            patterns << QStringLiteral("*.") + extension;
        }
        QCoro::Task<QStringList> asking = askFileDialog(parent, {.filter = patterns.join(QLatin1Char(' '))});
        const QStringList chosen = co_await std::move(asking);
        // An empty answer means no file was chosen, and must be handled before constFirst, which
        // needs an element.
        if (chosen.isEmpty()) {
            co_return std::nullopt;
        }
        const QFileInfo info(chosen.constFirst());
        co_return PickedFile{info.absoluteFilePath(), info.fileName()};
    }
};

} // namespace

const Provider<std::shared_ptr<PluginFilePicker>> pluginFilePickerProvider{"pluginFilePickerProvider",
    [](Ref&) -> std::shared_ptr<PluginFilePicker> { return std::make_shared<QtPluginFilePicker>(); }};

} // namespace tolvane
