// The photo list pages' clear: the list of thousands a page held keeps no room after it, on every
// page that lists photos here, whatever the page keeps the records in.

#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "features/image_tools/presentation/pages/image_stitch/image_stitch_page.h"

#include "image_files.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// Runs one scenario over four photo list pages: fill the page with forty images, wait until it
// lists them, clear it, then read the size and capacity of its record list. A table of callables
// hides each page's own type, so the loop at the end drives them all the same way. The image
// files, feedback and picker are made once and shared by the pages, which are built one at a time
// inside the loop.
TEST(ClearedPhotoLists, KeepNoRoomForTheirRecords)
{
    QTemporaryDir dir;
    QStringList files;
    for (int index = 0; index < 40; ++index) {
        files.append(test::writeImage(dir.filePath(QStringLiteral("photo_%1.jpg").arg(index)), 32, 24));
    }
    AppFeedbackNotifier feedback;
    auto picker = std::make_shared<test::ScriptedPicker>();
    // Each callable takes a plain QWidget and casts it back unchecked, so within one row make and
    // the other three must name the same page class.
    struct Page {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QCoro::Task<void>(QWidget*, QStringList)> add;
        // How many records the page lists, and the room its list keeps for them.
        std::function<std::pair<qsizetype, qsizetype>(QWidget*)> listed;
        std::function<void(QWidget*)> clear;
    };
    // Taking the list by reference matters: a copy may have a different capacity from the list the
    // page holds. The generic parameter lets each page use its own container, and the pair
    // converts to qsizetype on return.
    const auto sizeAndRoom = [](const auto& list) { return std::pair{list.size(), list.capacity()}; };
    // The make lambdas capture feedback and picker by reference, so both must outlive this table.
    const std::vector<Page> pages{
        {"watermark", [&] { return new ImageBatchWatermarkPage(feedback, picker, {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageBatchWatermarkPage*>(page)->addFiles(std::move(paths)); },
         [&](QWidget* page) { return sizeAndRoom(static_cast<ImageBatchWatermarkPage*>(page)->files()); },
         [](QWidget* page) { static_cast<ImageBatchWatermarkPage*>(page)->clearAll(); }},
        {"GIF", [&] { return new ImageGifPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageGifPage*>(page)->addImageFiles(std::move(paths)); },
         [&](QWidget* page) { return sizeAndRoom(static_cast<ImageGifPage*>(page)->frames()); },
         [](QWidget* page) { static_cast<ImageGifPage*>(page)->clearAll(); }},
        {"stitch", [&] { return new ImageStitchHorizontalPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageStitchHorizontalPage*>(page)->addImageFiles(std::move(paths)); },
         [&](QWidget* page) { return sizeAndRoom(static_cast<ImageStitchHorizontalPage*>(page)->images()); },
         [](QWidget* page) { static_cast<ImageStitchHorizontalPage*>(page)->clearAll(); }},
        {"overlay", [&] { return new ImageOverlayPage(feedback, picker, [] {}); },
         [](QWidget* page, QStringList paths) { return static_cast<ImageOverlayPage*>(page)->addImageFiles(std::move(paths)); },
         [&](QWidget* page) { return sizeAndRoom(static_cast<ImageOverlayPage*>(page)->layers()); },
         [](QWidget* page) { static_cast<ImageOverlayPage*>(page)->clearAll(); }},
    };
    for (const Page& kind : pages) {
        SCOPED_TRACE(kind.name);
        QWidget* page = kind.make();
        test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.window()->resize(1280, 900);
        // Added in two batches, as a list grows.
        waitForTask(kind.add(page, files.mid(0, 15)));
        // The first batch took indexes 0 to 14; this one takes 15 to 39, making 40 in all.
        waitForTask(kind.add(page, files.mid(15)));
        // Without this wait a page that had listed nothing would pass the check after the clear. A
        // failure here ends the whole test, so the pages after it are not tried.
        ASSERT_TRUE(test::pumpUntil([&] { return kind.listed(page).first == files.size(); })) << kind.listed(page).first;
        kind.clear(page);
        // Size alone would not do, since a vector's clear() sets it to 0 but keeps the capacity.
        // No events are pumped after the clear, so the room must be given up before clearAll
        // returns.
        EXPECT_EQ(kind.listed(page), (std::pair<qsizetype, qsizetype>{0, 0}));
    }
}

}  // namespace
}  // namespace tolvane
