#include "core/widgets/feedback/app_snack_bar.h"
#include "core/widgets/feedback/snack_bar_margin.h"
#include "core/widgets/feedback/snack_bar_view.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tolvane {
namespace {

TEST(SnackBarMargin, Table)
{
    struct Case {
        double width, leftInset;
        QMarginsF expected;
    };
    const Case cases[] = {
        {1280, 216, {468, 0, 252, 48}},
        {800, 216, {232, 0, 16, 48}},
        {808, 216, {232, 0, 16, 48}},   // exactly 592 available
        {1280, -40, {360, 0, 360, 48}}, // a negative inset counts as 0
        {500, 900, {516, 0, 16, 48}},   // an inset beyond the window is clamped to it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(snackBarMargin(SnackBarMedia{c.width, 0, {}}, c.leftInset), c.expected);
    }
    EXPECT_EQ(snackBarMargin(std::nullopt, 0), QMarginsF(16, 0, 16, 48));
}

TEST(SnackBarMargin, TextScaleAndSafeArea)
{
    EXPECT_EQ(snackBarMargin(SnackBarMedia{1280, 10, TextScaler::linear(2)}, 216).bottom(), 64);
    EXPECT_EQ(snackBarMargin(SnackBarMedia{1280, 10, TextScaler::linear(1.5)}, 216).bottom(), 58);
}

TEST(AppSnackBar, KindsAndPersistence)
{
    const auto info = AppSnackBar::info(nullptr, QStringLiteral("m"));
    EXPECT_EQ(info.displayMs, 3000);
    EXPECT_FALSE(info.persist);
    EXPECT_EQ(AppSnackBar::success(nullptr, QStringLiteral("m")).displayMs, 3000);
    EXPECT_EQ(AppSnackBar::warning(nullptr, QStringLiteral("m")).displayMs, 5000);
    EXPECT_EQ(AppSnackBar::error(nullptr, QStringLiteral("m")).displayMs, 5000);
    const auto withAction =
        AppSnackBar::info(nullptr, QStringLiteral("m"), {}, SnackBarAction{QStringLiteral("Undo"), [] {}});
    EXPECT_TRUE(withAction.persist);
}

TEST(SnackBarHost, ShowsAtTheMarginAndHidesAfterItsTime)
{
    QWidget window;
    window.resize(1280, 800);
    SnackBarHost host(&window);
    host.show(AppSnackBar::info(&window, QStringLiteral("Saved"), {}, {},
                                AppSnackBar::marginForContext(&window, 216)));
    ASSERT_NE(host.current(), nullptr);
    EXPECT_EQ(host.current()->geometry().left(), 468);
    EXPECT_EQ(host.current()->width(), 560);
    EXPECT_EQ(host.current()->geometry().bottom() + 1, 800 - 48);
    EXPECT_TRUE(host.hideTimer()->isActive());
    EXPECT_EQ(host.hideTimer()->interval(), 3000);
    // Fire the armed timer at once instead of waiting its 3 s.
    host.hideTimer()->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&host] { return host.current() == nullptr; }, 1000));

    int pressed = 0;
    host.show(AppSnackBar::info(&window, QStringLiteral("Deleted"), {},
                                SnackBarAction{QStringLiteral("Undo"), [&pressed] { ++pressed; }}));
    EXPECT_FALSE(host.hideTimer()->isActive());
    host.current()->findChild<QPushButton*>(QStringLiteral("snack_bar_action"))->click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(host.current(), nullptr);
}

// A snack bar that would cover a tool page's start button rises above it, and above the run's
// result card standing on it; one clear of them, or with them hidden, keeps its margin.
TEST(SnackBarHost, RisesAboveADockedStartButtonItWouldCover)
{
    struct Case {
        int barTop;    // where the docked bar stands in the 800-pixel window
        bool shown;
        bool withResult;  // a result card of 60 pixels right above the bar
        int expectedBottom;  // the snack bar's bottom edge, from the window's top
    };
    const Case cases[] = {
        {720, true, false, 720 - 8},       // along the bottom edge: above it, with a gap
        {690, true, false, 690 - 8},
        {720, true, true, 720 - 4 - 60 - 8},  // and above the card on it
        {300, true, true, 800 - 48},       // high up the page: out of the way
        {720, false, false, 800 - 48},     // hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barTop);
        // The bars are placed in a layer over the window's content, as the shell places them;
        // the start button is the page's, in both of its forms.
        QWidget window;
        window.resize(1280, 830);
        auto* layer = new QWidget(&window);
        layer->setGeometry(0, 0, 1280, 800);
        auto* page = new QWidget(&window);
        page->setGeometry(0, 0, 1280, 800);
        auto* docked = new ToolRunBar(ToolRunBar::Docked{.label = QStringLiteral("Start")}, page);
        docked->setGeometry(0, c.barTop, 640, 72);
        auto* column = new ToolRunBar(ToolRunBar::Params{}, page);
        column->setGeometry(640, c.barTop + 10, 640, 62);
        if (c.withResult) {
            auto* result = new ToolResultCard(ToolResultCard::Style{}, ToolResultContent{}, toolPageKeys(), page);
            result->setGeometry(0, c.barTop - 4 - 60, 1280, 60);
        }
        window.show();
        docked->setVisible(c.shown);
        column->setVisible(c.shown);
        SnackBarHost host(layer);
        host.show(AppSnackBar::success(layer, QStringLiteral("Done"), {}, {}, AppSnackBar::marginForContext(layer, 216)));
        ASSERT_NE(host.current(), nullptr);
        EXPECT_EQ(host.current()->geometry().bottom() + 1, c.expectedBottom);
    }
}

TEST(SnackBarView, ErrorShowsTitleMessageGuidanceAndIdInOrder)
{
    const auto bar = AppSnackBar::error(nullptr, QStringLiteral("Failed"), QStringLiteral("Title"), {},
                                         {}, QStringLiteral("diag-42"),
                                         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    SnackBarView view(bar);
    QStringList order;
    for (auto* label : view.findChildren<QLabel*>()) {
        order << label->objectName();
    }
    EXPECT_EQ(order, (QStringList{"snack_bar_title", "snack_bar_message", "snack_bar_guidance_0",
                                  "snack_bar_guidance_1", "snack_bar_guidance_2",
                                  "snack_bar_diagnostic_id"}));
    // The message is dimmed under a title.
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("snack_bar_message"))->styleSheet().contains(
        QStringLiteral(",199)")));

    auto warning = AppSnackBar::warning(nullptr, QStringLiteral("w"));
    warning.guidanceLines = {QStringLiteral("x")};
    warning.diagnosticId = QStringLiteral("id");
    SnackBarView warningView(warning);
    EXPECT_EQ(warningView.findChildren<QLabel*>().size(), 1);
}

}  // namespace
}  // namespace tolvane
