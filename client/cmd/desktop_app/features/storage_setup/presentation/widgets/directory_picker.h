#pragma once

// The platform's directory picker: the chosen directory, or none when the user cancels. A
// platform failure is thrown as PlatformError with its code. Tests override
// directoryPickerProvider with a fake.

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class DirectoryPicker {
public:
    virtual ~DirectoryPicker() = default;
    virtual QCoro::Task<std::optional<QString>> getDirectoryPath(QString dialogTitle, QWidget* parent) = 0;
};

// The app's folder dialog (core/widgets/dialogs/file_dialog.h).
class QtDirectoryPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> getDirectoryPath(QString dialogTitle, QWidget* parent) override;
};

extern const Provider<std::shared_ptr<DirectoryPicker>> directoryPickerProvider;

}  // namespace tolvane
