/*
 * Builds the empty page's body from the inside out of three layers: a drop target over the whole
 * area, an accent frame inset in it, and the input zone within the frame. The zone and the area
 * around it have separate drop callbacks, while the drag callback is given to the outer target
 * alone. The caller gets the outer widget to show and the frame to light, since nothing here
 * connects the two.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"

#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/file_drop_target.h"

#include <QToolButton>

namespace tolvane {

CompositionDropBody buildCompositionDropBody(CompositionDropBodyParams params, AppFeedbackNotifier& feedback)
{
    auto* area = new FileDropTarget(std::move(params.onDragging), std::move(params.onAreaDropped));
    auto* inset = columnLayout(area, params.inset);
    auto* box = new HighlightFrame(16, true, params.accent);
    auto* inner = columnLayout(box, {2, 2, 2, 2});
    ToolFileInput::Options zone;
    zone.title = params.title;
    zone.subtitle = params.subtitle;
    zone.glyph = params.glyph;
    zone.onPickFiles = std::move(params.onPickFiles);
    zone.onPickFolder = std::move(params.onPickFolder);
    zone.allowMultiple = true;
    zone.acceptedTypes = params.labels;
    zone.onFilesDropped = std::move(params.onFilesDropped);
    // The formats in labels go in as acceptedTypes before the options are converted, so the zone
    // must be filled in completely by this point.
    inner->addWidget(new ToolFileInput(kit::imageInputOptions(zone, feedback)));
    inset->addWidget(box);
    return {area, box};
}

QToolButton* compositionClearAction(const QString& key, std::function<void()> onClear)
{
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear_all"), t("image_tools.common.clear", "清空"), key);
    // The button is also the connection's context, so onClear can be called for as long as the
    // button exists and whatever it captures must live that long.
    QObject::connect(clear, &QToolButton::clicked, clear, std::move(onClear));
    return clear;
}

}  // namespace tolvane
