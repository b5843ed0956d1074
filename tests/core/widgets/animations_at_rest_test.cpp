// Widgets that move by themselves (placeholders, spinners, a busy button) run their animation only
// while they can be seen, so a window whose moving parts are hidden costs nothing while it waits.

#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/feedback/indeterminate_bar.h"
#include "core/widgets/feedback/shimmer.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QProgressBar>
#include <QRegion>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

struct Moving {
    const char* name;
    // Builds the widget under `page` and answers whether its animation runs.
    std::function<std::function<bool()>(QWidget* page)> build;
};

// Every widget that moves by itself, with the question whether it moves now.
QList<Moving> movingWidgets()
{
    return {
        {"shimmer", [](QWidget* page) {
             auto* shimmer = new ShimmerLoading(new ShimmerListTile(40, 160, 240), page);
             page->layout()->addWidget(shimmer);
             return std::function<bool()>([shimmer] { return shimmer->animation().state() == QAbstractAnimation::Running; });
         }},
        {"spinner", [](QWidget* page) {
             auto* spinner = new CircularProgress(24, 2, Qt::blue, page);
             page->layout()->addWidget(spinner);
             return std::function<bool()>([spinner] { return spinner->animation().state() == QAbstractAnimation::Running; });
         }},
        {"busy button", [](QWidget* page) {
             auto* button = new QPushButton(QStringLiteral("保存"), page);
             page->layout()->addWidget(button);
             auto* busy = new ButtonBusyIcon(button, AppIcon::checkCircle);
             busy->setBusy(true);
             return std::function<bool()>([busy] { return busy->animation().state() == QAbstractAnimation::Running; });
         }},
        {"busy bar", [](QWidget* page) {
             QProgressBar* bar = indeterminateBar();
             page->layout()->addWidget(bar);
             // The style runs the chunk's animation, a child of the bar, from the bar's first
             // paint on: the bar is painted before each look, as a window's frame would.
             return std::function<bool()>([bar] {
                 bar->grab();
                 const auto animations = bar->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
                 return std::any_of(animations.begin(), animations.end(), [](QAbstractAnimation* a) {
                     return a->state() == QAbstractAnimation::Running;
                 });
             });
         }},
    };
}

TEST(AnimationsAtRest, RunOnlyWhileShown)
{
    for (const Moving& c : movingWidgets()) {
        QWidget window;
        auto* page = new QWidget(&window);
        new QVBoxLayout(page);
        (new QVBoxLayout(&window))->addWidget(page);
        const std::function<bool()> running = c.build(page);
        EXPECT_FALSE(running()) << c.name << ": built, not yet shown";
        window.show();
        EXPECT_TRUE(running()) << c.name << ": shown";
        page->hide();
        EXPECT_FALSE(running()) << c.name << ": its page hidden";
        page->show();
        EXPECT_TRUE(running()) << c.name << ": shown again";
        window.hide();
        EXPECT_FALSE(running()) << c.name << ": its window hidden";
    }
}

// A dialog layer's barrier covers the window: what moves under it pauses until the layer closes,
// and what moves inside the dialog goes on. A minimised window shows nothing that moves.
TEST(AnimationsAtRest, PauseUnderADialogAndWhileTheWindowIsMinimised)
{
    test::allowShownData({QStringLiteral("保存")});
    for (const Moving& c : movingWidgets()) {
        QWidget window;
        window.resize(800, 600);
        auto* page = new QWidget(&window);
        new QVBoxLayout(page);
        (new QVBoxLayout(&window))->addWidget(page);
        const std::function<bool()> running = c.build(page);
        window.show();
        ASSERT_TRUE(running()) << c.name << ": shown";

        ResponsiveDialog* dialog = AppDialog::openInfo(page, QStringLiteral("说明"), QStringLiteral("正文"));
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_FALSE(running()) << c.name << ": under a dialog";
        ResponsiveDialog* second = AppDialog::openInfo(dialog->contentBox(), QStringLiteral("二"), QStringLiteral("正文"));
        EXPECT_FALSE(running()) << c.name << ": under two dialogs";
        second->finishWith(std::nullopt);
        EXPECT_FALSE(running()) << c.name << ": under the first dialog again";
        dialog->finishWith(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(running()) << c.name << ": the dialogs closed";

        ResponsiveDialogSettings settings;
        auto* inside = new QWidget;
        new QVBoxLayout(inside);
        const std::function<bool()> runningInside = c.build(inside);
        settings.content = inside;
        auto* holding = new ResponsiveDialog(&window, settings);
        holding->show();
        EXPECT_TRUE(runningInside()) << c.name << ": inside the dialog on top";
        EXPECT_FALSE(running()) << c.name << ": under the dialog holding another";
        delete holding;
        // Told on the next turn, once the teardown that took the layer (and the gates inside it) is over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_TRUE(running()) << c.name << ": the dialog deleted";

        window.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(running()) << c.name << ": window minimised";
        window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        EXPECT_TRUE(running()) << c.name << ": window restored";
    }
}

// A step of the shimmer repaints its boxes, not the whole area under the placeholder.
TEST(AnimationsAtRest, AShimmerStepRepaintsOnlyItsBoxes)
{
    class PaintedRegion : public QObject {
    public:
        QWidget* watched = nullptr;
        QRegion region;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (object == watched && event->type() == QEvent::Paint) {
                region += static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    };
    QWidget window;
    auto* shimmer = new ShimmerLoading(new ShimmerListTile(40, 160, 240));
    (new QVBoxLayout(&window))->addWidget(shimmer);
    window.resize(400, 120);
    window.show();
    shimmer->animation().stop();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    QRegion boxes;
    for (auto* box : shimmer->findChildren<ShimmerBox*>()) {
        boxes += QRect(box->mapTo(shimmer, QPoint(0, 0)), box->size());
    }
    PaintedRegion painted;
    painted.watched = shimmer;
    qApp->installEventFilter(&painted);
    shimmer->setProgress(0.5);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&painted);
    EXPECT_FALSE(painted.region.isEmpty());
    EXPECT_TRUE((painted.region - boxes).isEmpty()) << "painted beyond the boxes";
}

}  // namespace
}  // namespace tolvane
