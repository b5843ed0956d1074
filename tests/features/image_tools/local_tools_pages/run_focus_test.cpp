// A run of a page that draws itself anew as it starts and ends (its bar, its list, its result)
// deletes the very button the mouse pressed: the focus stays in the page while the run works
// and comes to its result once it is over, never on the control beside the
// page (in the app, the sidebar's collapse button, which a Space then ran).

#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"

#include "../pages/image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QString describe(const QWidget* widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() : QStringLiteral("nothing");
}

TEST(RunFocusOfARedrawnPage, TheCompressRunKeepsTheFocusInThePageAndEndsOnItsResult)
{
    QTemporaryDir dir;
    test::writeImage(dir.filePath("a.jpg"), 400, 300);
    AppFeedbackNotifier feedback;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* sidebar = new QPushButton(QStringLiteral("Collapse"));
    sidebar->setObjectName(QStringLiteral("sidebar"));
    row->addWidget(sidebar);
    auto* page = new ImageCompressPage(feedback, std::make_shared<test::ScriptedPicker>(), {});
    row->addWidget(page, 1);
    window.resize(1200, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tolvane::testing::waitForTask(page->addPaths({dir.filePath("a.jpg")}));
    QApplication::processEvents();

    QPushButton* start = page->findChild<ToolRunBar*>()->startButton();
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    // The files are written on workers, which on a loaded machine may all be done before the run
    // awaits them: then it is over within the click.
    if (page->run().status().isBusy()) {
        EXPECT_TRUE(page->isAncestorOf(window.focusWidget()) || window.focusWidget() == page)
            << "busy: " << describe(window.focusWidget()).toStdString();
    }
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
    }
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
    }
    QWidget* focused = window.focusWidget();
    // The page shows its result in place of the bar: the focus is on the result's first action.
    EXPECT_EQ(focused, page->findChild<QPushButton*>(QStringLiteral("process_result_open_folder"))) << "over: " << describe(focused).toStdString();
}

}  // namespace
}  // namespace tolvane
