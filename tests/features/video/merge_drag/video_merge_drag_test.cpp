// The merge page's cards dragged with the mouse, the drag running its own loop as on a desktop: a
// file whose metadata arrives while a card is held gets its card at the end of the list there and
// then, the cards under the drag stay the ones shown, and the drop moves the card that was dragged.

#include "features/video/presentation/pages/video_merge/video_merge_page.h"
#include "tests/features/video/pages/video_page_fixture.h"

#include "testing/card_drag/card_drag.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QPointer>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

class VideoMergeDrag : public test::VideoPageFixture {
protected:
    QString names(const VideoMergePage& page) const
    {
        QStringList names;
        for (const MergeVideoItem& item : page.files()) {
            names.append(item.fileName);
        }
        return names.join(QLatin1Char(','));
    }
};

TEST_F(VideoMergeDrag, AFileArrivingDuringADragGetsItsCardAndTheDropMovesTheCardDragged)
{
    auto* page = place(new VideoMergePage(context()));
    waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4")), input(QStringLiteral("c.mp4"))}));
    const QPointer<ReorderableCardList> list = page->fileList();
    ASSERT_TRUE(test::pumpUntil([&] { return list->card(2)->y() > list->card(1)->y() && list->card(1)->y() > 0; }));
    const QPointer<QWidget> dragged = list->card(0);
    const QPointer<QWidget> last = list->card(2);
    bool arrived = false;
    const bool ran = test::dragWithMouse(
        {dragged, dragged->rect().center()},
        [&] {
            launchGuarded(page->addPaths({input(QStringLiteral("d.mp4"))}));
            arrived = test::pumpUntil([&] { return page->files().size() == 4; });
        },
        [&] { return test::MousePlace{last, QPoint(last->width() / 2, last->height() * 3 / 4)}; });
    QCoreApplication::processEvents();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(arrived) << "the file did not arrive during the drag";
    EXPECT_EQ(names(*page), QStringLiteral("b.mp4,c.mp4,a.mp4,d.mp4"));
    ASSERT_TRUE(list && page->fileList() == list.data());
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->card(2), dragged.data()) << "the card dragged is the one moved";
    EXPECT_EQ(list->card(1), last.data());
    EXPECT_EQ(list->card(3)->objectName(), MCPDebugKeys::videoMergeFile(page->files().at(3).path));
}

}  // namespace
}  // namespace tolvane
