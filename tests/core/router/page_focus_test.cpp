// A page that comes back to the front gets the focus on a control of its own that still lives,
// whatever became of the tool pages it opened meanwhile. Qt's remembered focus of a page is a
// pointer it keeps, not a live answer: a control given the focus while its tool page was hidden
// is noted on the tool page alone, so when that page left and went, the page that had opened it
// still named a control of it, and bringing the page back read freed memory (the back button of
// a PDF tool, the result's open-folder button after a compress run).

#include "core/router/front_page_stack.h"
#include "core/router/opening_control.h"
#include "core/router/page_focus.h"
#include "core/widgets/navigation/tool_page_stack.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The app's window in small: a sidebar's collapse button before the routed pages; the catalogue
// page holds a stack of its catalogue (a card) and the tool page a card opens (back, start and the
// result's open-folder button); another page to switch to.
struct RoutedWindow {
    QWidget window;
    QPushButton* collapse = nullptr;
    FrontPageStack* pages = nullptr;
    QWidget* catalogue = nullptr;
    ToolPageStack* tools = nullptr;
    QPushButton* card = nullptr;
    QWidget* other = nullptr;
    QPushButton* otherFirst = nullptr;
    QSet<const QObject*> gone;  // addresses of the widgets deleted, compared only

    RoutedWindow()
    {
        auto* column = new QVBoxLayout(&window);
        collapse = new QPushButton(QStringLiteral("collapse"));
        column->addWidget(collapse);
        pages = new FrontPageStack;
        column->addWidget(pages);
        catalogue = new QWidget;
        auto* root = new QWidget;
        auto* rootColumn = new QVBoxLayout(root);
        card = new QPushButton(QStringLiteral("PDF compress"));
        rootColumn->addWidget(card);
        tools = new ToolPageStack(root);
        (new QVBoxLayout(catalogue))->addWidget(tools);
        other = new QWidget;
        otherFirst = new QPushButton(QStringLiteral("other page"));
        (new QVBoxLayout(other))->addWidget(otherFirst);
        pages->addWidget(catalogue);
        pages->addWidget(other);
        window.resize(600, 500);
        window.show();
        window.activateWindow();
    }

    struct ToolPage {
        QWidget* page;
        QPushButton* back;
        QPushButton* open;
    };
    ToolPage pushToolPage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* back = new QPushButton(QStringLiteral("back"));
        auto* start = new QPushButton(QStringLiteral("start"));
        auto* open = new QPushButton(QStringLiteral("open folder"));
        column->addWidget(back);
        column->addWidget(start);
        column->addWidget(open);
        for (QWidget* widget : {page, static_cast<QWidget*>(back), static_cast<QWidget*>(start),
                                static_cast<QWidget*>(open)}) {
            QObject::connect(widget, &QObject::destroyed, [this](QObject* dead) { gone.insert(dead); });
        }
        tools->push(page);
        flushDeletes();
        return {page, back, open};
    }

    // Whether a widget of the catalogue's tree still names a deleted control as its focus: read as
    // an address only, never followed.
    bool namesAGoneControl() const
    {
        QList<QWidget*> named{catalogue->focusWidget(), tools->focusWidget(), pages->focusWidget()};
        for (QWidget* focus : named) {
            if (focus != nullptr && gone.contains(focus)) {
                return true;
            }
        }
        return false;
    }
};

// The page that opened a tool is brought to the front again after the tool page left while it
// held the focus: every way the tool's focus went, the page gets a live control of its own and no
// part of it is left naming a control of the tool page.
TEST(PageFocus, APageBackInFrontTakesALiveControlOfItsOwnAfterItsToolPageWent)
{
    installOpeningControlWatch();
    struct Case {
        const char* name;
        // What became of the tool page's focus as it left: given to the hidden page itself (as a
        // part keeping the focus in its page did), or left where Qt moved it.
        bool givenToTheHiddenPage;
        bool focusOnBack;
    };
    for (const Case& c : {Case{"the result's button focused, the hidden page given the focus", true, false},
                          Case{"the back button focused, the hidden page given the focus", true, true},
                          Case{"the result's button focused, left to Qt", false, false}}) {
        SCOPED_TRACE(c.name);
        RoutedWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        const test::ScribbledFrees scribbled;
        w.card->setFocus();
        QTest::mouseClick(w.card, Qt::LeftButton);
        const RoutedWindow::ToolPage tool = w.pushToolPage();
        (c.focusOnBack ? tool.back : tool.open)->setFocus();
        QMetaObject::Connection keeper;
        if (c.givenToTheHiddenPage) {
            QWidget* page = tool.page;
            keeper = QObject::connect(qApp, &QApplication::focusChanged, [page](QWidget* old, QWidget*) {
                if (old != nullptr && page->isAncestorOf(old) && !page->isVisible()) {
                    page->setFocus(Qt::OtherFocusReason);
                }
            });
        }
        w.tools->pop();
        QObject::disconnect(keeper);
        flushDeletes();
        EXPECT_TRUE(w.gone.contains(tool.page)) << "the tool page was not deleted";
        EXPECT_FALSE(w.namesAGoneControl()) << "the catalogue still names a control of the tool page";
        EXPECT_EQ(QApplication::focusWidget(), w.card) << "the focus went back elsewhere than the card that opened the tool";

        // Away to the other page (Backspace, a sidebar row), then back.
        w.pages->setCurrentWidget(w.other);
        w.otherFirst->setFocus();
        w.pages->setCurrentWidget(w.catalogue);
        focusFrontPage(w.catalogue);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_FALSE(w.gone.contains(focus));
        EXPECT_TRUE(w.catalogue->isAncestorOf(focus)) << "the focus is not in the page brought back";
    }
}

// Qt's own note of a page's focus can outlive the control it names however the control went (a
// part taken out of the tree with a focus noted on it alone): a page coming back never reads it.
TEST(PageFocus, APageBackInFrontNeverReadsQtsNoteOfItsFocus)
{
    RoutedWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    const test::ScribbledFrees scribbled;
    auto* part = new QWidget;
    auto* inner = new QPushButton(QStringLiteral("inner"), part);
    w.catalogue->layout()->addWidget(part);
    inner->setFocus();
    // As a page that leaves without the app's retirement: hidden, the focus moved on to a live
    // control of the window, then the hidden page given it, and out of the tree.
    part->hide();
    w.collapse->setFocus();
    part->setFocus();
    part->setParent(nullptr);
    delete part;
    ASSERT_NE(w.catalogue->focusWidget(), nullptr) << "Qt cleared its note: this case no longer shows the fault";
    w.pages->setCurrentWidget(w.other);
    w.otherFirst->setFocus();
    w.pages->setCurrentWidget(w.catalogue);
    focusFrontPage(w.catalogue);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(w.catalogue->isAncestorOf(focus));
}

}  // namespace
