// A row's action menu as the screen shows it: opened for real over the themed sidebar, its
// window's pixels read back from the platform, which must be the theme's menu surface, not the
// black of a window that never painted its background.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/sidebar_action_menu.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "core/widgets/theme/theme_context.h"

#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

struct MenuPicture {
    QImage image;
    QColor surface;
    QList<int> heights;  // of the entries and dividers, in order
};

// Opens the row's menu, reads the menu window's pixels once it is exposed, and closes it.
MenuPicture pictureOfMenu(SidebarActionMenu* actionMenu)
{
    MenuPicture picture;
    SidebarActionMenu::setMenuRunner([&](QMenu& menu, const QPoint& at) -> std::optional<QString> {
        menu.popup(at);
        if (QTest::qWaitForWindowExposed(&menu)) {
            QApplication::processEvents();
            picture.image = menu.screen()->grabWindow(menu.winId()).toImage();
            picture.surface = themeOf(&menu).colorScheme.surfaceContainer;
            for (QAction* action : menu.actions()) {
                picture.heights.append(menu.actionGeometry(action).height());
            }
        }
        menu.close();
        return std::nullopt;
    });
    actionMenu->open();
    SidebarActionMenu::setMenuRunner({});
    return picture;
}

double shareOf(const QImage& image, const QColor& colour)
{
    qint64 same = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            same += image.pixelColor(x, y).rgb() == colour.rgb();
        }
    }
    return double(same) / double(qMax<qint64>(1, qint64(image.width()) * image.height()));
}

TEST(SidebarMenuPaint, TaskAndProjectMenusPaintTheThemeSurface)
{
    for (const bool dark : {false, true}) {
        SidebarFixture f(320, dark);
        SidebarRow* taskRow = static_cast<SidebarRow*>(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")));
        for (SidebarActionMenu* actionMenu : {taskRow->actionMenu(), f.projectRow(QStringLiteral("p1"))->actionMenu()}) {
            const MenuPicture picture = pictureOfMenu(actionMenu);
            ASSERT_FALSE(picture.image.isNull()) << "the menu was never exposed";
            saveTestScreenshot(picture.image, QStringLiteral("sidebar_menu_%1_%2.png").arg(actionMenu->objectName(), dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // Most of a menu is its surface between and around the entries' texts.
            EXPECT_GT(shareOf(picture.image, picture.surface), 0.5) << (dark ? "dark" : "light");
            EXPECT_LT(shareOf(picture.image, Qt::black), 0.05) << (dark ? "dark" : "light");
        }
    }
}

TEST(SidebarMenuPaint, EntriesAre48HighAndTheDividerBeforeDelete16)
{
    SidebarFixture f(320);
    SidebarRow* taskRow = static_cast<SidebarRow*>(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")));
    EXPECT_EQ(pictureOfMenu(taskRow->actionMenu()).heights, (QList<int>{48, 48, 48, 16, 48}));
    EXPECT_EQ(pictureOfMenu(f.projectRow(QStringLiteral("p1"))->actionMenu()).heights, (QList<int>{48, 48, 16, 48}));
}

TEST(SidebarMenuPaint, ATaskGoneWhileItsMenuIsOpenDropsTheChoiceOfItsRow)
{
    SidebarFixture f(320);
    QPointer<QWidget> taskRow = f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"));
    QPointer<QMenu> opened;
    SidebarActionMenu::setMenuRunner([&](QMenu& menu, const QPoint& at) -> std::optional<QString> {
        opened = &menu;
        menu.popup(at);
        // The task goes meanwhile, and its row is deleted within the menu's loop.
        f.model.tasks[QStringLiteral("p1")] = AsyncValue<Threads>::data({f.model.tasks[QStringLiteral("p1")].value().front()});
        f.model.publish();
        return QStringLiteral("archive");
    });
    static_cast<SidebarRow*>(taskRow.data())->actionMenu()->open();
    SidebarActionMenu::setMenuRunner({});
    EXPECT_TRUE(taskRow.isNull()) << "the row of a task gone stays";
    EXPECT_TRUE(opened.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(f.actions.mutations.empty()) << "a gone row's menu sends nothing";
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// The open menu takes the pointer, so the row hears a leave; its button stays until the menu
// closes, and the row then takes its hover from where the pointer is.
TEST(SidebarMenuPaint, TheButtonStaysWhileItsMenuIsOpenAndHidesAfterWhenThePointerLeft)
{
    SidebarFixture f(320);
    auto* row = static_cast<SidebarRow*>(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")));
    QEnterEvent enter(QPointF(4, 4), row->mapToGlobal(QPointF(4, 4)), row->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(row, &enter);
    ASSERT_TRUE(row->actionMenu()->isShownToUser());
    bool shownWhileOpen = false;
    SidebarActionMenu::setMenuRunner([&](QMenu&, const QPoint&) -> std::optional<QString> {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
        shownWhileOpen = row->actionMenu()->isShownToUser();
        QCursor::setPos(row->mapToGlobal(QPoint(row->width() + 200, row->height() + 200)));
        return std::nullopt;
    });
    row->actionMenu()->open();
    SidebarActionMenu::setMenuRunner({});
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_FALSE(row->hovered());
    EXPECT_FALSE(row->actionMenu()->isShownToUser());
}

} // namespace
} // namespace tolvane::test
