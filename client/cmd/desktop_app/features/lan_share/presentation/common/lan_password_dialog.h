#pragma once

// Asks for the global LAN password twice; answers the trimmed password, or none when cancelled or
// dismissed. It never talks to the node agent: the caller hands the answer to setPassword or
// enableWithPassword of LanShareNotifier.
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
