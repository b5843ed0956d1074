#pragma once

// Fills a local tool's page with its ImageToolLayout around two empty holders that the page
// refills as its state changes: the work area (16/8/16/16 margins) and the settings panel.
//
//   const kit::ToolPageFrame frame = kit::fillToolPage(this, {.title = ..., .glyph = "crop", .onBack = onBack});
//   layout_ = frame.layout; contentHolder_ = frame.contentHolder; panelHolder_ = frame.panelHolder;

#include "features/image_tools/presentation/widgets/image_tool_layout.h"

namespace tolvane::kit {

struct ToolPageFrame {
    ImageToolLayout* layout = nullptr;
    QWidget* contentHolder = nullptr;
    QWidget* panelHolder = nullptr;
};

// `params.content` and `params.settingsPanel` are replaced by the holders.
ToolPageFrame fillToolPage(QWidget* page, ImageToolLayout::Params params);

}  // namespace tolvane::kit
