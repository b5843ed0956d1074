#pragma once

class QLayout;
class QWidget;

namespace tolvane {

// Empties a layout that a view rebuilds: every widget in it (also in nested layouts) leaves the
// tree at once, out of sight, and is deleted once the event loop is back, so a widget that asked
// for the rebuild from its own click or signal is not deleted under itself.
void clearLayout(QLayout* layout);

// Takes one widget out in the same way: hidden, out of the tree at once, deleted once the event
// loop is back. None is ignored.
void retireWidget(QWidget* widget);

} // namespace tolvane
