// The GIF maker's frame list dragged with the mouse, the drag running its own loop as on a desktop:
// a row dropped on the last moves its frame to the end, and a picture that finishes loading during
// the drag takes a row of its own while every row under the drag stays (freed blocks are kept
// scribbled meanwhile, so a drag over a freed row fails). After the drop the list holds no
// selection of its own: the rows show the current frame.

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_gif/gif_frame_row.h"
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"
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
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class GifFrameDrag : public ::testing::Test {
protected:
    GifFrameDrag()
    {
        for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) {
            files.append(writeImage(dir.filePath(QString::fromLatin1(name)), 40, 30));
        }
        page = new ImageGifPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->window()->resize(1100, 800);
    }
    ~GifFrameDrag() override
    {
        EXPECT_TRUE(pumpUntil([this] { return !page || !page->thumbnails().isBusy(); }));
    }

    std::string order() const
    {
        QStringList names;
        for (const GifFrameItem& frame : page->frames()) {
            names.append(frame.fileName);
        }
        return names.join(QLatin1Char(' ')).toStdString();
    }
    ReorderableCardList* list() const { return page->findChild<ReorderableCardList*>(QStringLiteral("gif_frame_list")); }
    // The row of the frame named `name`, once laid out.
    GifFrameRow* row(const QString& name) const
    {
        for (GifFrameRow* found : page->findChildren<GifFrameRow*>()) {
            if (found->path() == dir.filePath(name) && found->isVisible() && found->width() > 0) {
                return found;
            }
        }
        return nullptr;
    }
    MousePlace middleOf(const QString& name) const
    {
        GifFrameRow* shown = row(name);
        return {shown, shown ? shown->rect().center() : QPoint()};
    }
    // Low in the row: a row dropped there lands after it.
    MousePlace lowIn(const QString& name) const
    {
        GifFrameRow* shown = row(name);
        return {shown, shown ? QPoint(shown->width() / 2, shown->height() - 4) : QPoint()};
    }

    QTemporaryDir dir;
    QStringList files;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QPointer<ImageGifPage> page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(GifFrameDrag, ARowDroppedOnTheLastMovesItsFrameThereAndKeepsEveryRowUnderTheDrag)
{
    waitForTask(page->addImageFiles(files.mid(0, 3)));
    ASSERT_TRUE(pumpUntil([this] { return row(QStringLiteral("C.png")) != nullptr; }));
    const QList<QPointer<GifFrameRow>> before = {row(QStringLiteral("A.png")), row(QStringLiteral("B.png")), row(QStringLiteral("C.png"))};
    bool rowsKept = false;
    bool added = false;
    std::optional<ScribbledFrees> scribbled(std::in_place);
    const bool ran = dragWithMouse(
        middleOf(QStringLiteral("A.png")),
        [&] {
            // The fourth picture finishes loading while the row is held.
            launchGuarded(page->addImageFiles({files.at(3)}));
            added = pumpUntil([this] { return row(QStringLiteral("D.png")) != nullptr; });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            rowsKept = std::all_of(before.begin(), before.end(), [](const auto& kept) { return !kept.isNull(); });
        },
        [this] { return lowIn(QStringLiteral("D.png")); });
    QCoreApplication::processEvents();
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    EXPECT_TRUE(added) << "the picture loaded got no row during the drag";
    EXPECT_TRUE(rowsKept) << "a row under the drag was taken down";
    ASSERT_TRUE(pumpUntil([this] { return order() != "A.png B.png C.png D.png"; }));
    EXPECT_EQ(order(), "B.png C.png D.png A.png");
    EXPECT_EQ(row(QStringLiteral("A.png")), before.at(0)) << "the dragged row was made again in its new place";
    // The row of the current frame alone is marked, by its own fill: not the one dragged.
    for (int shown = 0; shown < list()->count(); ++shown) {
        EXPECT_EQ(list()->card(shown)->property("selectedRow").toBool(), shown == page->currentFrameIndex()) << shown;
    }
}

}  // namespace
}  // namespace tolvane::test
