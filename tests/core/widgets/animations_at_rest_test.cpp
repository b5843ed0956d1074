// Widgets that move by themselves (placeholders, spinners, a busy button) run their animation only
// while they can be seen, so a window whose moving parts are hidden costs nothing while it waits.

#include "core/widgets/button_busy_icon.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/shimmer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace tolvane {
namespace {

struct Moving {
    const char* name;
    // Builds the widget under `page` and answers whether its animation runs.
    std::function<std::function<bool()>(QWidget* page)> build;
};

TEST(AnimationsAtRest, RunOnlyWhileShown)
{
    const Moving cases[] = {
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
    };
    for (const Moving& c : cases) {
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
