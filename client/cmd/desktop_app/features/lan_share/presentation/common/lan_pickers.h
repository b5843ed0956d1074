#pragma once

// The LAN console's folder and file dialogs. A cancel is an empty answer, never an error. Tests
// override lanPickerProvider with a scripted picker.
//
//   std::optional<QString> folder = co_await scope.read(lanPickerProvider)->pickFolder(title, this);

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class LanPicker {
public:
    virtual ~LanPicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget* parent) = 0;
    // Several files; empty when cancelled.
    virtual QCoro::Task<QStringList> pickFiles(QWidget* parent) = 0;
};

class QtLanPicker : public LanPicker {
public:
    QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget* parent) override;
    QCoro::Task<QStringList> pickFiles(QWidget* parent) override;
};

extern const Provider<std::shared_ptr<LanPicker>> lanPickerProvider;

} // namespace tolvane
