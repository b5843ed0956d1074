#pragma once

// Tells screen readers about a status line that just appeared (a failure or a warning), the way
// a live region would.

class QWidget;

namespace tolvane {

void announceLive(QWidget* widget);

} // namespace tolvane
