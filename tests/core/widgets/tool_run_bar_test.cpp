// The docked form of the run bar, at the foot of a tool page's frame: it offers the run only when
// it may, wires its secondary action, and stands its status above its buttons when narrow. The
// column form holding a page's coloured run button, which runs only when it has an action and is
// not already running.

#include "core/theme/app_theme.h"
#include "core/widgets/button_busy_icon.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {
namespace {

using test::ThemedPlacement;

TEST(ToolRunBarDocked, ARunIsOfferedOnlyWhenItMayStart)
{
    struct Case {
        const char* name;
        bool processing;
        bool canRun;
        QString label;
        bool enabled;
    };
    const Case cases[] = {
        {"ready", false, true, QStringLiteral("保存"), true},
        {"not ready", false, false, QStringLiteral("保存"), false},
        {"running", true, true, QStringLiteral("处理中..."), false},
    };
    for (const Case& c : cases) {
        int runs = 0;
        const ToolRunBar::Docked params =
            ToolRunBar::forRun(QStringLiteral("保存"), QStringLiteral("save"), QStringLiteral("x_save"), c.processing, [&runs] { ++runs; },
                               c.canRun);
        ToolRunBar bar(params);
        EXPECT_EQ(bar.startButton()->text(), c.label) << c.name;
        EXPECT_EQ(bar.startButton()->objectName(), QStringLiteral("x_save")) << c.name;
        EXPECT_EQ(bar.startButton()->isEnabled(), c.enabled) << c.name;
        bar.startButton()->click();
        EXPECT_EQ(runs, c.enabled ? 1 : 0) << c.name;
        EXPECT_EQ(params.isProcessing, c.processing) << c.name;
    }
}

TEST(ToolRunBarDocked, TheSecondaryButtonActsOnItsOwnAndKeepsItsKey)
{
    int runs = 0;
    int cancels = 0;
    ToolRunBar::Docked params = ToolRunBar::forRun(QStringLiteral("Save"), QStringLiteral("save"), QStringLiteral("x_save"), false,
                                                   [&runs] { ++runs; });
    params.secondaryLabel = QStringLiteral("Cancel");
    params.onSecondaryPressed = [&cancels] { ++cancels; };
    ToolRunBar bar(params);
    ASSERT_TRUE(bar.secondaryButton());
    EXPECT_EQ(bar.secondaryButton()->objectName(), QStringLiteral("image_tools_secondary_action"));
    bar.secondaryButton()->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(runs, 0);
    bar.startButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cancels, 1);
    // Without a secondary label there is no secondary button.
    ToolRunBar plain(ToolRunBar::forRun(QStringLiteral("Save"), QString(), QStringLiteral("x_save"), false, [] {}));
    EXPECT_EQ(plain.secondaryButton(), nullptr);
}

// The status shares the row with the buttons from 900 wide and stands above them below that, as the
// width changes back and forth.
TEST(ToolRunBarDocked, TheStatusStandsAboveTheButtonsBelow900Wide)
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    ThemedPlacement placed(holder, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* status = new QLabel(QStringLiteral("3 files"));
    ToolRunBar::Docked params = ToolRunBar::forRun(QStringLiteral("Save"), QStringLiteral("save"), QStringLiteral("x_save"), false, [] {});
    params.status = status;
    auto* bar = new ToolRunBar(params);
    column->addWidget(bar);
    column->addStretch(1);
    holder->window()->show();
    for (const int width : {1200, 899, 900, 600}) {
        holder->window()->resize(width, 400);
        QApplication::processEvents();
        const bool stacked = bar->width() < 900;  // the window may keep a margin around the bar
        EXPECT_EQ(bar->isStacked(), stacked) << width;
        const QRect button(bar->startButton()->mapTo(bar, QPoint()), bar->startButton()->size());
        if (stacked) {
            EXPECT_LE(status->geometry().bottom(), button.top()) << width;
        } else {
            EXPECT_LE(status->geometry().right(), button.left()) << width;
            EXPECT_LT(button.top(), status->geometry().bottom()) << width;
        }
        EXPECT_EQ(status->parentWidget(), bar) << width;
    }
}

TEST(ToolRunButton, RunsOnlyWithAnActionAndNotWhileProcessing)
{
    struct Case {
        const char* name;
        bool withAction;
        bool processing;
        bool enabled;
        const char* text;
    };
    const Case cases[] = {
        {"ready", true, false, true, "Start"},
        {"no file yet", false, false, false, "Start"},
        {"running", true, true, false, "Processing..."},
    };
    for (const Case& c : cases) {
        int runs = 0;
        ToolRunButton button(QStringLiteral("Start"), QStringLiteral("content_cut"), Qt::blue);
        button.setAction(c.withAction ? std::function<void()>([&runs] { ++runs; }) : nullptr);
        button.setProcessing(c.processing);
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(button.text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(button.accessibleName(), button.text()) << c.name;
        EXPECT_EQ(button.busyIcon()->isBusy(), c.processing) << c.name;
        button.click();
        EXPECT_EQ(runs, c.enabled ? 1 : 0) << c.name;
        // A new label shows once the run is over, not during it.
        button.setLabel(QStringLiteral("Again"));
        EXPECT_EQ(button.text(), c.processing ? QStringLiteral("Processing...") : QStringLiteral("Again")) << c.name;
    }
}

// The bar holds the page's own button as it is: its key and its height, not the plain button's.
TEST(ToolRunBar, HoldsThePagesOwnRunButtonAsItIs)
{
    auto* button = new ToolRunButton(QStringLiteral("Start"), QStringLiteral("content_cut"), Qt::blue);
    ToolRunBar bar({.button = button});
    bar.resize(400, bar.sizeHint().height());
    bar.show();
    QApplication::processEvents();
    EXPECT_EQ(bar.startButton(), button);
    EXPECT_EQ(button->parentWidget(), &bar);
    EXPECT_EQ(button->objectName(), QStringLiteral("video_full_process_button"));
    EXPECT_EQ(button->height(), 52);
    EXPECT_EQ(bar.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(button->geometry(), QRect(16, 12, 400 - 32, 52));
}

}  // namespace
}  // namespace tolvane
