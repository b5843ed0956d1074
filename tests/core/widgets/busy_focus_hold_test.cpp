// The focus of controls a part disables while it works: parked on the part meanwhile (a Space
// pressed then lands nowhere), given back to the control that had it, to the first of the part's
// controls when that one is gone, and left alone when the user moved it on meanwhile.

#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/layout/box_layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Part {
    Part()
    {
        auto* row = rowLayout(&window, {0, 0, 0, 0});
        part = new QWidget;
        auto* inner = rowLayout(part, {0, 0, 0, 0});
        field = new QLineEdit;
        check = new QPushButton(QStringLiteral("check"));
        inner->addWidget(field);
        inner->addWidget(check);
        back = new QPushButton(QStringLiteral("back"));
        row->addWidget(part);
        row->addWidget(back);
        hold = new BusyFocusHold(part, {field, check});
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void setBusy(bool busy)
    {
        if (busy) {
            hold->hold();
        }
        field->setEnabled(!busy);
        check->setEnabled(!busy);
        if (!busy) {
            hold->release();
        }
    }

    QWidget window;
    QWidget* part;
    QLineEdit* field;
    QPushButton* check;
    QPushButton* back;
    BusyFocusHold* hold;
};

TEST(BusyFocusHold, KeepsTheFocusOnThePartAndGivesItBack)
{
    Part p;
    p.check->setFocus(Qt::TabFocusReason);
    p.setBusy(true);
    EXPECT_EQ(QApplication::focusWidget(), p.part) << "not handed on to back";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    p.setBusy(false);
    EXPECT_EQ(QApplication::focusWidget(), p.check);
}

TEST(BusyFocusHold, GivesItToTheFirstControlWhenTheOneThatHadItIsGone)
{
    Part p;
    p.check->setFocus(Qt::TabFocusReason);
    p.setBusy(true);
    p.check->hide();
    p.setBusy(false);
    EXPECT_EQ(QApplication::focusWidget(), p.field);
}

TEST(BusyFocusHold, LeavesAFocusTheUserMovedMeanwhile)
{
    Part p;
    p.field->setFocus(Qt::TabFocusReason);
    p.setBusy(true);
    p.back->setFocus(Qt::TabFocusReason);
    p.setBusy(false);
    EXPECT_EQ(QApplication::focusWidget(), p.back);
}

TEST(BusyFocusHold, HoldsNothingWhenTheFocusIsElsewhere)
{
    Part p;
    p.back->setFocus(Qt::TabFocusReason);
    p.setBusy(true);
    EXPECT_FALSE(p.hold->holding());
    p.setBusy(false);
    EXPECT_EQ(QApplication::focusWidget(), p.back);
}

}  // namespace
}  // namespace tolvane
