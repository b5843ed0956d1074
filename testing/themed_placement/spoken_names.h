#pragma once

// What a screen reader finds of the buttons in a view:
//
//   const ShownButtons buttons = shownButtons(page);
//   EXPECT_EQ(buttons.unnamed.join(u"; ").toStdString(), "");

#include <QStringList>

class QWidget;

namespace tolvane::test {

struct ShownButtons {
    // The shown buttons under the root that have no spoken name, each as its class, size and
    // parent's key.
    QStringList unnamed;
    // How many of the shown buttons are the small button Qt adds for an icon of a line edit.
    int lineEditIcons = 0;
};

ShownButtons shownButtons(const QWidget* root);

}  // namespace tolvane::test
