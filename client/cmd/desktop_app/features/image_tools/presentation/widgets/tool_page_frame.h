#pragma once

// Fills a local tool's page with its ImageToolLayout around two empty holders that the page
// refills as its state changes: the work area (16/8/16/16 margins) and the settings panel.
//
//   frame_ = kit::fillToolPage(this, {.title = ..., .glyph = "crop", .onBack = onBack});
//   frame_.showContent(buildDropZone());
//   frame_.showPanel(new SettingsPanel(...));

#include "features/image_tools/presentation/widgets/image_tool_layout.h"

namespace tolvane::kit {

struct ToolPageFrame {
    ImageToolLayout* layout = nullptr;
    QWidget* contentHolder = nullptr;
    QWidget* panelHolder = nullptr;
    QWidget* content = nullptr;  // what the work area shows now
    QWidget* panel = nullptr;    // what the panel holder shows now

    // Retire what a holder shows (retireWidget, so a handler of it may be running) and leave it
    // empty until the next show.
    void clearContent();
    void clearPanel();
    // Put `next` in the holder in place of what it showed.
    void showContent(QWidget* next);
    void showPanel(QWidget* next);
};

// `params.content` and `params.settingsPanel` are replaced by the holders.
ToolPageFrame fillToolPage(QWidget* page, ImageToolLayout::Params params);

}  // namespace tolvane::kit
