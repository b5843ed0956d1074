#pragma once

#include <memory>

class QApplication;
class QWidget;

namespace tolvane {

class MethodChannelRegistry;

// App's entry, called once the QApplication exists and the native channels are registered on
// `channels`, through which App reaches them for the rest of the process. `window` is the main
// window the host has shown already; App takes it over and fills it. Returns the process exit
// code.
int runApp(QApplication& application, MethodChannelRegistry& channels, std::unique_ptr<QWidget> window);

}  // namespace tolvane
