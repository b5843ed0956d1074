#pragma once

// Fills a tool page with its ToolPageFrame around two empty holders that the page refills as its
// state changes: the work area (16/8/16/16 margins) and the settings panel. A page without
// settings takes the work area alone (fillToolPageContent); its panel holder is none.
//
//   frame_ = fillToolPage(this, {.title = ..., .glyph = "crop", .onBack = onBack});
//   frame_.showContent(buildDropZone());
//   frame_.showPanel(new ToolSettingsPanel(...));

#include "core/widgets/tool_page/tool_page_frame.h"

namespace tolvane {

struct ToolPageHolders {
    ToolPageFrame* frame = nullptr;
    QWidget* contentHolder = nullptr;
    QWidget* panelHolder = nullptr;
    QWidget* content = nullptr;  // what the work area shows now
    QWidget* panel = nullptr;    // what the panel holder shows now

    // Put `next` in the holder in place of what it showed, in the Tab order where the holder is.
    void showContent(QWidget* next);
    void showPanel(QWidget* next);
    // For a page that builds the parts of each of its states once: `next` shown in the work area
    // (put in the holder the first time), what the holder showed kept there hidden for its state's
    // next turn.
    void showKeptContent(QWidget* next);
};

// `params.content` and `params.settingsPanel` are replaced by the holders.
ToolPageHolders fillToolPage(QWidget* page, ToolPageFrame::Params params);
// `params.content` is replaced by the work area's holder, the whole body.
ToolPageHolders fillToolPageContent(QWidget* page, ToolPageFrame::Params params);

}  // namespace tolvane
