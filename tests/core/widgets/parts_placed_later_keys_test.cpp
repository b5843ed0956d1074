// A part a page puts in place once it stands (a drop zone, a work column, a list filled while the
// settings beside it are hidden) is reached by Tab where it is laid out, and Return and Enter press a focused button outside a dialog as Space does,
// while in a dialog Enter stays the dialog's.

#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/enter_presses_buttons.h"
#include "core/widgets/tool_page/tool_work_column.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A page as the tool pages lay one out: a back button, the work area's holder, the settings
// beside it (a field) and the start button below; the work area's part comes later.
struct LaidOutPage {
    LaidOutPage()
    {
        auto* column = new QVBoxLayout(&page);
        back = new QPushButton(QStringLiteral("back"));
        column->addWidget(back);
        auto* body = new QHBoxLayout;
        holder = new QWidget;
        holder->setLayout(new QVBoxLayout);
        body->addWidget(holder);
        field = new QLineEdit;
        body->addWidget(field);
        column->addLayout(body);
        start = new QPushButton(QStringLiteral("start"));
        column->addWidget(start);
        page.show();
        QApplication::setActiveWindow(&page);
    }
    // The stops Tab reaches from the back button, until it comes round to it.
    QList<QWidget*> tabsFromBack() const
    {
        QList<QWidget*> stops;
        back->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == back) {
                break;
            }
            stops.append(QApplication::focusWidget());
        }
        return stops;
    }

    QWidget page;
    QPushButton* back;
    QWidget* holder;
    QLineEdit* field;
    QPushButton* start;
};

TEST(PartsPlacedLater, AreReachedWhereTheyAreLaidOutNotAfterEverythingBuiltBefore)
{
    const struct {
        const char* name;
        bool placed;
        bool column;
    } cases[] = {{"a part put in its holder as it is", false, false},
                 {"a part placed where it is held", true, false},
                 {"a work column, which places itself", false, true}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        LaidOutPage laid;
        QWidget* part = one.column ? new ToolWorkColumn(false) : new QWidget;
        auto* pick = new QPushButton(QStringLiteral("pick"));
        if (auto* work = qobject_cast<ToolWorkColumn*>(part)) {
            work->addSection(pick);
        } else {
            (new QVBoxLayout(part))->addWidget(pick);
        }
        laid.holder->layout()->addWidget(part);
        if (one.placed) {
            placeTabStopsWhereHeld(part);
        }
        part->show();
        const QList<QWidget*> reading{pick, laid.field, laid.start};
        const QList<QWidget*> joinedLast{laid.field, laid.start, pick};
        EXPECT_EQ(laid.tabsFromBack(), one.placed || one.column ? reading : joinedLast);
    }
}

// The shell builds its regions before the router puts a page among them, and a page keeps its
// settings hidden until its list has something: a list filled then has, as its first stop laid
// out after it, the status bar's, which says nothing of the page. It is still read after the
// page's own stop above it, and before the settings once they show.
TEST(PartsPlacedLater, ANextStopInAnotherRegionDoesNotPlaceAPartWhoseSettingsAreHidden)
{
    QWidget window;
    auto* regions = new QVBoxLayout(&window);
    auto* sidebar = new QPushButton(QStringLiteral("sidebar"));
    regions->addWidget(sidebar);
    auto* pageArea = new QWidget;
    regions->addWidget(pageArea);
    auto* status = new QPushButton(QStringLiteral("status"));
    regions->addWidget(status);
    window.show();
    QApplication::setActiveWindow(&window);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* back = new QPushButton(QStringLiteral("back"));
    column->addWidget(back);
    auto* holder = new QWidget;
    holder->setLayout(new QVBoxLayout);
    column->addWidget(holder);
    auto* settings = new QWidget;
    auto* settingsColumn = new QVBoxLayout(settings);
    auto* field = new QLineEdit;
    settingsColumn->addWidget(field);
    auto* start = new QPushButton(QStringLiteral("start"));
    settingsColumn->addWidget(start);
    column->addWidget(settings);
    settings->hide();
    (new QVBoxLayout(pageArea))->addWidget(page);
    page->show();

    auto* list = new QWidget;
    auto* pick = new QPushButton(QStringLiteral("card"));
    (new QVBoxLayout(list))->addWidget(pick);
    holder->layout()->addWidget(list);
    placeTabStopsWhereHeld(list);
    list->show();
    settings->show();

    QList<QWidget*> stops;
    back->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == back) {
            break;
        }
        stops.append(QApplication::focusWidget());
    }
    ASSERT_GE(stops.size(), 3);
    EXPECT_EQ(stops.mid(0, 3), (QList<QWidget*>{pick, field, start}));
}

TEST(EnterPressesButtons, OutsideADialogAsSpaceDoesAndInADialogNot)
{
    installEnterPressesButtons();
    QWidget page;
    auto* pick = new QPushButton(QStringLiteral("pick"), &page);
    int picked = 0;
    QObject::connect(pick, &QPushButton::clicked, [&picked] { ++picked; });
    page.show();
    QApplication::setActiveWindow(&page);
    pick->setFocus();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(pick, key);
    }
    EXPECT_EQ(picked, 3);
    pick->setEnabled(false);
    QTest::keyClick(pick, Qt::Key_Return);
    EXPECT_EQ(picked, 3) << "a disabled button";

    // In a dialog the focused button without the default's role leaves Enter to the default.
    QDialog dialog;
    auto* other = new QPushButton(QStringLiteral("other"), &dialog);
    other->setAutoDefault(false);
    auto* confirm = new QPushButton(QStringLiteral("confirm"), &dialog);
    confirm->setDefault(true);
    int others = 0;
    int confirmed = 0;
    QObject::connect(other, &QPushButton::clicked, [&others] { ++others; });
    QObject::connect(confirm, &QPushButton::clicked, [&confirmed] { ++confirmed; });
    (new QVBoxLayout(&dialog))->addWidget(other);
    dialog.layout()->addWidget(confirm);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace tolvane
