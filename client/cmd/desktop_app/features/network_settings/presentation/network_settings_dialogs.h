#pragma once

// The network section's two small dialogs: the LAN service port (0 = assigned automatically) and
// this device's name on the LAN. Both answer none when cancelled or dismissed.
//
//   std::optional<int> port = co_await showLanPortDialog(this, config.grpcPort);
//   std::optional<QString> name = co_await showDisplayNameDialog(this, config.displayName);

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

// The port a typed text stands for: trimmed, "" is 0; none for text that is no whole number or
// lies outside 0 to 65535.
std::optional<int> lanPortFromText(const QString& text);

QCoro::Task<std::optional<int>> showLanPortDialog(QWidget* parent, int currentPort);
// The trimmed name; a blank one is not answered.
QCoro::Task<std::optional<QString>> showDisplayNameDialog(QWidget* parent, QString currentName);

} // namespace tolvane
