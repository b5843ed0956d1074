// A scroll area is read with the children Qt gives it, and a screen reader asking for a child by a
// number it counted before a scroll bar hid gets none, where Qt's own interface read past the end
// of its list and the app crashed.

#include "core/widgets/layout/scroll_area_accessible.h"

#include <QAccessible>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <malloc.h>

namespace tolvane {
namespace {

constexpr QSize kAreaSize{300, 300};
constexpr QSize kShort{50, 50};
constexpr QSize kTall{50, 2000};
constexpr QSize kWide{2000, 50};
constexpr QSize kLarge{2000, 2000};

// While one lives, every block the C heap hands out is filled with a pattern, so a read past the
// end of a list meets the pattern and faults on it, whatever an earlier block left there. (The
// address sanitizer fills new blocks itself and ignores this.)
class PatternedAllocations {
public:
    PatternedAllocations() { mallopt(M_PERTURB, 0x5a); }
    ~PatternedAllocations() { mallopt(M_PERTURB, 0); }
    PatternedAllocations(const PatternedAllocations&) = delete;
    PatternedAllocations& operator=(const PatternedAllocations&) = delete;
};

// A shown scroll area over content of the size given, with a corner widget.
struct ShownArea {
    QScrollArea area;
    QWidget* content = new QWidget;
    QWidget* corner = new QWidget;

    explicit ShownArea(QSize contentSize)
    {
        installScrollAreaAccessible();
        content->setFixedSize(contentSize);
        area.setWidget(content);
        area.setCornerWidget(corner);
        area.resize(kAreaSize);
        area.show();
    }
    // The area lays its scroll bars out once the content's new size reaches it.
    bool showsBars(bool horizontal, bool vertical)
    {
        return QTest::qWaitFor([&] {
            return area.horizontalScrollBar()->isVisible() == horizontal && area.verticalScrollBar()->isVisible() == vertical;
        });
    }
    QAccessibleInterface* spoken() { return QAccessible::queryAccessibleInterface(&area); }
};

TEST(ScrollAreaAccessible, ItsChildrenAreTheViewportTheHoldersOfTheShownScrollBarsAndTheCorner)
{
    const struct {
        const char* name;
        QSize content;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {"short content", kShort, false, false},
        {"tall content", kTall, false, true},
        {"wide content", kWide, true, false},
        {"large content", kLarge, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownArea shown(c.content);
        ASSERT_TRUE(shown.showsBars(c.horizontal, c.vertical));
        QWidgetList expected{shown.area.viewport()};
        if (c.horizontal) {
            expected.append(shown.area.horizontalScrollBar()->parentWidget());
        }
        if (c.vertical) {
            expected.append(shown.area.verticalScrollBar()->parentWidget());
        }
        if (shown.corner->isVisible()) {
            expected.append(shown.corner);
        }
        QAccessibleInterface* spoken = shown.spoken();
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Client);
        ASSERT_EQ(spoken->childCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QAccessibleInterface* child = spoken->child(i);
            ASSERT_NE(child, nullptr) << i;
            EXPECT_EQ(child->object(), expected.at(i)) << i;
            EXPECT_EQ(spoken->indexOfChild(child), i);
        }
        const QPoint insideViewport = shown.area.viewport()->mapToGlobal(QPoint(10, 10));
        QAccessibleInterface* atPoint = spoken->childAt(insideViewport.x(), insideViewport.y());
        ASSERT_NE(atPoint, nullptr);
        EXPECT_EQ(atPoint->object(), shown.area.viewport());
    }
}

TEST(ScrollAreaAccessible, AChildCountedBeforeItsScrollBarHidAnswersNone)
{
    ShownArea shown(kTall);
    ASSERT_TRUE(shown.showsBars(false, true));
    QAccessibleInterface* spoken = shown.spoken();
    ASSERT_NE(spoken, nullptr);
    const int counted = spoken->childCount();
    ASSERT_GE(counted, 2);  // the viewport and the vertical scroll bar's holder
    // The content becomes short: the scroll bar hides before the reader asks for the last child.
    shown.content->setFixedSize(kShort);
    ASSERT_TRUE(shown.showsBars(false, false));
    ASSERT_LT(spoken->childCount(), counted);
    PatternedAllocations patterned;
    for (const int index : {counted - 1, counted, -1}) {
        EXPECT_EQ(spoken->child(index), nullptr) << index;
    }
    ASSERT_NE(spoken->child(0), nullptr);
    EXPECT_EQ(spoken->child(0)->object(), shown.area.viewport());
}

TEST(ScrollAreaAccessible, TextFieldsAndListsKeepTheirOwnInterfaces)
{
    installScrollAreaAccessible();
    QPlainTextEdit plain(QStringLiteral("plain"));
    QTextEdit rich(QStringLiteral("rich"));
    QListView list;
    for (QWidget* field : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::EditableText);
        EXPECT_NE(spoken->textInterface(), nullptr);
    }
    QAccessibleInterface* spokenList = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(spokenList, nullptr);
    EXPECT_EQ(spokenList->role(), QAccessible::List);
}

}  // namespace
}  // namespace tolvane
