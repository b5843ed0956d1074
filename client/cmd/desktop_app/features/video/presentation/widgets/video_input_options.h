#pragma once

// What every video page's file block shares: the tinted card look, which takes no drops, its keys
// and glyph, the browse text, and the title and hint a page does not give. Once a video is
// chosen the card holds the block's view of it: a decorative preview strip (a slate gradient, a
// large faint glyph, a play badge and the duration in its corner; nothing plays), the file's name
// and detail beside a tile, and a button to choose again (video_file_preview_strip,
// video_file_name, video_file_reselect).
//
//   ToolFileInput::Options file;
//   file.onPickFiles = [this] { pick(); };
//   file.content = videoChosenFileView([this] { return VideoChosenFile{.name = name_}; }, updates(), [this] { pick(); });
//   auto* block = new ToolFileInput(videoInputOptions(std::move(file)));

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

ToolFileInput::Options videoInputOptions(ToolFileInput::Options options);

struct VideoChosenFile {
    QString name;
    std::optional<QString> detail;    // the line under the name (its size)
    std::optional<QString> duration;  // the strip's badge
};

// Shows `file` as it is at each change `follow` tells.
QWidget* videoChosenFileView(std::function<VideoChosenFile()> file, const Follow& follow, std::function<void()> reselect);

}  // namespace tolvane
