#pragma once

// The video pages' look on the tool-page frame, under the key prefix their tests and automation
// use (video_tool_back, video_tool_side_panel, video_tool_run_wait_cancel, ...): the bar with the badge in the page's accent and the title in semibold, the description card, the
// blocks body with the settings and the process button in a side panel when wide enough, and the
// processing overlay with "Cancel waiting".
//
//   frame_ = videoToolFrame(this, {.title = ..., .description = ..., .glyph = "content_cut",
//                                  .accent = accent, .onBack = back, .run = run_});
//   frame_->setBlocks(selector, info, settings);

#include "core/widgets/text/themed_text.h"

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class ToolPageFrame;
class ToolRunBase;
class ToolRunButton;
struct ToolPageAppBarStyle;
struct ToolRunOverlayTexts;

struct VideoToolFrame {
    QString title;
    QString description;
    QString glyph;
    ColorFn accent;  // read in the theme in force
    std::function<void()> onBack;
    // The run the process button and the overlay follow; none: the page sets both itself.
    ToolRunBase* run = nullptr;
    ToolRunButton* processButton = nullptr;  // none with a run: one in the run's words
};

// The video bar: the badge in the page's accent, the title in semibold.
ToolPageAppBarStyle videoAppBarStyle();
// That bar with the glyph alone in the accent, without its square (the merge page).
ToolPageAppBarStyle videoGlyphAppBarStyle();
// The processing overlay's words: "Processing...", no live progress, "Cancel waiting".
ToolRunOverlayTexts videoOverlayTexts();
// The prefix of the keys of a video page's frame.
QString videoToolKeys();

// A new frame in the video look that fills `page`.
ToolPageFrame* videoToolFrame(QWidget* page, VideoToolFrame params);
// Its process button (the one given, or the one made for the run).
ToolRunButton* videoProcessButton(const ToolPageFrame& frame);

}  // namespace tolvane
