// Where the focus goes as a dialog or a layer over a page closes when the control it was opened
// from is gone: to the row the opener stood in, else the first control of its page, else the first
// control of the page in front now. Left to Qt, it went on to the window's next control, a
// sidebar's collapse button standing before the page, and the next Space collapsed the sidebar.

#include "dialogs_fixture.h"

#include "core/router/kept_focus.h"
#include "core/widgets/focus/layer_focus_hold.h"

namespace tolvane {
namespace {

// A window as the app's: a collapse button standing before two pages, one shown; the shown page
// has its first control and a row (which takes the focus) with the menu button a dialog opens from.
struct FocusReturnWindow {
    QWidget window;
    QPointer<QPushButton> collapse;
    QPointer<QWidget> page;
    QPointer<QPushButton> first;
    QPointer<QWidget> row;
    QPointer<QPushButton> menu;
    QPointer<QWidget> otherPage;
    QPointer<QPushButton> otherFirst;

    FocusReturnWindow()
    {
        auto* column = new QVBoxLayout(&window);
        collapse = new QPushButton(QStringLiteral("collapse"));
        column->addWidget(collapse);
        page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        first = new QPushButton(QStringLiteral("first"));
        pageColumn->addWidget(first);
        row = new QWidget;
        row->setFocusPolicy(Qt::StrongFocus);
        auto* rowLine = new QHBoxLayout(row);
        rowLine->addWidget(new QLabel(QStringLiteral("a task")));
        menu = new QPushButton(QStringLiteral("⋮"));
        rowLine->addWidget(menu);
        pageColumn->addWidget(row);
        column->addWidget(page);
        otherPage = new QWidget;
        auto* otherColumn = new QVBoxLayout(otherPage);
        otherFirst = new QPushButton(QStringLiteral("other first"));
        otherColumn->addWidget(otherFirst);
        column->addWidget(otherPage);
        otherPage->hide();
        KeptFocus::follow(page);
        KeptFocus::follow(otherPage);
        window.resize(600, 500);
        window.show();
        window.activateWindow();
    }
};

enum class Gone { opener, openerAndRow, page };

void takeAway(FocusReturnWindow& w, Gone gone)
{
    switch (gone) {
    case Gone::opener:
        delete w.menu;
        break;
    case Gone::openerAndRow:
        delete w.row;
        break;
    case Gone::page:
        w.page->hide();
        w.otherPage->show();
        break;
    }
}

// Where the focus stands, named for a failure message.
QString focusName(const FocusReturnWindow& w)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return QStringLiteral("nothing");
    }
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        return button->text();
    }
    return focus == w.row ? QStringLiteral("the row") : QString::fromLatin1(focus->metaObject()->className());
}

void expectReturned(FocusReturnWindow& w, Gone gone)
{
    QWidget* focus = QApplication::focusWidget();
    switch (gone) {
    case Gone::opener:
        EXPECT_EQ(focus, w.row.data()) << "the focus is on " << focusName(w).toStdString();
        break;
    case Gone::openerAndRow:
        EXPECT_EQ(focus, w.first.data()) << "the focus is on " << focusName(w).toStdString();
        break;
    case Gone::page:
        EXPECT_EQ(focus, w.otherFirst.data()) << "the focus is on " << focusName(w).toStdString();
        break;
    }
}

constexpr Gone kGone[] = {Gone::opener, Gone::openerAndRow, Gone::page};

const char* nameOf(Gone gone)
{
    switch (gone) {
    case Gone::opener:
        return "the opener deleted";
    case Gone::openerAndRow:
        return "the opener and its row deleted";
    case Gone::page:
        return "the page left for another";
    }
    return "";
}

TEST(FocusReturn, ADialogWhoseOpenerWentGivesTheFocusToItsRowElseItsPageElseThePageInFront)
{
    installOpeningControlWatch();
    for (const Gone gone : kGone) {
        SCOPED_TRACE(nameOf(gone));
        FocusReturnWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        w.menu->setFocus();
        ResponsiveDialogSettings settings;
        settings.content = new QLabel(QStringLiteral("Rename"));
        ResponsiveDialog* dialog = openLayer(&w.window, settings);
        QWidget* inside = QApplication::focusWidget();
        ASSERT_TRUE(inside == dialog || dialog->isAncestorOf(inside));
        takeAway(w, gone);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_FALSE(dialog->isVisible());
        expectReturned(w, gone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(FocusReturn, ALayerWhoseOpenerWentGivesTheFocusToItsRowElseItsPageElseThePageInFront)
{
    installOpeningControlWatch();
    for (const Gone gone : kGone) {
        SCOPED_TRACE(nameOf(gone));
        FocusReturnWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        auto* sheet = new QWidget(&w.window);
        auto* sheetColumn = new QVBoxLayout(sheet);
        sheetColumn->addWidget(new QPushButton(QStringLiteral("approve")));
        sheet->hide();
        new LayerFocusHold(sheet);
        w.menu->setFocus();
        sheet->setGeometry(w.window.rect());
        sheet->show();
        sheet->raise();
        QWidget* inside = QApplication::focusWidget();
        ASSERT_TRUE(inside != nullptr && sheet->isAncestorOf(inside));
        takeAway(w, gone);
        sheet->hide();
        expectReturned(w, gone);
    }
}

// An opener that still stands keeps the focus as before, and one the user moved out of the dialog
// themselves stays where they put it.
TEST(FocusReturn, AnOpenerStillThereTakesItBackAndAFocusMovedOutStaysPut)
{
    installOpeningControlWatch();
    FocusReturnWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.menu->setFocus();
    ResponsiveDialogSettings settings;
    settings.content = new QLabel(QStringLiteral("Rename"));
    ResponsiveDialog* dialog = openLayer(&w.window, settings);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.menu.data());

    auto* sheet = new QWidget(&w.window);
    (new QVBoxLayout(sheet))->addWidget(new QPushButton(QStringLiteral("approve")));
    sheet->hide();
    new LayerFocusHold(sheet);
    w.menu->setFocus();
    sheet->setGeometry(QRect(300, 0, 300, 500));
    sheet->show();
    w.first->setFocus();  // a click beside a sheet that does not hold the whole window
    sheet->hide();
    EXPECT_EQ(QApplication::focusWidget(), w.first.data());
}

}  // namespace
}  // namespace tolvane
