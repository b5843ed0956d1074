// The stitch grid's tiles dragged with the mouse, the drag running its own loop as on a desktop: a
// tile dropped on another moves its picture there, one dropped in a gap moves none, and a picture
// that finishes loading during the drag takes a tile of its own at once while the grid under the
// drag stays (freed blocks are kept scribbled meanwhile, so a drag over a freed view fails), and
// the drop still moves.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "tests/features/image_tools/pages/image_files.h"

#include "testing/card_drag/card_drag.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class StitchTileDrag : public ::testing::Test {
protected:
    StitchTileDrag()
    {
        for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) {
            files.append(writeImage(dir.filePath(QString::fromLatin1(name)), 40, 30));
        }
        page = new ImageStitchHorizontalPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->window()->resize(1100, 800);
    }
    ~StitchTileDrag() override
    {
        EXPECT_TRUE(pumpUntil([this] { return !page || !page->thumbnails().isBusy(); }));
    }

    // The pictures' names in the page's order.
    std::string order() const
    {
        QStringList names;
        for (const StitchImageItem& item : page->images()) {
            names.append(item.fileName);
        }
        return names.join(QLatin1Char(' ')).toStdString();
    }
    // A point of the tile shown for the picture at `index`, in the grid's viewport, once laid out.
    std::optional<MousePlace> tile(int index, QPoint within = {40, 60}) const
    {
        FileTileView* view = page->tileView();
        if (!view || !view->isVisible() || index >= view->tiles()->count()) {
            return std::nullopt;
        }
        const QRect rect = view->visualRect(view->tiles()->index(index));
        if (rect.width() <= within.x() || rect.height() <= within.y()) {
            return std::nullopt;
        }
        return MousePlace{view->viewport(), rect.topLeft() + within};
    }
    void addAndLayOut(const QStringList& paths)
    {
        waitForTask(page->addImageFiles(paths));
        ASSERT_TRUE(pumpUntil([this] { return tile(int(page->images().size()) - 1).has_value(); }));
    }

    QTemporaryDir dir;
    QStringList files;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QPointer<ImageStitchHorizontalPage> page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(StitchTileDrag, ATileDroppedOnAnotherMovesItsPictureThereAndOneDroppedInAGapNone)
{
    addAndLayOut(files.mid(0, 3));
    const struct {
        const char* what;
        int from;
        std::function<std::optional<MousePlace>()> onto;
        const char* order;
    } drags[] = {
        {"the first onto the last", 0, [&] { return tile(2); }, "B.png C.png A.png"},
        {"the last onto the first", 2, [&] { return tile(0); }, "A.png B.png C.png"},
        // Between the first two tiles, 12 px apart: nothing there takes the drop.
        {"the first into the gap after it", 0, [&] { return tile(1, {-6, 60}); }, "A.png B.png C.png"},
        {"the middle onto itself", 1, [&] { return tile(1); }, "A.png B.png C.png"},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.what);
        const std::optional<MousePlace> from = tile(drag.from);
        ASSERT_TRUE(from);
        const bool dragged = dragWithMouse(*from, [] {}, [&] { return drag.onto().value_or(MousePlace{}); });
        ASSERT_TRUE(dragged) << "the drag ran no loop of its own";
        if (std::string(drag.order) != order()) {
            ASSERT_TRUE(pumpUntil([&] { return order() == drag.order; })) << order();
        }
        // A drop that moves nothing leaves the selection as it was too: its release pressed no tile.
        QCoreApplication::processEvents();
        EXPECT_EQ(order(), drag.order);
        EXPECT_EQ(page->selectedImages().size(), 3);
    }
}

TEST_F(StitchTileDrag, APictureThatLoadsDuringTheDragTakesATileAndKeepsTheGridUnderTheDrag)
{
    addAndLayOut(files.mid(0, 3));
    const QPointer<QWidget> grid(page->tileView()->viewport());
    ASSERT_TRUE(grid);
    const int widgets = int(page->findChildren<QWidget*>().size());
    bool landed = false;
    bool gridKept = false;
    bool added = false;
    // The blocks freed during the drag stay scribbled until it has ended: a drag that goes on over
    // a widget taken down under it reads the pattern and fails here in any build.
    std::optional<tolvane::test::ScribbledFrees> scribbled(std::in_place);
    const bool ran = dragWithMouse(
        *tile(0),
        [&] {
            // The fourth picture finishes loading while the tile is held.
            launchGuarded(page->addImageFiles({files.at(3)}));
            landed = pumpUntil([&] { return page->images().size() == 4; });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            gridKept = !grid.isNull() && grid->isVisible() && page->findChildren<QWidget*>().size() == widgets;
            added = pumpUntil([&] { return tile(3).has_value(); });
        },
        [&] { return tile(2).value_or(MousePlace{}); });
    QCoreApplication::processEvents();
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(landed) << "the load did not land during the drag";
    EXPECT_TRUE(gridKept) << "the grid under the drag was taken down or made widgets";
    EXPECT_TRUE(added) << "the picture loaded got no tile during the drag";
    ASSERT_TRUE(pumpUntil([this] { return order() != "A.png B.png C.png D.png"; }));
    EXPECT_EQ(order(), "B.png C.png A.png D.png");
    // The page goes on as before: a new drag moves.
    ASSERT_TRUE(dragWithMouse(*tile(3), [] {}, [&] { return tile(0).value_or(MousePlace{}); }));
    ASSERT_TRUE(pumpUntil([this] { return order() != "B.png C.png A.png D.png"; }));
    EXPECT_EQ(order(), "D.png B.png C.png A.png");
}

}  // namespace
}  // namespace tolvane::test
