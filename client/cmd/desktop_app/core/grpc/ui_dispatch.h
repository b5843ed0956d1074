#pragma once

#include <functional>

namespace tolvane {

// Queues `task` on the UI thread (the thread of the QCoreApplication), from any thread. Every
// gRPC completion goes through here before it touches app state. Without an application the
// task is dropped.
void postToUi(std::function<void()> task);

bool isUiThread();

} // namespace tolvane
