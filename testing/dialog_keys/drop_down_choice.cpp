/*
 * Opens a combo box's list by key or by mouse, picks one row and returns the first step that
 * failed as text, or an empty string when the choice took. Both ways end in the same wait for the
 * list to hide and the box to show the row.
 */
#include "testing/dialog_keys/drop_down_choice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QTest>

namespace tolvane::test {

QString chooseInDropDown(QComboBox* dropdown, int item, ChoiceBy by)
{
    if (dropdown == nullptr || item < 0 || item >= dropdown->count()) {
        return QStringLiteral("no such drop-down or item");
    }
    QAbstractItemView* list = dropdown->view();
    if (by == ChoiceBy::keyboard) {
        dropdown->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dropdown, Qt::Key_Space);
        if (!list->isVisible()) {
            return QStringLiteral("Space opened no list");
        }
        // One press moves towards the item: from row 1 to item 4 takes Down, from row 4 to item 1
        // takes Up.
        while (list->currentIndex().row() != item) {
            QTest::keyClick(list, list->currentIndex().row() < item ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // A list opened by a click takes no release for a double click's span: none while choosing.
        const int doubleClick = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(0);
        // The interval is application-wide, so it is put back on leaving this branch, the early
        // return included.
        const auto restore = qScopeGuard([doubleClick] { QApplication::setDoubleClickInterval(doubleClick); });
        QTest::mouseClick(dropdown, Qt::LeftButton);
        if (!list->isVisible()) {
            return QStringLiteral("a click opened no list");
        }
        // The span, now none, ends on the loop's next turn.
        QCoreApplication::processEvents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(item, 0)).center());
    }
    // The list may close a few loop turns later, so the state is polled until qWaitFor's default
    // timeout.
    const bool chosen = QTest::qWaitFor([&] { return !list->isVisible() && dropdown->currentIndex() == item; });
    return chosen ? QString() : QStringLiteral("the list is still open or shows another item");
}

}  // namespace tolvane::test
