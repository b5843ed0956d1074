// The overlay's layer list dragged with the mouse, the drag running its own loop as on a desktop:
// a picture that finishes loading while a layer is dragged builds the list again at once, and the
// list under the drag is deleted only once the drag has ended (freed blocks are kept scribbled
// meanwhile, so a drag over a freed list fails); the drop on the new list moves nothing.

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

TEST_F(OverlayLayerDrag, AListBuiltAgainByALoadDuringTheDragGoesOnlyOnceTheDragHasEnded)
{
    waitForTask(page->addImageFiles(files.mid(0, 3)));
    ASSERT_TRUE(pumpUntil([this] { return row(QStringLiteral("A.png")) != nullptr; }));
    const QPointer<ReorderableCardList> dragged(layerList());
    bool landed = false;
    bool keptInDrag = false;
    std::optional<ScribbledFrees> scribbled(std::in_place);
    const bool ran = dragWithMouse(
        middleOf(QStringLiteral("A.png")),
        [&] {
            // The fourth picture finishes loading while the layer is held: the list is built again
            // and the drag's loop comes round to the deletions queued meanwhile.
            launchGuarded(page->addImageFiles({files.at(3)}));
            landed = pumpUntil([this] { return row(QStringLiteral("D.png")) != nullptr; });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptInDrag = !dragged.isNull() && layerList() != dragged;
        },
        [this] { return middleOf(QStringLiteral("C.png")); });
    QCoreApplication::processEvents();
    scribbled.reset();
    ASSERT_TRUE(ran) << "the drag ran no loop of its own";
    ASSERT_TRUE(landed) << "the load did not land during the drag";
    EXPECT_TRUE(keptInDrag) << "the list under the drag was deleted inside it";
    EXPECT_TRUE(pumpUntil([&] { return dragged.isNull(); })) << "the list built again was never deleted";
    EXPECT_EQ(order(), "A.png B.png C.png D.png") << "a drop on the new list is no move of the old one's layer";
}

}  // namespace
}  // namespace tolvane::test
