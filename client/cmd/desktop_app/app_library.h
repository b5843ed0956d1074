#pragma once

class QApplication;

namespace tolvane {

// The entry the host calls once the QApplication exists and its native channels are registered.
// Returns the process exit code.
int runApp(QApplication& application);

}  // namespace tolvane
