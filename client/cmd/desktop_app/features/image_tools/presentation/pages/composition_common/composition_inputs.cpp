/*
 * Routes each way of adding images to one add callback and lights one frame during a drag. The
 * widgets built here hold lambdas that start the matching coroutine through launchGuarded, so a
 * click or drop returns without waiting for the images. The same formats_ supplies the extensions
 * for the picker, the folder walk and the drops, and the labels for the empty zone. Drag changes
 * from the empty body and from the work area both end in setDragging.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"

#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/file_drop_target.h"

namespace tolvane {

CompositionInputs::CompositionInputs(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                     ImageFormats formats, ImageInputCollection::AddImages add,
                                     std::function<void(bool dragging)> onDragging)
    : page_(page),
      feedback_(feedback),
      picker_(std::move(picker)),
      formats_(std::move(formats)),
      add_(std::move(add)),
      onDragging_(std::move(onDragging))
{
}

QCoro::Task<void> CompositionInputs::addPicked()
{
    return ImageInputCollection::addPicked(picker_, page_, formats_.extensions(), add_);
}

QCoro::Task<void> CompositionInputs::addFromFolder()
{
    return ImageInputCollection::addFromPickedFolder(picker_, page_, feedback_, formats_.extensions(), add_);
}

QCoro::Task<void> CompositionInputs::addDropped(QStringList paths)
{
    return ImageInputCollection::addDropped(std::move(paths), page_, formats_.extensions(), add_);
}

// Overwrites the pick, zone-drop and drag callbacks and the labels in params, so values a caller
// sets there are lost. The lambdas capture this, so the object must not move or go away while the
// body can still call them.
QWidget* CompositionInputs::emptyBody(CompositionDropBodyParams params, bool dropsBeside)
{
    params.onPickFiles = [this] { launchGuarded(addPicked()); };
    params.onPickFolder = [this] { launchGuarded(addFromFolder()); };
    params.onFilesDropped = [this](const QStringList& paths) { launchGuarded(addDropped(paths)); };
    if (dropsBeside) {
        // Copies the callback set just above, so the order matters: copied earlier, it would be
        // whatever the caller passed. Without dropsBeside the caller's own onAreaDropped stays.
        params.onAreaDropped = params.onFilesDropped;
    }
    params.onDragging = [this](bool on) { setDragging(on); };
    params.labels = formats_.labels;
    const CompositionDropBody empty = buildCompositionDropBody(std::move(params), feedback_);
    // Both are plain pointers. Once this frame is deleted, lightFrame must already have replaced
    // lit_, because setDragging calls into it without any other check than null.
    lit_ = empty.frame;
    emptyFrame_ = empty.frame;
    return empty.body;
}

FileDropTarget* CompositionInputs::dropArea()
{
    auto* area = new FileDropTarget([this](bool on) { setDragging(on); },
                                    [this](const QStringList& paths) { launchGuarded(addDropped(paths)); });
    columnLayout(area, {0, 0, 0, 0}, 0);
    return area;
}

void CompositionInputs::addButtonsTo(QHBoxLayout* row, CompositionAddButtons buttons)
{
    buttons.onAdd = [this] { launchGuarded(addPicked()); };
    buttons.onAddFolder = [this] { launchGuarded(addFromFolder()); };
    addCompositionAddButtons(row, std::move(buttons));
}

// The page's callback runs before the frame is lit, so a lightFrame call made inside it already
// decides which frame this change reaches.
void CompositionInputs::setDragging(bool dragging)
{
    if (onDragging_) {
        onDragging_(dragging);
    }
    if (lit_) {
        lit_->setHighlighted(dragging);
    }
}

}  // namespace tolvane
