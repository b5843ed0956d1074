#pragma once

class QApplication;

namespace tolvane {

class MethodChannelRegistry;

// The entry the host calls once the QApplication exists and its native channels are registered
// on `channels`, through which App reaches them for the rest of the process. Returns the process
// exit code.
int runApp(QApplication& application, MethodChannelRegistry& channels);

}  // namespace tolvane
