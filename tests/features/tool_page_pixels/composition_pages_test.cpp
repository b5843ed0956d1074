// The image pages that swap their body between an empty state and their work (effects, stitch and
// GIF), empty and with pictures: the frame's bar with a subtitle and a reset action (effects), with
// no subtitle (stitch) and with a badge beside the title (GIF).

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/pages/image_effects/image_effects_page.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/file_tiles/tile_pictures.h"

#include "tool_page_pixels_fixture.h"

#include <algorithm>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// A tile asks for its thumbnail when it is first drawn, so the copies arrive as the window is drawn.
bool thumbnailsShown(const ThumbnailCache& thumbnails, const QStringList& paths)
{
    return pumpUntil([&] {
        return std::all_of(paths.begin(), paths.end(), [&](const QString& path) { return thumbnails.isLoaded(path); });
    });
}

TEST_F(ToolPagePixels, ImageEffects)
{
    forEachLook([&] {
        auto* page = place(new ImageEffectsPage(0, feedback, picker, [] {}));
        shoot("image_effects", "empty");
        waitForTask(page->handleDroppedFiles({photo(QStringLiteral("landscape.jpg"))}));
        // The preview reads and filters on workers: the picture is taken once it shows the latest.
        ASSERT_TRUE(pumpUntil([&] {
            return page->stage() && page->stage()->isLoaded() && !page->stage()->isBroken() && page->stage()->isCurrent();
        }));
        shoot("image_effects", "loaded");
    });
}

TEST_F(ToolPagePixels, ImageStitch)
{
    forEachLook([&] {
        auto* page = place(new ImageStitchHorizontalPage(feedback, picker, [] {}));
        shoot("image_stitch", "empty");
        const QStringList pictures{photo(QStringLiteral("left.jpg"), {600, 400}), photo(QStringLiteral("right.jpg"), {600, 400})};
        waitForTask(page->addImageFiles(pictures));
        ASSERT_TRUE(thumbnailsShown(page->thumbnails(), pictures));
        // The grid's tiles read theirs as they are painted.
        ASSERT_TRUE(pumpUntil([&] {
            return std::all_of(pictures.begin(), pictures.end(), [&](const QString& path) { return page->tileView()->pictures().holds(path); });
        }));
        shoot("image_stitch", "loaded");
    });
}

TEST_F(ToolPagePixels, ImageGif)
{
    forEachLook([&] {
        auto* page = place(new ImageGifPage(feedback, picker, [] {}));
        shoot("image_gif", "empty");
        const QStringList frames{photo(QStringLiteral("one.jpg"), {320, 240}), photo(QStringLiteral("two.jpg"), {320, 240}),
                                 photo(QStringLiteral("three.jpg"), {320, 240})};
        waitForTask(page->addImageFiles(frames));
        ASSERT_TRUE(thumbnailsShown(page->thumbnails(), frames));
        ASSERT_TRUE(thumbnailsShown(page->shownFrameCopies(), {frames[0]}));
        shoot("image_gif", "loaded");
    });
}

}  // namespace
}  // namespace tolvane::test
