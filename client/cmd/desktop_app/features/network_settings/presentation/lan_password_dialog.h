#pragma once

// Asks for the LAN password; answers the typed text, or none when cancelled.
//
//   std::optional<QString> password = co_await LanPasswordDialog::show(this, {.hasExistingPassword = true});

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

struct LanPasswordDialogOptions {
    bool hasExistingPassword = false;
};

class LanPasswordDialog {
public:
    static QCoro::Task<std::optional<QString>> show(QWidget* parent, LanPasswordDialogOptions options = {});
};

} // namespace tolvane
