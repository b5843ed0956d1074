#pragma once

// Escape on a page that has a back action goes back, as its back button does. The key reaches the
// page only when nothing inside it took it first (a field that clears itself, an open search):
//
//   goBackOnEscape(page, [page] { emit page->backRequested(); });
//
// A page kept behind another one gets no key; a dialog over it takes its own Escape.

#include <functional>

class QWidget;

namespace tolvane {

void goBackOnEscape(QWidget* page, std::function<void()> back);

}  // namespace tolvane
