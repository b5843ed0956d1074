/*
 * Assembles the shared tool-page frame with the video pages' settings. videoToolFrame settles
 * which process button to use, wraps it in a run bar and hands both the bar and the run to the
 * frame; videoProcessButton later finds that button again through the frame, so pages need not
 * keep it.
 */
#include "features/video/presentation/widgets/video_tool_frame.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"

namespace tolvane {

ToolPageAppBarStyle videoAppBarStyle()
{
    return {.padding = {8, 0, 16, 0},
            .height = 56,
            .spacing = 8,
            .tintedBadge = ToolPageTintedBadge{},
            .titleLook = styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600),
            .actionsGap = 0};
}

// Starts from videoAppBarStyle and changes only the badge and the spacing, so a new height,
// padding or title look there reaches this bar too.
ToolPageAppBarStyle videoGlyphAppBarStyle()
{
    ToolPageAppBarStyle style = videoAppBarStyle();
    // A square no larger than the glyph and without fill: the glyph alone, in the accent.
    style.spacing = -1;
    // Must equal the square's side below, or the square no longer fits the glyph.
    style.badgeGlyph = 22;
    style.tintedBadge = ToolPageTintedBadge{.side = 22};
    return style;
}

QString videoToolKeys()
{
    return QStringLiteral("video_tool");
}

ToolRunOverlayTexts videoOverlayTexts()
{
    return {.message = {"video_tools.processing", "Processing..."},
            .note = {"video_tools.progress_unavailable", "Real-time progress is not available from the backend"},
            .cancelLabel = {"video_tools.cancel_waiting", "Cancel waiting"}};
}

ToolPageFrame* videoToolFrame(QWidget* page, VideoToolFrame params)
{
    ToolRunButton* button = params.processButton;
    // A button given by the page wins, even with a run. Without one, the run's start text and
    // glyph are read once, here. With neither, the bar gets a null button.
    if (!button && params.run) {
        button = new ToolRunButton(params.run->texts().start, params.run->texts().glyph, params.accent);
    }
    // The same run goes to the bar and, below, to the frame for its overlay, so both follow one
    // state.
    auto* bar = new ToolRunBar({.button = button, .run = params.run});
    bar->setObjectName(QStringLiteral("video_tool_bottom_bar"));
    return ToolPageFrame::fill(page, {.title = params.title,
                                      .glyph = params.glyph,
                                      .bottomBar = bar,
                                      .onBack = std::move(params.onBack),
                                      .appBar = videoAppBarStyle(),
                                      .accent = params.accent,
                                      .description = params.description,
                                      .blocks = true,
                                      .runOverlay = true,
                                      .runOverlayTexts = videoOverlayTexts(),
                                      .run = params.run,
                                      // The video pages stand on the ground of the page that holds
                                      // them (the shell's content panel), as they always have.
                                      .fillsSurface = false,
                                      .keys = videoToolKeys()});
}

ToolRunButton* videoProcessButton(const ToolPageFrame& frame)
{
    // Null when the bottom bar is not a ToolRunBar or its start button is of another type, so
    // callers have to check the result.
    auto* bar = qobject_cast<ToolRunBar*>(frame.bottomBar());
    return bar ? qobject_cast<ToolRunButton*>(bar->startButton()) : nullptr;
}

}  // namespace tolvane
