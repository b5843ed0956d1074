#pragma once

// The video pages' output folder row on core's output row, with its keys: the folder glyph (in
// the page's accent once a folder is chosen), the folder the output goes to on one line, and a
// "选择" / "更改" button that picks another.
//
//   column->addWidget(new OutputLocationRow(videoOutputRow({.folder = shown, .chosen = chosen,
//                                                           .accent = accent, .onPick = pick})));

#include "core/widgets/tool_page/output_location_row.h"

namespace tolvane {

struct VideoOutputRow {
    QString folder;  // where the output goes now; empty: nowhere known yet
    bool chosen = false;  // the user chose it (else it is the input's folder)
    ColorFn accent;  // of the glyph once chosen, read in the theme in force
    std::function<void()> onPick;
};

OutputLocationRow::Params videoOutputRow(VideoOutputRow row);
// A row of videoOutputRow showing other values in place: the folder, the glyph and the button.
void showVideoOutputRow(OutputLocationRow* shown, const VideoOutputRow& row);

}  // namespace tolvane
