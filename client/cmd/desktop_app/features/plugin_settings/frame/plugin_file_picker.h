#pragma once

// The platform's single-file picker of the plug-in Debug tabs: the chosen file's absolute path
// and name, or none when the user cancels. Tests override pluginFilePickerProvider.

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

struct PickedFile {
    QString path;
    QString name;
};

class PluginFilePicker {
public:
    virtual ~PluginFilePicker() = default;
    // `extensions` without dots ("wav", "mp3").
    virtual QCoro::Task<std::optional<PickedFile>> pickFile(QStringList extensions, QWidget* parent) = 0;
};

extern const Provider<std::shared_ptr<PluginFilePicker>> pluginFilePickerProvider;

} // namespace tolvane
