#pragma once

// The reset dialog of the Config tab: two unchecked choices, "取消" and "Reset". Reset closes the
// dialog and then calls `onReset` with both choices; cancelling or dismissing calls nothing.

#include <functional>

class QWidget;

namespace tolvane {

void showResetDialog(QWidget* context, std::function<void(bool resetModels, bool resetRuntimeCache)> onReset);

} // namespace tolvane
