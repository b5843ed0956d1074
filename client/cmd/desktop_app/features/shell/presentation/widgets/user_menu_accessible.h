#pragma once

// The user menu as assistive technologies see it. Its popup is a top-level window of its own, and
// Qt leaves popup windows out of the application's children, so a screen reader walking the tree
// would never meet it: the button owns the open popup as its child, as a combo box owns its list,
// and the popup names the button as its parent.
//
//   installUserMenuAccessibleFactory();   // once, before the button is shown

namespace tolvane {

void installUserMenuAccessibleFactory();

}  // namespace tolvane
