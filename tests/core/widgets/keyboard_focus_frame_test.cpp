// The keyboard focus drawn the same way across the app: a ring around the focused control while
// the keyboard moves the focus, none after a pointer press, none on a control that shows its focus
// itself, and one that follows its control when it moves.

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/focus/keyboard_focus_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Puts a button, a card and a text field in one column, so that Tab goes from first to card to
// field, and lets each test ask where the ring is. The child widgets belong to the window through
// its layout, so nothing is deleted by hand.
class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new ThemeHost(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        auto* column = new QVBoxLayout(&window);
        first = new QPushButton(QStringLiteral("first"));
        card = new TappableCard([this] { ++taps; });
        card->setAccessibleName(QStringLiteral("card"));
        card->setMinimumSize(200, 80);
        field = new QLineEdit;
        column->addWidget(first);
        column->addWidget(card);
        column->addWidget(field);
        frame = new KeyboardFocusFrame(&window);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Focus only counts in an active window. A failure here also keeps the test body from
        // running, since the fixture's set-up failed fatally.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // A reason that is not a keyboard one: the button has the focus, yet no ring may show at
        // the start.
        first->setFocus(Qt::OtherFocusReason);
        settle();
    }
    // Runs the event loop three times, so that events posted while handling one pass, such as a
    // layout request after a resize, are handled by the next.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void tab(QWidget* from)
    {
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
    }
    // True only for a visible ring that encloses the control and is larger than it. Both
    // rectangles are taken in window coordinates, since the two may have different parents: a
    // control at (10, 10) sized 200x80 passes with a ring at (6, 6) sized 208x88, but not with one
    // of its own size.
    bool ringAround(QWidget* control) const
    {
        QWidget* ring = frame->ring();
        if (!ring || !ring->isVisible())
            return false;
        const QRect shown(ring->mapTo(&window, QPoint(0, 0)), ring->size());
        const QRect area(control->mapTo(&window, QPoint(0, 0)), control->size());
        return shown.contains(area) && shown != area;
    }

    QWidget window;
    ThemeHost* host = nullptr;
    QPushButton* first = nullptr;
    TappableCard* card = nullptr;
    QLineEdit* field = nullptr;
    KeyboardFocusFrame* frame = nullptr;
    int taps = 0;
};

TEST_F(KeyboardFocus, TheKeyboardsFocusIsRingedAndAPointerPressPutsTheRingAway)
{
    // The ring may not have been made yet, hence the null check; after the first Tab it is used
    // directly.
    EXPECT_FALSE(frame->ring() && frame->ring()->isVisible()) << "no ring before the keyboard is used";
    const QImage before = window.grab().toImage();
    tab(first);
    ASSERT_TRUE(card->hasFocus());
    EXPECT_TRUE(ringAround(card));
    // Compares pixels, because a ring widget can be visible and still paint nothing.
    EXPECT_NE(window.grab().toImage(), before) << "the ring is drawn";

    QTest::mouseClick(first, Qt::LeftButton);
    settle();
    EXPECT_FALSE(frame->ring()->isVisible());
    tab(first);
    EXPECT_TRUE(ringAround(card));

    // A text field shows its focus by its own border.
    tab(card);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_FALSE(frame->ring()->isVisible());
    QTest::keyClick(field, Qt::Key_Backtab);
    settle();
    EXPECT_TRUE(ringAround(card));
}

TEST_F(KeyboardFocus, TheRingFollowsItsControlAndKeepsOffControlsThatDrawTheirOwn)
{
    tab(first);
    ASSERT_TRUE(ringAround(card));
    // The focus stays where it is here, so only the card's change of size can make the ring move.
    card->setMinimumSize(260, 120);
    settle();
    EXPECT_TRUE(ringAround(card)) << "after the card grew";
    card->hide();
    settle();
    EXPECT_FALSE(frame->ring()->isVisible());
    card->show();
    first->setProperty(KeyboardFocusFrame::ownsFocusLook, true);
    first->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_FALSE(frame->ring()->isVisible());

    // Under a theme with its own focus ring, its buttons draw it.
    first->setProperty(KeyboardFocusFrame::ownsFocusLook, false);
    // With the property off again, only the theme can keep the ring from the button. The card
    // still gets its ring, so the frame itself goes on working.
    host->setTheme(AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor));
    settle();
    card->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(ringAround(card));
    first->setFocus(Qt::BacktabFocusReason);
    settle();
    EXPECT_FALSE(frame->ring()->isVisible());
}

// A screen reader finds a card as a button it can press.
TEST_F(KeyboardFocus, ACardIsAButtonWithAPressAction)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("card"));
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible action must end in the same callback as a tap, and run it once.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tolvane
