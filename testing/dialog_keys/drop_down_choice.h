#pragma once

// A choice made in a drop-down as a user makes it. By the keyboard: the focus on it, Space opens
// its list, the arrows go to the item and Return takes it. By the mouse: a click opens the list
// and a click on the item takes it.
//
//   EXPECT_EQ(chooseInDropDown(dropdown, dropdown->findData(int(ThemeMode::dark)), ChoiceBy::mouse), QString());

#include <QString>

class QComboBox;

namespace tolvane::test {

enum class ChoiceBy { keyboard, mouse };

// Returns once the list is closed again and the drop-down shows the item: what went wrong, else
// nothing. The choice itself may still be on its way (a drop-down that reports it on the next turn).
QString chooseInDropDown(QComboBox* dropdown, int item, ChoiceBy by);

}  // namespace tolvane::test
