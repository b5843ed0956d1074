// Which scroll areas Tab stops at: an area made by framelessScrollArea is a stop only while its
// content overflows and holds no control, and it follows its content as controls come and go and
// as it grows past the area or shrinks back into it.

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The layout requests a change posts, each level's answered, as many as it takes.
void laidOut()
{
    for (int level = 0; level < 6; ++level) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

struct Area {
    explicit Area(int contentHeight, bool withControl)
    {
        window.resize(300, 200);
        auto* outer = columnLayout(&window, {0, 0, 0, 0});
        scroll = framelessScrollArea();
        auto* content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0});
        filler = new QLabel(QStringLiteral("text"));
        filler->setMinimumHeight(contentHeight);
        column->addWidget(filler);
        control = new QPushButton(QStringLiteral("press"));
        column->addWidget(control);
        control->setVisible(withControl);
        scroll->setWidget(content);
        outer->addWidget(scroll);
        window.show();
        laidOut();
    }
    bool isStop() const { return (scroll->focusPolicy() & Qt::TabFocus) != 0; }

    QWidget window;
    QScrollArea* scroll;
    QLabel* filler;
    QPushButton* control;
};

TEST(ScrollTabStop, AnAreaIsAStopOnlyWhileItOverflowsWithoutAControl)
{
    struct Case {
        const char* name;
        int contentHeight;
        bool control;
        bool stop;
    };
    const Case cases[] = {
        {"text that fits", 50, false, false},
        {"a control that fits", 50, true, false},
        {"text that overflows", 800, false, true},
        {"a control in overflowing text", 800, true, false},
    };
    for (const Case& c : cases) {
        Area area(c.contentHeight, c.control);
        EXPECT_EQ(area.isStop(), c.stop) << c.name;
    }
}

TEST(ScrollTabStop, FollowsTheContentAsItChanges)
{
    Area area(50, true);
    ASSERT_FALSE(area.isStop());
    area.control->hide();
    area.filler->setMinimumHeight(800);
    laidOut();
    EXPECT_TRUE(area.isStop()) << "grew past the area, with no control left ";

    area.control->show();
    laidOut();
    EXPECT_FALSE(area.isStop()) << "a control came back: it is brought into sight as it takes the focus";

    area.control->hide();
    laidOut();
    ASSERT_TRUE(area.isStop());
    area.filler->setMinimumHeight(50);
    laidOut();
    EXPECT_FALSE(area.isStop()) << "shrank back into the area";
}

}  // namespace
}  // namespace tolvane
