#pragma once

// A drop-down is spoken by the name its view gives it (the label of its row) and its choice is
// its value. Qt's own interface of a combo box answers its current text for the name on Linux
// (it expects a label beside the box to name it), so a settings row read "Follow system" where it
// should read "Theme mode, Follow system". The app installs this once, before its window shows:
//
//   installComboBoxAccessible();
//   combo->setAccessibleName(tr("settings.appearance.theme", "主题模式"));   // the choice as value
//
// An editable combo box keeps Qt's interface: its name is what is typed, its field a child.

namespace tolvane {

void installComboBoxAccessible();

}  // namespace tolvane
