// The stitch grid's tiles dragged with the mouse, the drag running its own loop as on a desktop: a
// tile dropped on another moves its picture there, and a picture that finishes loading during the
// drag takes a tile of its own at once while every tile under the drag stays (freed blocks are kept
// scribbled meanwhile, so a drag over a freed tile fails), and the drop still moves.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_image_tile.h"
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

#include <algorithm>
#include <optional>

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
    // The tile shown for the picture at `index`, once laid out.
    StitchImageTile* tile(int index) const
    {
        auto* found = page->findChild<StitchImageTile*>(QStringLiteral("stitch_tile_%1").arg(index));
        return found && found->isVisible() && found->width() > 0 ? found : nullptr;
    }
    void addAndLayOut(const QStringList& paths)
    {
        waitForTask(page->addImageFiles(paths));
        ASSERT_TRUE(pumpUntil([this] { return tile(int(page->images().size()) - 1) != nullptr; }));
    }

    QTemporaryDir dir;
    QStringList files;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QPointer<ImageStitchHorizontalPage> page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(StitchTileDrag, ATileDroppedOnAnotherMovesItsPictureThere)
{
    addAndLayOut(files.mid(0, 3));
    const bool dragged = dragWithMouse({tile(0), QPoint(40, 60)}, [] {},
                                       [&] { return MousePlace{tile(2), QPoint(40, 60)}; });
    ASSERT_TRUE(dragged) << "the drag ran no loop of its own";
    ASSERT_TRUE(pumpUntil([this] { return order() != "A.png B.png C.png"; }));
    EXPECT_EQ(order(), "B.png C.png A.png");
}

TEST_F(StitchTileDrag, APictureThatLoadsDuringTheDragTakesATileAndKeepsEveryTileUnderTheDrag)
{
    addAndLayOut(files.mid(0, 3));
    QPointer<StitchImageTile> dragged(tile(0));
    const QList<QPointer<StitchImageTile>> before = {tile(0), tile(1), tile(2)};
    ASSERT_TRUE(dragged);
    bool landed = false;
    bool tilesKept = false;
    bool added = false;
    // The blocks freed during the drag stay scribbled until it has ended: a drag that goes on over
    // a tile taken down under it reads the pattern and fails here in any build.
    std::optional<tolvane::test::ScribbledFrees> scribbled(std::in_place);
    const bool ran = dragWithMouse(
        {dragged.data(), QPoint(40, 60)},
        [&] {
            // The fourth picture finishes loading while the tile is held.
            launchGuarded(page->addImageFiles({files.at(3)}));
            landed = pumpUntil([&] { return page->images().size() == 4; });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            tilesKept = std::all_of(before.begin(), before.end(), [](const auto& kept) { return !kept.isNull() && !kept->isHidden(); });
            added = pumpUntil([&] { return tile(3) != nullptr; });
        },
        [&] { return MousePlace{tile(2), QPoint(40, 60)}; });
    QCoreApplication::processEvents();
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(landed) << "the load did not land during the drag";
    EXPECT_TRUE(tilesKept) << "a tile under the drag was taken down";
    EXPECT_TRUE(added) << "the picture loaded got no tile during the drag";
    ASSERT_TRUE(pumpUntil([this] { return order() != "A.png B.png C.png D.png"; }));
    EXPECT_EQ(tile(2), before.at(0)) << "the dragged tile was made again in its new place";
    EXPECT_EQ(order(), "B.png C.png A.png D.png");
    // The page goes on as before: a new drag moves.
    ASSERT_TRUE(dragWithMouse({tile(3), QPoint(40, 60)}, [] {}, [&] { return MousePlace{tile(0), QPoint(40, 60)}; }));
    ASSERT_TRUE(pumpUntil([this] { return order() != "B.png C.png A.png D.png"; }));
    EXPECT_EQ(order(), "D.png B.png C.png A.png");
}

}  // namespace
}  // namespace tolvane::test
