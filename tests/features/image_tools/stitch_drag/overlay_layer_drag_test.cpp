// The overlay's layer list dragged with the mouse, the drag running its own loop as on a desktop:
// a picture that finishes loading while a layer is dragged joins the list only once the drag has
// ended, so the drop moves the layer that was dragged, on the list and rows the drag started from
// (freed blocks are kept scribbled meanwhile, so a drag over a freed row fails).

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"
#include "tests/features/image_tools/pages/image_files.h"

#include "testing/card_drag/card_drag.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QPointer>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class OverlayLayerDrag : public ::testing::Test {
protected:
    OverlayLayerDrag()
    {
        for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) {
            files.append(writeImage(dir.filePath(QString::fromLatin1(name)), 40, 30));
        }
        page = new ImageOverlayPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->window()->resize(1100, 800);
    }
    ~OverlayLayerDrag() override
    {
        EXPECT_TRUE(pumpUntil([this] { return !page || !page->thumbnails().isBusy(); }));
    }

    // The layers' names in the page's order.
    std::string order() const
    {
        QStringList names;
        for (const OverlayImage& layer : page->layers()) {
            names.append(layer.fileName);
        }
        return names.join(QLatin1Char(' ')).toStdString();
    }
    // The layer list shown, once laid out.
    ReorderableCardList* layerList() const
    {
        for (auto* list : page->findChildren<ReorderableCardList*>(QStringLiteral("overlay_layer_list"))) {
            if (list->isVisible() && list->width() > 0) {
                return list;
            }
        }
        return nullptr;
    }
    // The row of the layer named `name` in the list shown, once laid out: keyed by the layer's path.
    QWidget* row(const QString& name) const
    {
        ReorderableCardList* list = layerList();
        auto* found = list ? list->findChild<QWidget*>(MCPDebugKeys::imageOverlayLayer(dir.filePath(name))) : nullptr;
        return found && found->isVisible() && found->width() > 0 && found->width() <= list->viewport()->width() ? found : nullptr;
    }
    MousePlace middleOf(const QString& name) const
    {
        QWidget* shown = row(name);
        return {shown, shown ? shown->rect().center() : QPoint()};
    }

    QTemporaryDir dir;
    QStringList files;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QPointer<ImageOverlayPage> page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(OverlayLayerDrag, APictureLoadedDuringTheDragJoinsOnceTheDropHasMovedTheDraggedLayer)
{
    waitForTask(page->addImageFiles(files.mid(0, 3)));  // shown C, B, A
    ASSERT_TRUE(pumpUntil([this] { return row(QStringLiteral("A.png")) != nullptr; }));
    const QPointer<ReorderableCardList> dragged(layerList());
    const QPointer<QWidget> draggedRow(row(QStringLiteral("A.png")));
    bool loaded = false;
    qsizetype layersInDrag = 0;
    std::optional<ScribbledFrees> scribbled(std::in_place);
    const bool ran = dragWithMouse(
        middleOf(QStringLiteral("A.png")),
        [&] {
            // The fourth picture finishes loading while the layer is held, and the drag's loop
            // comes round to whatever was queued meanwhile.
            waitForTask(page->addImageFiles({files.at(3)}));
            loaded = true;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            layersInDrag = page->layers().size();
        },
        [this] { return middleOf(QStringLiteral("C.png")); });
    QCoreApplication::processEvents();
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(layersInDrag, 3) << "the picture joined the list under the drag";
    ASSERT_TRUE(pumpUntil([this] { return page->layers().size() == 4; })) << "the picture never joined once the drag had ended";
    EXPECT_EQ(order(), "B.png C.png A.png D.png") << "the dragged layer goes up to the top of the three, the new one above it";
    EXPECT_EQ(layerList(), dragged.data()) << "the list is kept";
    EXPECT_EQ(row(QStringLiteral("A.png")), draggedRow.data()) << "the dragged layer keeps its row";
    ASSERT_NE(row(QStringLiteral("D.png")), nullptr);
    // The list shows the rows in the layers' order, top layer first, one row a layer.
    ReorderableCardList* list = layerList();
    ASSERT_EQ(list->count(), 4);
    for (const auto& [display, name] : {std::pair(0, "D.png"), std::pair(1, "A.png"), std::pair(2, "C.png"), std::pair(3, "B.png")}) {
        EXPECT_EQ(list->card(display), row(QString::fromLatin1(name))) << display;
    }
}

}  // namespace
}  // namespace tolvane::test
